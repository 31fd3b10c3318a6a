/*
 * Looks up the upgrade prices of a rifle and loads the list of rifles from a data file.
 */
#include "game/menu/WeaponInformation.h"

#include "engine/assets/Assets.h"

namespace game {

// The pointer leads into this object and must not outlive it.
const std::vector<int>* WeaponInformation::GetPriceArray(WeaponPart part) const {
    switch (part) {
        case WeaponPart::Barrel:
            return &barrelUpgradePrices;
        case WeaponPart::Magazine:
            return &magazineUpgradePrices;
        case WeaponPart::Body:
            return &bodyUpgradePrices;
        case WeaponPart::Ammo:
            return &ammoUpgradePrices;
        case WeaponPart::Scope:
            return &scopeUpgradePrices;
        case WeaponPart::Stock:
            return &stockUpgradePrices;
    }
    return nullptr;
}

int WeaponInformation::GetUpgradeCost(WeaponPart part, int nextLevel) const {
    if (nextLevel <= 0 || weaponLevel <= 0 || weaponLevel < nextLevel) return -1;
    const std::vector<int>* prices = GetPriceArray(part);
    if (prices == nullptr || static_cast<int>(prices->size()) < nextLevel) return -1;
    // Prices begin at level 1, hence the shift: with {100, 250}, level 2 costs 250. The checks
    // above keep the index in range.
    return (*prices)[static_cast<std::size_t>(nextLevel - 1)];
}

WeaponList LoadWeaponList(const std::string& file) {
    WeaponList list;
    const std::shared_ptr<ArsenalData> data = engine::Assets::Load<ArsenalData>(file);
    // A failed load gives an empty list.
    if (!data) return list;
    // Each rifle is copied, so changing a list entry does not alter the loaded data.
    for (const WeaponInformation& weapon : data->weapons) list.push_back(std::make_shared<WeaponInformation>(weapon));
    return list;
}

}  // namespace game
