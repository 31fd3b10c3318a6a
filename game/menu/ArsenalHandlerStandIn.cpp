/*
 * Stores the choices menu code hands over and writes a log line for each action. The selected part
 * is the one piece of state that passes between methods, so `OnPartSelected` has to run before
 * `ForceFullyUpgradePart` for the latter to log that choice.
 */
#include "game/menu/ArsenalHandlerStandIn.h"

#include <algorithm>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/menu/MenuProgress.h"
#include "game/state/DataSaver.h"

namespace game {

const LevelData* ArsenalHandler::GetCurrentLevelData() const {
    return FindLoopedEntry(allMissionData, MenuProgress::CurrentGlobalLevel()).level;
}

bool ArsenalHandler::ShouldWeaponIgnoreLevelWeaponPartRequirements(const std::string& weaponID) const {
    // Both conditions must hold: a listed rifle still obeys the part requirements until it is
    // unlocked, and with `premiumWeapons` empty the answer is false for every rifle.
    return DataSaver::IsWeaponUnlocked(weaponID) &&
           std::find(premiumWeapons.begin(), premiumWeapons.end(), weaponID) != premiumWeapons.end();
}

void ArsenalHandler::OnPartSelected(WeaponPart part) {
    specificWeaponpart = part;
    engine::Log::Info("ArsenalHandler (stand-in): part selected " + std::string(WeaponPartName(part)));
}

void ArsenalHandler::ForceFullyUpgradePart() {
    engine::Log::Info("ArsenalHandler (stand-in): upgrade " + std::string(WeaponPartName(specificWeaponpart)));
}

void ArsenalHandler::GetWeaponSelectedFromUpgradePanel(const std::string& weaponID) {
    weaponShownFromUpgradePanel = weaponID;
    engine::Log::Info("ArsenalHandler (stand-in): show rifle " + weaponID);
}

void ArsenalHandler::OnChapterProgressed(int mission) {
    chapterProgressedWith = mission;
    engine::Log::Info(engine::Format("ArsenalHandler (stand-in): chapter progressed to mission {0}", mission));
}

}  // namespace game
