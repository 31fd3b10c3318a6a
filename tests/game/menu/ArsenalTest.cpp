// The arsenal in the real menu scene: upgrade prices and levels, the ways a locked rifle is obtained, and the
// dialogs an upgrade leads to, as tables of balances, ownership and levels before and after. A refused spend
// changes nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/MenuSceneFixture.h"
#include "game/menu/WeaponCards.h"
#include "game/menu/WeaponInformation.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game::testing {
namespace {

using ID = UIPanelID;

// Lets a test put its own rifles into the real menu's arsenal. Open must come before any call on
// the arsenal, and the reference it returns belongs to the menu scene loaded by that call, so a
// test that opens again has to take the new one.
class ArsenalTest : public MenuSceneFixture {
protected:
    // The menu at mission 2 level 1 (the kar98's barrel at level 1 is required), with the arsenal's rifles
    // replaced by `weapons` and the arsenal on screen.
    ArsenalHandler& Open(WeaponList weapons) {
        // The progress is stored before the menu loads because the scene reads it while starting.
        // It also decides which part counts as required, which the upgrade tests depend on.
        Progress(2, 1);
        LoadMenu();
        ArsenalHandler& arsenal = *Missions().arsenalHandler;
        // The rifles are swapped between the scene load and the opening of the panel. The cards
        // are built on opening, so a later swap would leave cards of the shipped rifles on screen.
        arsenal.allWeapons = std::move(weapons);
        Navigator().ShowMainPanel(ID::WeaponPanel);
        return arsenal;
    }
    // Barrel and magazine share one price list, and the other parts keep theirs empty. Entry n-1
    // is the price of level n, so the defaults ask 100 for level 1 and 250 for level 2, where
    // `level` also ends the upgrades.
    static std::shared_ptr<WeaponInformation> Rifle(std::string id, WeaponUnlockType type, int level = 2,
                                                    std::vector<int> prices = {100, 250}) {
        auto w = std::make_shared<WeaponInformation>();
        w->weaponID = std::move(id);
        w->unlockType = type;
        w->weaponLevel = level;
        w->barrelUpgradePrices = w->magazineUpgradePrices = prices;
        return w;
    }
    // An unset reference counts as not shown, so a missing object fails an EXPECT_TRUE instead of
    // crashing the test.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
};

TEST_F(ArsenalTest, APartIsBoughtLevelByLevelAtItsPriceUntilItIsFull) {
    ArsenalHandler& arsenal = Open({Rifle("kar98", WeaponUnlockType::Default)});
    // 300 pays the first step of 100 and leaves 200, which is short of the second step at 250. One
    // balance thus covers both an accepted and a refused purchase.
    DataSaver::SetCash(300);
    // The bars show the base values: 40 damage of 200, a 2.2 s reload.
    EXPECT_EQ(arsenal.weaponStatRows.damageRow->valueText->text(), "40");
    EXPECT_EQ(arsenal.weaponStatRows.reloadRow->valueText->text(), "2.2s");
    arsenal.OpenUpgrades();
    ASSERT_EQ(arsenal.partCards().size(), 6u);
    // The barrel is the part the current level requires, so the upgrade buys at once. Another part
    // would first open the recommended-upgrade dialog.
    arsenal.OnPartSelected(WeaponPart::Barrel);
    EXPECT_EQ(arsenal.partUpgradePriceText->text(), "100");
    arsenal.UpgradeSelectedPart();
    EXPECT_EQ(EconomyService::Cash(), 200);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Barrel), 1);
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::ReadyToPlayPanel));
    // The label already quotes the next step: level 1 is owned, so the price shown is the one for
    // level 2.
    EXPECT_EQ(arsenal.partUpgradePriceText->text(), "250");
    EXPECT_EQ(arsenal.partCards().front()->filledDots(), 1);
    // 250 with 200 left: refused, nothing changes, the not-enough-cash dialog shows the price.
    Navigator().CloseOverlay(ID::ReadyToPlayPanel);
    arsenal.UpgradeSelectedPart();
    EXPECT_EQ(EconomyService::Cash(), 200);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Barrel), 1);
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::NotEnoughCashPanel));
    EXPECT_EQ(arsenal.priceForLowOnCashPanel, 250);
    Navigator().CloseOverlay(ID::NotEnoughCashPanel);
    // A balance equal to the price is enough: 250 - 250 leaves 0.
    DataSaver::SetCash(250);
    arsenal.UpgradeSelectedPart();
    EXPECT_EQ(EconomyService::Cash(), 0);
    EXPECT_EQ(arsenal.partUpgradePriceText->text(), "--");
    // Level 2 is the rifle's last, so the full marker takes the place of the upgrade button and no
    // price is left to show.
    EXPECT_TRUE(Shown(arsenal.fullyUpgradeBtn));
    EXPECT_FALSE(arsenal.partUpgradeButton->gameObject().activeSelf());
}

