// A child process spends and earns through the game's own operations (part upgrades, double rewards, gold-mine
// claims and gold-for-cash exchanges), and is killed with SIGKILL at random instants, 200 times over the same
// store. Before each operation it reports the balances the operation will leave, after it that it returned.
// After every kill the store must hold exactly the state after the last operation that returned, or after the
// one that was running: nothing lost, nothing paid twice, no half of a spend and its grant.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempFolder.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/CashTreasure.h"
#include "game/menu/GoldMine.h"
#include "game/menu/WeaponInformation.h"
#include "game/results/MissionLevelCompleteScreen.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game::testing {
namespace {

constexpr int kKills = 200;
constexpr int kPartPrice = 7;
constexpr int kDoubleReward = 13;
constexpr int kExchangeCash = 20;
constexpr int kExchangeGold = 3;

// What the store holds that the operations change.
struct Snapshot {
    std::int32_t cash = 0;
    std::int32_t gold = 0;
    std::int32_t partLevels = 0;  // the test rifle's six parts together
    std::int32_t mineIndex = 0;
    bool operator==(const Snapshot&) const = default;
};

struct Report {
    std::int32_t done = 0;  // 0: the state the next operation will leave; 1: it returned
    Snapshot state;
};

Snapshot Read(const engine::PreferenceStore& store) {
    Snapshot s;
    s.cash = store.GetInt(DataSaver::CashKey, 0);
    s.gold = store.GetInt(DataSaver::GoldKey, 0);
    for (int part = 0; part < WeaponPartCount; ++part)
        s.partLevels += store.GetInt(std::string(DataSaver::WeaponPartLevelKey) + "kill_rifle_" +
                                         std::string(WeaponPartName(static_cast<WeaponPart>(part))),
                                     0);
    s.mineIndex = store.GetInt(DataSaver::GoldMineCurrentIndexKey, 0);
    return s;
}

Snapshot Current() {
    return Read(*engine::PlayerPrefs::Current());
}

void Send(int fd, const Report& report) {
    if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(1);
}

bool Receive(int fd, Report& report) {
    char* out = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report) {
        const ssize_t n = read(fd, out + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs in the child until it is killed.
[[noreturn]] void Worker(const std::filesystem::path& file, int fd, unsigned seed) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    engine::PlayerPrefs::Open({.file = file});

    auto rifle = std::make_shared<WeaponInformation>();
    rifle->weaponID = "kill_rifle";
    rifle->weaponLevel = 100000;
    const std::vector<int> prices(100000, kPartPrice);
    rifle->barrelUpgradePrices = rifle->magazineUpgradePrices = rifle->bodyUpgradePrices = prices;
    rifle->ammoUpgradePrices = rifle->scopeUpgradePrices = rifle->stockUpgradePrices = prices;
    DataSaver::SetWeaponUnlocked("kill_rifle");
    engine::GameObject& arsenalObject = engine::GameObject::Create("Arsenal");
    arsenalObject.SetActive(false);
    auto& arsenal = arsenalObject.AddComponent<ArsenalHandler>();
    arsenal.allWeapons = {rifle};
    arsenal.SelectWeapon(rifle);

    engine::GameObject& mineObject = engine::GameObject::Create(engine::GameObjectDef{.name = "Mine", .active = false});
    auto& liveMine = mineObject.AddComponent<GoldMine>();
    liveMine.goldButtons.resize(4);
    mineObject.SetActive(true);
    liveMine.LoadState();
    auto& treasure = engine::GameObject::Create("Treasure").AddComponent<CashTreasure>();

    std::mt19937 random(seed);
    for (int i = 0; i < 1000000; ++i) {
        Snapshot next = Current();
        const int op = static_cast<int>(random() % 4);
        const auto part = static_cast<WeaponPart>(random() % WeaponPartCount);
        switch (op) {
            case 0:  // a part upgrade
                if (next.cash >= kPartPrice) {
                    next.cash -= kPartPrice;
                    ++next.partLevels;
                }
                break;
            case 1:  // a double reward
                next.cash += kDoubleReward;
                break;
            case 2:  // a gold-mine claim, or the reset a day later
                if (liveMine.timerRunning()) {
                    next.mineIndex = 0;
                } else {
                    next.gold += liveMine.RewardAt(liveMine.currentAvailableIndex());
                    ++next.mineIndex;
                }
                break;
            default:  // an exchange
                if (next.gold >= kExchangeGold) {
                    next.gold -= kExchangeGold;
                    next.cash += kExchangeCash;
                }
                break;
        }
        Send(fd, {0, next});
        switch (op) {
            case 0:
                arsenal.OnPartSelected(part);
                arsenal.ForceFullyUpgradePart();
                break;
            case 1: {
                engine::GameObject& object =
                    engine::GameObject::Create(engine::GameObjectDef{.name = "Screen", .active = false});
                auto& screen = object.AddComponent<MissionLevelCompleteScreen>();
                screen.totalreward = kDoubleReward;
                screen.GiveDoubleReward();
                engine::DestroyImmediate(&object);
                break;
            }
            case 2:
                if (liveMine.timerRunning()) {
                    engine::Time::SetUtcNow(engine::Time::utcNow() + std::chrono::hours(25));
                    liveMine.RefreshTimerState();
                } else {
                    liveMine.ClaimReward(liveMine.currentAvailableIndex());
                }
                break;
            default:
                treasure.BuyCash(kExchangeCash, kExchangeGold);
                break;
        }
        Send(fd, {1, Current()});
    }
    _exit(0);
}

TEST(EconomyKillTest, NoCurrencyIsLostOrDuplicatedWhenTheGameIsKilledMidway) {
    engine::Log::SetStderrEnabled(false);
    engine::testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    std::mt19937 random(20270102);
    Snapshot known;  // the store as the last check found it
    int inFlight = 0;
    int operations = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Worker(file, fds[1], static_cast<unsigned>(random()));
        }
        close(fds[1]);
        // Let it run a random number of operations, then kill it a random moment later.
        const int wanted = 1 + static_cast<int>(random() % 12);
        Snapshot done = known;
        Snapshot intent;  // of the operation that was running, when hasIntent
        bool hasIntent = false;
        int finished = 0;
        Report report;
        auto take = [&] {
            if (report.done != 0) {
                done = report.state;
                hasIntent = false;
                ++finished;
            } else {
                intent = report.state;
                hasIntent = true;
            }
        };
        while (finished < wanted && Receive(fds[0], report)) take();
        usleep(static_cast<useconds_t>(random() % 3000));
        kill(pid, SIGKILL);
        // Reports already in the pipe were sent before the kill: they count too.
        while (Receive(fds[0], report)) take();
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the worker ended before it was killed";
        operations += finished;

        const engine::PreferenceStore store({.file = file});
        const Snapshot after = Read(store);
        const bool matches = after == done || (hasIntent && after == intent);
        ASSERT_TRUE(matches) << "kill " << round << ": cash " << after.cash << " gold " << after.gold << " parts "
                             << after.partLevels << " mine " << after.mineIndex << "; last done: cash " << done.cash
                             << " gold " << done.gold;
        if (hasIntent && after == intent && !(after == done)) ++inFlight;
        known = after;
    }
    EXPECT_GT(operations, kKills);
    // Some kills must have landed after a commit the worker had not reported yet.
    RecordProperty("killedMidOperation", inFlight);
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace game::testing
