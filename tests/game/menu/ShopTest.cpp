// The shop's offers over a memory store and an injected UTC clock: the gold mine's order, lock and reset, its
// refusal of duplicated and late ad callbacks, the repair of an impossible stored index, and the cash
// treasure's exchanges as a table of balances before and after.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/CashTreasure.h"
#include "game/menu/GoldMine.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"
#include "game/state/StateFixture.h"

namespace game::testing {
namespace {

class ShopTest : public StateFixture {
protected:
    ShopTest() {
        engine.AddSubsystem<engine::UiSystem>();
        root = engine::UiBuild::CreateCanvas("Canvas").GetComponent<engine::RectTransform>();
        engine::Time::SetUtcNow(kStart);
    }
    // A gold mine of `buttons` rewards, created and through its first frame.
    GoldMine& Mine(int buttons = 4) {
        engine::GameObject& object = engine::UiBuild::CreateElement("Gold Mine", *root).gameObject();
        object.SetActive(false);
        auto& mine = object.AddComponent<GoldMine>();
        for (int i = 0; i < buttons; ++i) {
            GoldMineButtonUI entry;
            engine::GameObject& b = engine::UiBuild::CreateElement("Reward " + std::to_string(i), *root).gameObject();
            entry.button = b.AddComponent<engine::Button>();
            entry.claimedObject =
                engine::UiBuild::CreateElement("Claimed", *b.GetComponent<engine::RectTransform>()).gameObject();
            mine.goldButtons.push_back(entry);
        }
        mine.timerText = engine::UiBuild::CreateElement("Timer", *root).gameObject().AddComponent<engine::Text>();
        object.SetActive(true);
        engine.Step();
        return mine;
    }
    // The reward button is pressed and the ad's reward arrives for that row.
    void Claim(GoldMine& mine, int index) {
        mine.OnRewardButtonPressed(index);
        mine.ClaimReward(index);
        engine.Step();
    }
    // The wall clock at `seconds` before (negative: after) the end of the mine's lock.
    static void BeforeLockEnds(GoldMine& mine, std::int64_t seconds) {
        const std::int64_t ticks = mine.cooldownEndTicks() - seconds * 10'000'000LL - GoldMine::kUnixEpochTicks;
        engine::Time::SetUtcNow(
            std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(ticks))));
    }

