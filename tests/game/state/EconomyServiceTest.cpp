/*
 * Checks adding, affording and spending for cash and gold through one table of functions, so each
 * test loops over both currencies. The two table-driven tests write a starting balance straight
 * into the preference store, call the service, then read the balance back. The last test starts
 * from an untouched store and checks that calls with nothing to change leave it empty.
 */
#include "game/state/EconomyService.h"

#include <functional>
#include <limits>
#include <string>

#include "StateFixture.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr int Max = std::numeric_limits<int>::max();

// The same rules hold for both currencies; every case runs on each.
struct Currency {
    const char* name;
    std::string_view key;
    std::function<int()> balance;
    std::function<void(int)> add;
    std::function<bool(int)> canAfford;
    std::function<bool(int)> trySpend;
};

const Currency Currencies[] = {
    {"cash", DataSaver::CashKey, EconomyService::Cash, EconomyService::AddCash, EconomyService::CanAffordUsingCash,
     EconomyService::TrySpendCash},
    {"gold", DataSaver::GoldKey, EconomyService::Gold, EconomyService::AddGold, EconomyService::CanAffordUsingGold,
     EconomyService::TrySpendGold},
};

class EconomyServiceTest : public testing::StateFixture {};

TEST_F(EconomyServiceTest, AddTakesOnlyPositiveAmountsAndSaturates) {
    struct Case {
        int balance;
        int amount;
        int after;
        // True when the sum would pass Max: the balance stops there and one warning is logged. Max
        // - 5 plus 5 lands exactly on Max and is not capped; Max - 1 plus 5 is.
        bool capped;
    };
    const Case cases[] = {
        {0, 5, 5, false},         {10, 0, 10, false},      {10, -5, 10, false},   {-10, 3, -7, false},
        {Max - 5, 5, Max, false}, {Max - 1, 5, Max, true}, {Max, Max, Max, true}, {-Max, Max, 0, false},
    };
    for (const Currency& currency : Currencies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << currency.name << " " << c.balance << " + " << c.amount);
            // Captured lines add up across cases: without this, the Max + Max row would also count
            // the warning from the row before.
            log.Clear();
            engine::PlayerPrefs::SetInt(currency.key, c.balance);
            currency.add(c.amount);
            EXPECT_EQ(currency.balance(), c.after);
            EXPECT_EQ(log.Count(LogLevel::Warning), c.capped ? 1u : 0u);
        }
    }
}

TEST_F(EconomyServiceTest, TrySpendTakesTheCostOnlyWhenAffordable) {
    struct Case {
        int balance;
        int cost;
        bool spent;
        int after;
    };
    const Case cases[] = {
        {0, 0, true, 0},     {7, 0, true, 7},  {7, -3, true, 7},   {10, 10, true, 0},   {10, 3, true, 7},
        {10, 11, false, 10}, {0, 1, false, 0}, {-5, 1, false, -5}, {Max, Max, true, 0},
    };
    for (const Currency& currency : Currencies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << currency.name << " " << c.balance << " - " << c.cost);
            engine::PlayerPrefs::SetInt(currency.key, c.balance);
            // Must run before trySpend: after 10 - 10 the balance is 0, which no longer covers 10.
            EXPECT_EQ(currency.canAfford(c.cost), c.balance >= c.cost);
            EXPECT_EQ(currency.trySpend(c.cost), c.spent);
            EXPECT_EQ(currency.balance(), c.after);
        }
    }
}

TEST_F(EconomyServiceTest, FreeOrRefusedSpendingWritesNothing) {
    for (const Currency& currency : Currencies) {
        SCOPED_TRACE(currency.name);
        EXPECT_EQ(currency.balance(), 0);
        EXPECT_TRUE(currency.trySpend(0));
        EXPECT_TRUE(currency.trySpend(-4));
        EXPECT_FALSE(currency.trySpend(1));
        currency.add(0);
        EXPECT_TRUE(currency.canAfford(-1));
    }
    // The store is new for this test, so an empty snapshot shows that not even a balance of 0 was
    // written.
    EXPECT_TRUE(store.Snapshot().empty());
}

}  // namespace
}  // namespace game
