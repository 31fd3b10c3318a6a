#pragma once
// WeaponInformation: the authored description of one rifle of the arsenal: its store id (the key of its
// ownership, selection and part levels), its card, the six base statistics the arsenal shows, how a locked
// copy is obtained, and the cash price of every upgrade of each of its six parts (entry k - 1 is the price of
// reaching level k). ArsenalData is the data file listing every rifle in display order; loaded once through
// engine::Assets and shared by pointer.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/assets/EnumNames.h"
#include "game/level/WeaponPartNames.h"
#include "game/state/WeaponPart.h"

namespace game {

enum class WeaponUnlockType { Default = 0, ByGold = 1, ByLevel = 2, ByIAP = 3 };

struct WeaponInformation {
    std::string weaponID;
    std::string weaponNoInMenu;  // position label, shown as "{0}/{1}" with the number of rifles
    std::string displayName;     // the id is shown when empty
    std::string weaponIcon;      // sprite name
    int weaponLevel = 2;         // highest level of every part (number of dots)
    float baseDamage = 40.0f;
    int baseMagazine = 20;
    float baseStability = 1.0f;
    float baseReload = 2.2f;  // s
    float baseRange = 70.0f;  // m
    float baseVelocity = 800.0f;
    WeaponUnlockType unlockType = WeaponUnlockType::Default;
    int goldPrice = 0;      // ByGold
    int requiredLevel = 0;  // ByLevel: the global level that gives it free
    std::vector<int> barrelUpgradePrices;
    std::vector<int> magazineUpgradePrices;
    std::vector<int> bodyUpgradePrices;
    std::vector<int> ammoUpgradePrices;
    std::vector<int> scopeUpgradePrices;
    std::vector<int> stockUpgradePrices;

    // The part's price array, or nullptr for a value outside the enumeration.
    const std::vector<int>* GetPriceArray(WeaponPart part) const;
    // The price of reaching `nextLevel`: -1 when nextLevel <= 0, when weaponLevel <= 0 or below nextLevel, for
    // an unknown part, or when the part's array is shorter than nextLevel.
    int GetUpgradeCost(WeaponPart part, int nextLevel) const;
    // The name on the card: displayName, or the id when that is empty.
    const std::string& CardName() const { return displayName.empty() ? weaponID : displayName; }
};

struct ArsenalData {
    std::vector<WeaponInformation> weapons;
};

// The arsenal's rifles, each shared by pointer, in the file's order.
using WeaponList = std::vector<std::shared_ptr<WeaponInformation>>;
WeaponList LoadWeaponList(const std::string& file);

inline constexpr const char* kArsenalDataFile = "arsenal/weapons.json";

}  // namespace game

template <>
struct engine::EnumNames<game::WeaponUnlockType> {
    static constexpr engine::EnumEntry<game::WeaponUnlockType> entries[] = {
        {game::WeaponUnlockType::Default, "Default"},
        {game::WeaponUnlockType::ByGold, "ByGold"},
        {game::WeaponUnlockType::ByLevel, "ByLevel"},
        {game::WeaponUnlockType::ByIAP, "ByIAP"}};
};

template <>
struct engine::AssetSchema<game::WeaponInformation> {
    static void Describe(engine::AssetFields<game::WeaponInformation>& f) {
        using W = game::WeaponInformation;
        f.Field("weaponID", &W::weaponID).Required();
        f.Field("weaponNoInMenu", &W::weaponNoInMenu);
        f.Field("displayName", &W::displayName);
        f.Field("weaponIcon", &W::weaponIcon);
        f.Field("weaponLevel", &W::weaponLevel).Min(0).Max(20);
        f.Field("baseDamage", &W::baseDamage).Min(0.0f);
        f.Field("baseMagazine", &W::baseMagazine).Min(0);
        f.Field("baseStability", &W::baseStability).Min(0.0f);
        f.Field("baseReload", &W::baseReload).Min(0.0f);
        f.Field("baseRange", &W::baseRange).Min(0.0f);
        f.Field("baseVelocity", &W::baseVelocity).Min(0.0f);
        f.Field("unlockType", &W::unlockType);
        f.Field("goldPrice", &W::goldPrice).Min(0);
        f.Field("requiredLevel", &W::requiredLevel).Min(0);
        f.Field("barrelUpgradePrices", &W::barrelUpgradePrices).Min(0);
        f.Field("magazineUpgradePrices", &W::magazineUpgradePrices).Min(0);
        f.Field("bodyUpgradePrices", &W::bodyUpgradePrices).Min(0);
        f.Field("ammoUpgradePrices", &W::ammoUpgradePrices).Min(0);
        f.Field("scopeUpgradePrices", &W::scopeUpgradePrices).Min(0);
        f.Field("stockUpgradePrices", &W::stockUpgradePrices).Min(0);
    }
};

template <>
struct engine::AssetSchema<game::ArsenalData> {
    static void Describe(engine::AssetFields<game::ArsenalData>& f) { f.Field("weapons", &game::ArsenalData::weapons); }
};