TEST_F(ArsenalTest, AMissingPriceShowsDashesAndBuysNothing) {
    // Two levels but a single price: level 1 costs 100, while level 2 is allowed by the rifle and
    // has no entry in the list.
    ArsenalHandler& arsenal = Open({Rifle("kar98", WeaponUnlockType::Default, 2, {100})});
    DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Barrel, 1);
    DataSaver::SetCash(1000);
    arsenal.OpenUpgrades();
    arsenal.OnPartSelected(WeaponPart::Barrel);
    EXPECT_EQ(arsenal.partUpgradePriceText->text(), "--");
    // The button stays because the part is not full; only the price is unknown. This is what tells
    // the case apart from a finished part, which shows the same dashes.
    EXPECT_TRUE(arsenal.partUpgradeButton->gameObject().activeSelf());
    arsenal.UpgradeSelectedPart();
    // The forced path skips the recommendation but not the price check, so it must refuse as well,
    // although 1000 would cover the usual prices.
    arsenal.ForceFullyUpgradePart();
    EXPECT_EQ(EconomyService::Cash(), 1000);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Barrel), 1);
}

TEST_F(ArsenalTest, AnotherPartGoesThroughTheRecommendedUpgradeAndIsForcedOneLevel) {
    ArsenalHandler& arsenal = Open({Rifle("kar98", WeaponUnlockType::Default)});
    DataSaver::SetCash(1000);
    arsenal.OpenUpgrades();
    arsenal.OnPartSelected(WeaponPart::Magazine);
    // The barrel is still below its required level, so upgrading the magazine only opens the
    // dialog and charges nothing yet.
    arsenal.UpgradeSelectedPart();
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::RecommendedUpgradePanel));
    EXPECT_EQ(EconomyService::Cash(), 1000);
    // Forcing buys one step despite the method's name: 1000 - 100 = 900 and level 1 of 2. It
    // closes the dialog too.
    arsenal.ForceFullyUpgradePart();
    EXPECT_EQ(EconomyService::Cash(), 900);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Magazine), 1);
    EXPECT_FALSE(Navigator().IsPanelOpen(ID::RecommendedUpgradePanel));
}

TEST_F(ArsenalTest, LockedRiflesAreObtainedByTheirUnlockTypeOnly) {
    struct Case {
        WeaponUnlockType type;
        int gold, globalLevel;
        bool owned;
        int goldAfter;
    };
    // The rows sit on both sides of each limit. With a price of 50, 80 gold leaves 30 and 40 gold
    // is refused; with level 12 required, 12 is enough and 11 is not. The last row has plenty of
    // gold and levels, yet its type accepts neither.
    const Case cases[] = {{WeaponUnlockType::ByGold, 80, 1, true, 30},
                          {WeaponUnlockType::ByGold, 40, 1, false, 40},
                          {WeaponUnlockType::ByLevel, 0, 12, true, 0},
                          {WeaponUnlockType::ByLevel, 0, 11, false, 0},
                          {WeaponUnlockType::ByIAP, 500, 99, false, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " " << c.gold << " " << c.globalLevel);
        std::shared_ptr<WeaponInformation> rifle = Rifle("m24", c.type);
        // Price and level are set whatever the type, so a rifle that looked at the wrong one of
        // the two would give a different result.
        rifle->goldPrice = 50;
        rifle->requiredLevel = 12;
        ArsenalHandler& arsenal = Open({Rifle("kar98", WeaponUnlockType::Default), rifle});
        // Gold and level are stored before the rifle is selected, because selecting it decides
        // between the free button and the level hint.
        DataSaver::SetGold(c.gold);
        DataSaver::SetGlobalLevels(c.globalLevel);
        arsenal.SelectWeapon(rifle);
        if (c.type == WeaponUnlockType::ByLevel) {
            EXPECT_EQ(Shown(arsenal.GetFreeBtn), c.owned);
            if (!c.owned) {
                EXPECT_EQ(arsenal.requiredChapterText->text(), "Unlock at <color=#FDD106>Level 12</color>!");
            }
        }
        arsenal.EquipWeapon();  // refused while not owned
        EXPECT_EQ(DataSaver::GetSelectedWeapon(), "kar98");
        // A successful unlock also equips the rifle; a refused one leaves the kar98 selected and
        // the gold as it was.
        arsenal.UnlockWeapon();
        EXPECT_EQ(DataSaver::IsWeaponUnlocked("m24"), c.owned);
        EXPECT_EQ(EconomyService::Gold(), c.goldAfter);
        EXPECT_EQ(DataSaver::GetSelectedWeapon(), c.owned ? "m24" : "kar98");
        if (c.owned) {
            EXPECT_TRUE(Shown(arsenal.UpgradeBtn));
            EXPECT_TRUE(Navigator().IsPanelOpen(ID::WeaponBoughtPanel));
            // Only the rifle bought with gold is exempt from the part requirements of levels; one
            // earned by level still has to meet them.
            EXPECT_EQ(arsenal.ShouldWeaponIgnoreLevelWeaponPartRequirements("m24"), c.type == WeaponUnlockType::ByGold);
        }
        if (c.type == WeaponUnlockType::ByIAP) {
            // Show-in-shop leads to the shop; only a completed purchase grants.
            EXPECT_EQ(Navigator().CurrentMainPanel(), ID::ShopPanel);
            arsenal.UnlockWeaponFromIAP("m24");
            EXPECT_TRUE(DataSaver::IsWeaponUnlocked("m24"));
            arsenal.UnlockWeaponFromIAP("nope");
            EXPECT_TRUE(log.Contains("ArsenalHandler: IAP weapon not found with ID nope"));
        }
        // The store is emptied between rows. Otherwise the m24 unlocked by the first row would
        // still be owned in the second, which expects a refusal.
        store.DeleteAll();
    }
}

