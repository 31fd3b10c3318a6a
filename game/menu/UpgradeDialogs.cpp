/*
 * Runs the buttons and the icon of two arsenal dialogs. Both read the current level's entry from
 * ArsenalHandler and open or close panels through UIManager::Instance, looking each reference up
 * at the moment of use and checking it for null. One dialog closes itself and may move the
 * arsenal's part selection. The other chooses its icon on every enable, and its button hands the
 * needed part or rifle to the arsenal while opening the target panel.
 */
#include "game/menu/UpgradeDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/level/MissionData.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
constexpr float kHandDelay = 0.5f;  // s of game time
}  // namespace

void RecommendedUpgradePanel::StillUpgrade() {
    // The two steps are independent: without an arsenal the dialog still closes.
    if (ArsenalHandler* arsenal = arsenalHandler.Get()) arsenal->ForceFullyUpgradePart();
    if (UIManager* manager = UIManager::Instance.Get()) manager->CloseOverlay(UIPanelID::RecommendedUpgradePanel);
}

void RecommendedUpgradePanel::ClosePanel() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("RecommendedUpgradePanel: UIManager.Instance is null.");
        return;
    }
    manager->CloseOverlay(targetPanel);
    ArsenalHandler* arsenal = arsenalHandler.Get();
    if (arsenal == nullptr) return;
    if (const LevelData* entry = arsenal->GetCurrentLevelData()) arsenal->OnPartSelected(entry->requiredPart);
}

void UpgradeRequiredPanel::OnEnable() {
    // Only the barrel is checked, so levels bought for other parts do not keep the hand away.
    if (DataSaver::GetWeaponPartLevel(DataSaver::DefaultWeaponId, WeaponPart::Barrel, 0) == 0) {
        if (UIManager* manager = UIManager::Instance.Get())
            manager->CloseOverlay(UIPanelID::PlayBtnAnimationAfterLevel1);
        StartRoutine(ShowHand());
    }
    engine::Image* icon = partIconImage.Get();
    if (icon == nullptr) return;
    const ArsenalHandler* arsenal = arsenalHandler.Get();
    const LevelData* entry = arsenal ? arsenal->GetCurrentLevelData() : nullptr;
    // Without a level entry there is no part to show: the rifle icon stands in.
    if (entry == nullptr ||
        (!entry->requiredWeaponID.empty() && entry->requiredWeaponID != DataSaver::GetSelectedWeapon())) {
        icon->SetSprite(weaponIconSprite);
        return;
    }
    // The first entry for the part wins; with no match the image keeps the sprite it had.
    for (const PartIcons& part : partIcons) {
        if (part.weaponPart == entry->requiredPart) {
            icon->SetSprite(part.Icon);
            return;
        }
    }
}

void UpgradeRequiredPanel::OnDisable() {
    // The next opening then starts without the hand, which returns only after the delay.
    if (engine::GameObject* hand = HandIconPanel.Get()) hand->SetActive(false);
}

engine::Routine UpgradeRequiredPanel::ShowHand() {
    co_await engine::WaitGameSeconds{kHandDelay};
    if (engine::GameObject* hand = HandIconPanel.Get()) hand->SetActive(true);
}

void UpgradeRequiredPanel::OpenPanel() {
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Warning("UpgradeRequiredPanel: UIManager.Instance is null.");
        return;
    }
    UIPanel* target = FindUIPanelAnywhere(targetPanel);
    if (target == nullptr) {
        engine::Log::Warning("UpgradeRequiredPanel: No UIPanel found for " + UIPanelIDName(targetPanel));
        return;
    }
    ArsenalHandler* arsenal = arsenalHandler.Get();
    const LevelData* entry = arsenal ? arsenal->GetCurrentLevelData() : nullptr;
    // With no level entry there is nothing to point the player at, so the panel stays closed.
    if (entry == nullptr) return;
    // An empty requiredWeaponID means any rifle will do, and only the part matters.
    const bool same = entry->requiredWeaponID.empty() || entry->requiredWeaponID == DataSaver::GetSelectedWeapon();
    // Both fields are set before the panel opens, because showing it runs its components' enable
    // logic inside the call.
    if (same) arsenal->specificWeaponpart = entry->requiredPart;
    arsenal->comingFromUpgradedNeeded = same;
    if (target->panelType == UIPanelType::Main) {
        manager->ShowMainPanel(targetPanel, true);
    } else {
        manager->ShowOverlay(targetPanel);
    }
    // For a different rifle the flag above is false, and the arsenal receives the rifle's id only
    // once the panel has been asked to open.
    if (!same) arsenal->GetWeaponSelectedFromUpgradePanel(entry->requiredWeaponID);
}

}  // namespace game
