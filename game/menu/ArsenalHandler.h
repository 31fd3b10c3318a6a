#pragma once
// ArsenalHandler: the arsenal, the WeaponPanel main panel of the menu. It lists every rifle as a card, shows
// the chosen one (its model and six statistic bars of base values), equips owned rifles, obtains locked ones
// by their unlock type (gold, a reached level, a store purchase) and, in its parts tab, upgrades the six parts
// of a rifle level by level with cash. Part levels are a progression gate the levels ask for; only the part
// the current level requires is bought directly, any other one goes through the recommended-upgrade dialog.
//
// Every spend and what it buys are one preference-store batch. A rifle is never sold for real money here:
// show-in-shop opens the shop, and only a completed store purchase grants through UnlockWeaponFromIAP.
// Rebuilding the cards hides the old ones at once and destroys them at the end of the frame; the part card's
// particle timer holds a checked handle. References are scene objects set by the builder (not owned).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "game/level/MissionLoop.h"
#include "game/menu/UIPanelID.h"
#include "game/menu/WeaponInformation.h"
#include "game/state/WeaponPart.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class CurrencyAnimatorUI;
class MissionInfoUI;
class UIManager;
class WeaponBtn;
class WeaponCamerasAndObjects;
class WeaponPartBtn;
class WeaponStatBar;

struct WeaponPartIconData {
    WeaponPart part = WeaponPart::Barrel;
    std::string sprite;
    engine::Vector2 position;
};

struct WeaponStatRows {
    engine::Ref<WeaponStatBar> damageRow;
    engine::Ref<WeaponStatBar> magazineRow;
    engine::Ref<WeaponStatBar> stabilityRow;
    engine::Ref<WeaponStatBar> reloadRow;
    engine::Ref<WeaponStatBar> rangeRow;
    engine::Ref<WeaponStatBar> velocityRow;
};

class ArsenalHandler final : public engine::Behaviour {
public:
    ArsenalHandler() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kStatFillSeconds = 0.35f;  // game time
    static constexpr float kParticleSeconds = 1.0f;   // game time a part card's particles stay
    static constexpr const char* kTutorialWeapon = "kar98";

    engine::Ref<WeaponCamerasAndObjects> weaponCamerasAndObjects;
    WeaponList allWeapons;
    WeaponStatRows weaponStatRows;
    engine::Ref<engine::RectTransform> weaponBtnsParent;
    std::string weaponBtnTemplate;  // registered template carrying a WeaponBtn
    engine::Ref<engine::GameObject> weaponsTabRoot;
    engine::Ref<engine::GameObject> partsTabRoot;
    engine::Ref<engine::RectTransform> partCardsParent;
    std::string partCardTemplate;  // registered template carrying a WeaponPartBtn
    std::vector<WeaponPartIconData> partIcons;
    engine::Ref<engine::GameObject> BuyBtn;
    engine::Ref<engine::Text> goldBuyPriceText;
    engine::Ref<engine::GameObject> UpgradeBtn;
    engine::Ref<engine::GameObject> fullyUpgradeBtn;
    engine::Ref<engine::GameObject> BackFromUpgradeBtn;
    engine::Ref<engine::Button> partUpgradeButton;
    engine::Ref<engine::Text> partUpgradePriceText;
    engine::Ref<engine::GameObject> requiredChapterObject;
    engine::Ref<engine::Text> requiredChapterText;
    engine::Ref<engine::GameObject> GetFreeBtn;
    engine::Ref<engine::GameObject> showInShopBtn;
    engine::Ref<engine::GameObject> EquipBtn;
    engine::Ref<CurrencyAnimatorUI> currencyAnimatorUI;
    engine::Ref<UIManager> uIManager;  // the current navigator when unset
    engine::Ref<MissionInfoUI> missionInfoUI;
    MissionList allMissionData;               // the looped lookup without a mission info box
    engine::Ref<engine::Text> totalGunsText;  // "{0}/{1}"
    engine::Ref<engine::ScrollRect> partsScrollRect;
    std::vector<float> partsScrollRectValues;  // scrollbar value that centres each part card, by card index
    float partsScrollduration = 0.25f;         // s of real time

