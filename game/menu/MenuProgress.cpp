/*
 * Derives the menu's rules from the save on each call and keeps no state of its own.
 */
#include "game/menu/MenuProgress.h"

#include "game/state/DataSaver.h"
#include "game/state/WeaponPart.h"

namespace game::MenuProgress {

int CurrentGlobalLevel() {
    // Ten levels per mission, so mission 2, level 3 is 13.
    return DataSaver::GetGlobalLevelNumber(DataSaver::CurrentMission(), DataSaver::CurrentMissionLevel(), 10);
}

bool ShowsPlayTutorial() {
    const int global = CurrentGlobalLevel();
    if (global == 2) return true;
    return global == 3 && DataSaver::GetWeaponPartLevel(DataSaver::DefaultWeaponId, WeaponPart::Barrel, 0) == 0;
}

}  // namespace game::MenuProgress
