/*
 * Turns panel ids and panel types into text. An id's numeric value is its index into a fixed
 * table, and a value without an entry becomes its decimal number.
 */
#include "game/menu/UIPanelID.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {
// Entry i names the id whose value is i, so the order must follow the enum: Settings is 5 and
// stands sixth. Surplus names fail to compile, but a shortfall leaves empty names at the end.
constexpr std::array<std::string_view, kUIPanelIDCount> kNames = {
    "None",
    "MainMenu",
    "WeaponPanel",
    "PlayerProfile",
    "ShopPanel",
    "Settings",
    "LoadingPanel",
    "RemoveAdsPanel",
    "StarterPackPanel",
    "NotEnoughCashPanel",
    "ReadyToPlayPanel",
    "RecommendedUpgradePanel",
    "UpgradeRequiredPanel",
    "DefendMissionDialogueBox",
    "ChapterCompleteDialogueBox",
    "PlayBtnAnimationAfterLevel1",
    "PlayBtnUpgradeOnArsenalAfterLevel2",
    "RemoveAdsBought",
    "WeaponBoughtPanel",
};

}  // namespace

std::string UIPanelIDName(UIPanelID id) {
    const int value = static_cast<int>(id);
    if (value < 0 || value >= kUIPanelIDCount) return std::to_string(value);  // out of the table: its number
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::string UIPanelTypeName(UIPanelType type) {
    switch (type) {
        case UIPanelType::Main:
            return "Main";
        case UIPanelType::Overlay:
            return "Overlay";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
