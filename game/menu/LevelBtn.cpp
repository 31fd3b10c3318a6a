/*
 * Reads mission and level progress from the save and turns it into state objects, a button state
 * and, on a click, a new current level. Nothing is cached, so after progress changes the owner has
 * to call `Refresh` or one of the `SetAs` methods for the look to follow.
 */
#include "game/menu/LevelBtn.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void LevelBtn::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(engine::OwnerRef(this), [this] { OnClickLevel(); });
}

void LevelBtn::Paint(bool standby) {
    const bool unlocked =
        DataSaver::IsMissionUnlocked(missionNumber) && DataSaver::IsLevelUnlocked(missionNumber, levelNumber);
    const bool completed = DataSaver::IsLevelCompleted(missionNumber, levelNumber);
    // Completion outranks the lock: a completed level is not drawn as locked even if its unlock
    // flag is missing.
    const bool locked = !completed && !unlocked;
    SetShown(LockedState, locked && !isBossLevel);
    SetShown(BossLockedState, locked && isBossLevel);
    SetShown(completeState, completed);
    // The arrow follows the unlock flag alone, so it stays on a level that is unlocked and
    // completed, where both the active and standby objects are off.
    SetShown(completeStateArrow, unlocked);
    SetShown(ActiveState, unlocked && !completed && !standby);
    SetShown(StandbyState, unlocked && !completed && standby);
}

void LevelBtn::Refresh() {
    // Paints the active look, so `SetAsStandby` has to come after `Refresh` or it is overwritten.
    Paint(false);
    if (engine::Button* b = button.Get())
        b->SetInteractable(DataSaver::IsMissionUnlocked(missionNumber) &&
                           DataSaver::IsLevelUnlocked(missionNumber, levelNumber) &&
                           !DataSaver::IsLevelCompleted(missionNumber, levelNumber));
}

void LevelBtn::OnClickLevel() {
    const bool unlocked =
        DataSaver::IsMissionUnlocked(missionNumber) && DataSaver::IsLevelUnlocked(missionNumber, levelNumber);
    // The method is public, so it repeats the test instead of relying on the button being
    // disabled.
    if (!unlocked || DataSaver::IsLevelCompleted(missionNumber, levelNumber)) return;
    {
        // Mission and level are one position; the batch keeps a new mission from being stored with
        // the old level.
        engine::PlayerPrefs::Batch batch;
        DataSaver::SetCurrentMission(missionNumber);
        DataSaver::SetCurrentMissionLevel(levelNumber);
    }
    engine::Log::Info(engine::Format("Play Mission {0} Level {1}", missionNumber, levelNumber));
}

}  // namespace game
