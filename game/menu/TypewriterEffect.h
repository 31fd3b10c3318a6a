#pragma once
// TypewriterEffect: types the level's objective into the gameplay scene's objective panel, one character
// (code point) at a time on game time, with a tick sound for each. The first showing types the primary
// objective, every later one the secondary. A missing handler or level config types an empty text. The
// panel's tap-to-continue (SkipObjective) stops the typing, starts the countdown and opens the in-game panel.
// References are scene objects (not owned).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameAudioService;
class GameplayHandler;
class GameplayUIPanels;

class TypewriterEffect final : public engine::Behaviour {
public:
    TypewriterEffect() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Text> uiText;
    float typingSpeed = 0.05f;   // s of game time per character
    float startingDelay = 1.0f;  // s of game time before and after the typing
    bool isObjectiveText = false;
    engine::Ref<GameplayHandler> gameplayHandler;
    engine::Ref<GameplayUIPanels> gameplayUIPanels;
    engine::Ref<engine::GameObject> TapToContinueBtn;
    engine::Ref<engine::GameObject> TapToContinueBtnOnObjectivePanel;
    engine::Ref<engine::GameObject> ObjectivePanel;

    // The text typed so far.
    const std::string& currentText() const { return _currentText; }
    void SkipObjective();
    void PlayTypingSound();
    // The text with each backslash-n (two characters) made a line break.
    static std::string WithLineBreaks(std::string text);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Type(std::string text);

    engine::Ref<GameAudioService> _gameAudioService;
    std::string _currentText;
    engine::RoutineHandle _typing;
    bool _primaryObjectiveShown = false;
};

}  // namespace game
