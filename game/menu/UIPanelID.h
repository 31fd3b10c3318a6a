#pragma once
// The menu's vocabulary of panels, and their kinds. Every menu screen opens and closes panels through
// UIManager by these identifiers; the names are what the navigator's log lines print.

#include <string>

namespace game {

enum class UIPanelID {
    None = 0,
    MainMenu = 1,
    WeaponPanel = 2,
    PlayerProfile = 3,
    ShopPanel = 4,
    Settings = 5,
    LoadingPanel = 6,
    RemoveAdsPanel = 7,
    StarterPackPanel = 8,
    NotEnoughCashPanel = 9,
    ReadyToPlayPanel = 10,
    RecommendedUpgradePanel = 11,
    UpgradeRequiredPanel = 12,
    DefendMissionDialogueBox = 13,
    ChapterCompleteDialogueBox = 14,
    PlayBtnAnimationAfterLevel1 = 15,
    PlayBtnUpgradeOnArsenalAfterLevel2 = 16,
    RemoveAdsBought = 17,
    WeaponBoughtPanel = 18,
};
inline constexpr int kUIPanelIDCount = 19;

enum class UIPanelType { Main = 0, Overlay = 1 };

// The member's name ("Settings"); an out-of-range value prints as its number.
std::string UIPanelIDName(UIPanelID id);
std::string UIPanelTypeName(UIPanelType type);

}  // namespace game