TEST_F(ArsenalTest, ShowingALockedDefaultRifleEquipsItAndCardsAreRebuiltOnEveryOpening) {
    std::shared_ptr<WeaponInformation> spare = Rifle("spare", WeaponUnlockType::Default);
    ArsenalHandler& arsenal = Open({Rifle("kar98", WeaponUnlockType::ByGold), spare});
    // Nothing owned and the equipped id unknown... the kar98 is the store's default, so it is shown first.
    ASSERT_NE(arsenal.selectedWeapon(), nullptr);
    // Selecting a rifle of the Default type is enough to own and equip it, with no unlock call.
    arsenal.SelectWeapon(spare);
    EXPECT_TRUE(DataSaver::IsWeaponUnlocked("spare"));
    EXPECT_EQ(DataSaver::GetSelectedWeapon(), "spare");
    // A copy of the list, since the arsenal empties its own. The pointers may be followed only
    // until the next engine step, which destroys the cards.
    const std::vector<WeaponBtn*> before = arsenal.weaponCards();
    ASSERT_EQ(before.size(), 2u);
    arsenal.OpenUpgrades();
    // The old cards leave the screen at once and are gone after the frame.
    EXPECT_FALSE(before[0]->gameObject().activeSelf());
    engine.Step();
    EXPECT_TRUE(arsenal.weaponCards().empty());
    // Going back builds two new rifle cards and drops the part cards, so the two kinds do not stay
    // on screen together.
    arsenal.BackFromUpgrades();
    EXPECT_EQ(arsenal.weaponCards().size(), 2u);
    EXPECT_TRUE(arsenal.partCards().empty());
}

// The cost is the entry at nextLevel - 1 of the part's own list, and -1 means the step cannot be
// bought. Barrel level 2 reads entry 1, 250. Level 3 lies above weaponLevel, level 0 below the
// first step, stock level 2 beyond its single price, the scope has no prices, and 9 is no part.
TEST(WeaponInformationTest, UpgradeCostsComeFromThePartsPriceArray) {
    WeaponInformation w;
    w.weaponLevel = 2;
    w.barrelUpgradePrices = {100, 250};
    w.stockUpgradePrices = {100};
    struct Case {
        WeaponPart part;
        int nextLevel, cost;
    };
    for (const Case c :
         {Case{WeaponPart::Barrel, 1, 100}, Case{WeaponPart::Barrel, 2, 250}, Case{WeaponPart::Barrel, 3, -1},
          Case{WeaponPart::Barrel, 0, -1}, Case{WeaponPart::Stock, 2, -1}, Case{WeaponPart::Scope, 1, -1},
          Case{static_cast<WeaponPart>(9), 1, -1}})
        EXPECT_EQ(w.GetUpgradeCost(c.part, c.nextLevel), c.cost) << static_cast<int>(c.part) << " " << c.nextLevel;
    // weaponLevel caps the steps before any price counts: at 0 even level 1 is refused, although
    // its price of 100 is still listed.
    w.weaponLevel = 0;
    EXPECT_EQ(w.GetUpgradeCost(WeaponPart::Barrel, 1), -1);
}

}  // namespace
}  // namespace game::testing
