/*
 * Works out which chapter was just finished from the saved position and plays a timed reveal.
 * Enabling the object starts the whole sequence; `Continue` ends it by asking the UI manager to
 * close this overlay.
 */
#include "game/menu/ChapterCompleteDialogueBox.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/UIManager.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
constexpr int kLastMission = 7;
constexpr int kLastLevel = 10;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

int ChapterCompleteDialogueBox::FinishedChapter(int currentMission, int currentLevel, bool currentLevelCompleted) {
    // With mission 7, level 10 completed the result is 7, since no later mission exists to move on
    // to. On mission 3, level 1 the result is 2.
    if (currentMission == kLastMission && currentLevel == kLastLevel && currentLevelCompleted) return currentMission;
    return currentMission - 1;
}

void ChapterCompleteDialogueBox::OnEnable() {
    const int mission = DataSaver::CurrentMission();
    const int level = DataSaver::CurrentMissionLevel();
    // `ShowMissionInfo` expects the number after the finished chapter and subtracts one for the
    // label. On mission 3 the finished chapter is 2, so 3 is passed and "Mission 2" appears.
    ShowMissionInfo(FinishedChapter(mission, level, DataSaver::IsLevelCompleted(mission, level)) + 1);
}

void ChapterCompleteDialogueBox::ShowMissionInfo(int missionNumber) {
    if (engine::Text* label = missionInfoText.Get()) label->SetText(engine::Format("Mission {0}", missionNumber - 1));
    // Both panels are hidden first so that a reopened box does not show the end state of its
    // previous run.
    SetShown(AnimationPanel, false);
    SetShown(ContinuePanel, false);
    // `ShowMissionInfo` is public and may be called on a hidden object; the text is then set but
    // no reveal is started.
    if (gameObject().activeInHierarchy()) StartRoutine(Reveal());
}

engine::Routine ChapterCompleteDialogueBox::Reveal() {
    // The waits add up: with the default delays the animation appears after 2 s and gives way to
    // the continue panel after 4 s.
    co_await engine::WaitGameSeconds{delay1};
    SetShown(AnimationPanel, true);
    co_await engine::WaitGameSeconds{delay2};
    SetShown(AnimationPanel, false);
    SetShown(ContinuePanel, true);
}

void ChapterCompleteDialogueBox::Continue() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("ChapterCompleteDialogueBox: UIManager.Instance is null.");
        return;
    }
    manager->CloseOverlay(UIPanelID::ChapterCompleteDialogueBox);
}

}  // namespace game
