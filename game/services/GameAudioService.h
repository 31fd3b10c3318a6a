#pragma once
// GameAudioService (stand-in): the game's one audio service, reached through the static Instance. Until the
// real service exists it plays nothing: it logs and records the calls level play makes, so tests and traces
// can see them. The first copy wins; a later copy destroys its own object. Replaced, not extended, by the
// audio service.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/context/AudioEventType.h"

namespace game {

class GameAudioService final : public engine::Behaviour {
public:
    GameAudioService() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<GameAudioService> Instance;

    // Starts the combat track of a level (once per service).
    void OnPlayerFirstShot();
    // Plays one sound effect.
    void PlayEvent(AudioEventType eventType);
    // Starts a 2D loop under `key` (from its start again when it already plays and `restart`); stops it.
    void PlayTrueLoopingEvent2D(const std::string& key, AudioEventType eventType, bool restart);
    void StopTrueLoopingSound(const std::string& key);

    // "OnPlayerFirstShot", "PlayEvent TimerTick", ... in call order.
    const std::vector<std::string>& calls() const { return _calls; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Record(std::string call);

    std::vector<std::string> _calls;
    bool _combatStarted = false;
};

}  // namespace game