    static constexpr std::chrono::system_clock::time_point kStart{std::chrono::seconds(1'800'000'000)};
    engine::RectTransform* root = nullptr;
};

TEST_F(ShopTest, TheGoldMineIsClaimedInOrderThenLocksForADayOfWallClock) {
    GoldMine& mine = Mine();
    // Out of order: nothing.
    Claim(mine, 2);
    EXPECT_EQ(EconomyService::Gold(), 0);
    for (int i = 0; i < 4; ++i) Claim(mine, i);
    EXPECT_EQ(EconomyService::Gold(), 50);
    EXPECT_TRUE(mine.timerRunning());
    EXPECT_TRUE(DataSaver::GetGoldMineTimerRunning());
    EXPECT_EQ(DataSaver::GetGoldMineCooldownEndTicks(), mine.cooldownEndTicks());
    // The countdown rounds up to whole seconds.
    BeforeLockEnds(mine, 86400);
    mine.UpdateTimerUI();
    EXPECT_EQ(mine.timerText->text(), "Get in: 24:00:00");
    BeforeLockEnds(mine, 86399);
    mine.UpdateTimerUI();
    EXPECT_EQ(mine.timerText->text(), "Get in: 23:59:59");
    Claim(mine, 0);
    EXPECT_EQ(EconomyService::Gold(), 50);
    // The clock moved back lengthens the lock; past its end the row is open again at the first reward.
    BeforeLockEnds(mine, 90000);
    mine.UpdateTimerUI();
    EXPECT_EQ(mine.timerText->text(), "Get in: 25:00:00");
    BeforeLockEnds(mine, -3600);
    engine.Step();
    EXPECT_FALSE(mine.timerRunning());
    EXPECT_EQ(mine.currentAvailableIndex(), 0);
    EXPECT_FALSE(DataSaver::GetGoldMineClaimed(3));
    EXPECT_EQ(mine.timerText->text(), "Get Free");
}

TEST_F(ShopTest, DuplicatedAndLateRewardCallbacksGrantNothingTwice) {
    GoldMine& mine = Mine();
    Claim(mine, 0);
    mine.ClaimReward(0);  // the same reward once more
    mine.ClaimReward(3);  // not the current one
    EXPECT_EQ(EconomyService::Gold(), 5);
    EXPECT_EQ(mine.currentAvailableIndex(), 1);
    EXPECT_FALSE(DataSaver::GetGoldMineClaimed(1));
}

TEST_F(ShopTest, TheStoredStateIsRestoredAndRepairedOnlyPastTheLastButton) {
    struct Case {
        int storedIndex;
        int buttons;
        int index;
    };
    for (const Case c : {Case{3, 4, 3}, Case{4, 4, 0}, Case{5, 3, 0}, Case{-2, 4, 0}}) {
        SCOPED_TRACE(c.storedIndex);
        DataSaver::SetGoldMineIndex(c.storedIndex);
        for (int i = 0; i < 3; ++i) DataSaver::SetGoldMineClaimed(i, true);
        GoldMine& mine = Mine(c.buttons);
        EXPECT_EQ(mine.currentAvailableIndex(), c.index);
        EXPECT_EQ(DataSaver::GetGoldMineIndex(), c.index);
        EXPECT_EQ(mine.claimed(0), c.index != 0);
        engine::DestroyImmediate(&mine.gameObject());
    }
    // A fourth button with three rewards shows and grants 0.
    DataSaver::SetGoldMineIndex(3);
    GoldMine& mine = Mine(4);
    mine.rewardAmounts = {5, 10, 15};
    const int before = EconomyService::Gold();
    Claim(mine, 3);
    EXPECT_EQ(EconomyService::Gold(), before);
    EXPECT_TRUE(mine.timerRunning());
}

TEST_F(ShopTest, AMineWithoutButtonsIsInert) {
    GoldMine& mine = Mine(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GoldMine: No gold buttons assigned."));
    Claim(mine, 0);
    engine.Step();
    EXPECT_EQ(EconomyService::Gold(), 0);
}

TEST_F(ShopTest, TheCashTreasureExchangesGoldForCashOrChangesNothing) {
    engine::GameObject& object = engine::UiBuild::CreateElement("Treasure", *root).gameObject();
    auto& treasure = object.AddComponent<CashTreasure>();
    struct Case {
        int gold, cash;
        void (CashTreasure::*buy)();
        int goldAfter, cashAfter;
    };
    for (const Case c :
         {Case{219, 0, &CashTreasure::Buy1500Cash, 219, 0}, Case{220, 0, &CashTreasure::Buy1500Cash, 0, 1500},
          Case{100, 7, &CashTreasure::Buy450Cash, 0, 457}, Case{1549, 0, &CashTreasure::Buy14000Cash, 1549, 0},
          Case{2000, 2147480000, &CashTreasure::Buy7000Cash, 1200, 2147483647}}) {
        DataSaver::SetGold(c.gold);
        DataSaver::SetCash(c.cash);
        (treasure.*c.buy)();
        EXPECT_EQ(EconomyService::Gold(), c.goldAfter) << c.gold;
        EXPECT_EQ(EconomyService::Cash(), c.cashAfter) << c.gold;
    }
    EXPECT_TRUE(log.Contains("Low Gold"));
    EXPECT_TRUE(log.Contains("Bought 1500 Cash for 220 Gold"));
    // The free cash, once per installation.
    DataSaver::SetCash(0);
    EXPECT_TRUE(treasure.IsFreeAvailable());
    treasure.BuyFreeCash();
    treasure.BuyFreeCash();
    EXPECT_EQ(EconomyService::Cash(), 100);
    EXPECT_TRUE(log.Contains("Free already claimed"));
}

}  // namespace
}  // namespace game::testing
