#pragma once
// ChapterCompleteDialogueBox: shown by the home panel after a chapter's last level. It names the chapter just
// finished ("Mission N"), then reveals an animation and, after it, the continue button, on game time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ChapterCompleteDialogueBox final : public engine::Behaviour {
public:
    ChapterCompleteDialogueBox() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> AnimationPanel;
    engine::Ref<engine::GameObject> ContinuePanel;
    float delay1 = 2.0f;  // s of game time
    float delay2 = 2.0f;  // s of game time
    engine::Ref<engine::Text> missionInfoText;

    // The chapter just finished for the current mission: the current one when the last level of the last
    // mission is done (the progress stays there), else the one before.
    static int FinishedChapter(int currentMission, int currentLevel, bool currentLevelCompleted);

    void ShowMissionInfo(int missionNumber);
    void Continue();

protected:
    void OnEnable() override;

private:
    engine::Routine Reveal();
};

}  // namespace game
