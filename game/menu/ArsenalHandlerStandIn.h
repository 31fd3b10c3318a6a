#pragma once
// ArsenalHandler (stand-in): the part of the arsenal the menu's dialogs and mission selection talk to, until
// the arsenal itself is built. It keeps the flags they set before the arsenal opens (the part to point at,
// whether the arsenal was opened by the upgrade-required dialog, the price the not-enough-cash dialog
// shows), answers the current level entry through the shared looped lookup, and logs the arsenal actions
// it cannot perform yet. `premiumWeapons` lists rifles bought with gold or by purchase (none yet).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/level/MissionLoop.h"
#include "game/state/WeaponPart.h"

namespace game {

class ArsenalHandler final : public engine::Behaviour {
public:
    ArsenalHandler() : Behaviour(engine::FrameHooks::None) {}

    MissionList allMissionData;
    std::vector<std::string> premiumWeapons;

    int priceForLowOnCashPanel = 0;
    WeaponPart specificWeaponpart = WeaponPart::Barrel;
    bool comingFromUpgradedNeeded = false;
    std::string weaponShownFromUpgradePanel;  // the rifle the upgrade-required dialog asked to show
    int chapterProgressedWith = 0;            // last argument of OnChapterProgressed (0: never called)

    // The looped entry of the current mission and level, or nullptr.
    const LevelData* GetCurrentLevelData() const;
    bool ShouldWeaponIgnoreLevelWeaponPartRequirements(const std::string& weaponID) const;
    void OnPartSelected(WeaponPart part);
    void ForceFullyUpgradePart();
    void GetWeaponSelectedFromUpgradePanel(const std::string& weaponID);
    void OnChapterProgressed(int mission);
};

}  // namespace game
