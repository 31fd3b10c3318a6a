#pragma once
// SubtitleDisplay: the subtitles setting's line at the bottom of the play screen. While the setting is on,
// every voice line of the level (the captive's help calls, screams, the radio's warning of enemies coming) is
// written there for holdSeconds of real time, the newest replacing the last; with it off nothing is shown.
// It listens to the level context (the created-last one when none is given).

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/context/AudioEventType.h"
#include "game/context/LevelContext.h"

namespace game {

class SubtitleDisplay final : public engine::Behaviour {
public:
    SubtitleDisplay() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<LevelContext> context;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::GameObject> box;  // shown with the line
    float holdSeconds = 2.5f;

    // The subtitle of a sound, when it is a voice line.
    static std::optional<std::string> VoiceLine(AudioEventType sound);
    static constexpr const char* kRadioLine = "[RADIO] Enemies incoming!";

    // Writes the line now (when the setting is on).
    void Say(const std::string& text);
    const std::string& shown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;

private:
    void Hide();

    std::string _shown;
    float _until = 0.0f;
};

}  // namespace game