    // Set by the upgrade-required path before the arsenal opens.
    WeaponPart specificWeaponpart = WeaponPart::Barrel;
    bool comingFromUpgradedNeeded = false;
    // Price of the selected part's next level (the not-enough-cash dialog shows it).
    int priceForLowOnCashPanel = 0;

    // ---- buttons ----
    void EquipWeapon();
    void UnlockWeapon();
    void OpenUpgrades();
    void UpgradeSelectedPart();
    void BackFromUpgrades();
    // Show-in-shop: the shop, where the store sells (nothing is granted here).
    void ShowInShop();
    void SelectWeapon(std::shared_ptr<const WeaponInformation> info);
    void OnPartSelected(WeaponPart part);

    // ---- used by the other menus ----
    bool ShouldWeaponIgnoreLevelWeaponPartRequirements(const std::string& weaponID) const;
    bool ShouldSelectedWeaponIgnoreLevelWeaponPartRequirements() const;
    void OnChapterProgressed(int newLevel);
    // The looped entry of the current mission and level, or nullptr (logged).
    const LevelData* GetCurrentLevelData() const;
    void GetWeaponSelectedFromUpgradePanel(const std::string& weaponID);
    void SpecificPartCardSelected(WeaponPart part) { OnPartSelected(part); }
    void ForceFullyUpgradePart();
    // A completed store purchase of the rifle.
    void UnlockWeaponFromIAP(const std::string& weaponID);
    void UnlockSelectedWeaponFromIAP();

    // ---- state, for the menus and tests ----
    const std::shared_ptr<const WeaponInformation>& selectedWeapon() const { return _selectedWeapon; }
    WeaponPart selectedPart() const { return _selectedPart; }
    bool partsTabOpen() const;
    std::vector<WeaponBtn*> weaponCards() const;
    std::vector<WeaponPartBtn*> partCards() const;
    std::shared_ptr<const WeaponInformation> FindWeapon(const std::string& weaponID) const;

protected:
    void OnEnable() override;

private:
    static bool IgnoresRequirements(const WeaponInformation* weapon);
    void ShowWeaponsTab();
    void RebuildWeaponCards();
    void DestroyWeaponCards();
    void BuildPartCards();
    void DestroyPartCards();
    void RefreshPartCards();
    void RefreshPartUpgradeButton();
    void UpdateStatBars();
    void ShowOverlay(UIPanelID id);
    void CloseOverlay(UIPanelID id);
    void OpenPanel(UIPanelID id);
    UIManager* Navigator() const;
    void OwnAndEquip(const WeaponInformation& weapon);
    void GrantAndShow(const std::shared_ptr<const WeaponInformation>& weapon, bool boughtOverlay);
    // Steps shared by the simple and the forced upgrade up to the price: false when nothing is to be bought.
    bool PrepareUpgrade(int& level, int& cost);
    // Spends the cost and stores the next level in one batch.
    bool BuyLevel(int level, int cost);
    void ShowCardParticles();
    bool IsRequiredUpgrade() const;
    engine::Routine SmoothScroll(float target);
    engine::Routine HideParticleLater(engine::Ref<WeaponPartBtn> card);

    std::vector<engine::Ref<WeaponBtn>> _spawnedWeaponBtns;
    std::vector<engine::Ref<WeaponPartBtn>> _spawnedPartCards;
    std::shared_ptr<const WeaponInformation> _selectedWeapon;
    WeaponPart _selectedPart = WeaponPart::Barrel;
    engine::Ref<WeaponPartBtn> _selectedPartCard;
    bool shouldOpenSpecificPart = false;
    engine::RoutineHandle scrollRoutine;
};

}  // namespace game
