// Kill tests of purchasing: a child process buys, restores and receives purchases delivered again, and is
// killed with SIGKILL at random instants (some right between a grant and its confirmation). After every
// restart the store delivers again what was not confirmed; at the end every purchase the store charged
// must have been granted exactly once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/UiSystem.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"

// POSIX leaves it to the program to declare this variable; Spawn copies the parent's environment
// from it.
extern char** environ;

namespace monetization::testing {
namespace {

// Its presence turns the child test on, and its value is the folder that all the children of one
// run share.
constexpr const char* kChildDir = "SNIPER_PURCHASE_CHILD_DIR";
constexpr const char* kChildMode = "SNIPER_PURCHASE_CHILD_MODE";  // "buy", "grant-kill" or "verify"

// The game as one process sees it. Preferences and the simulated store's data both live in the
// given folder, so what was granted and what was charged outlast the process and meet again in the
// next child.
struct Child {
    engine::Engine engine{engine::EngineSettings{.frameDeltaTime = 0.1}};
    MonetizationContext* context = nullptr;

    // Preferences and the data folder are set before the context is fetched, and addGold before
    // Initialize, because purchases left unconfirmed by an earlier child may be delivered as soon
    // as the store is ready and need somewhere to go.
    explicit Child(const std::filesystem::path& dir) {
        engine::Log::SetStderrEnabled(false);
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        engine.AddSubsystem<engine::UiSystem>();
        engine::PlayerPrefs::Open(engine::PreferenceStoreDef{.file = dir / "preferences.sqlite"});
        auto& platform = engine::ServicePlatform::Current();
        platform.SetDeterministic(true);
        platform.SetDataFolder(dir);
        context = &MonetizationContext::Current();
        // Gold is added to the stored total, so a purchase granted twice shows up as extra gold
        // and is not hidden by an overwrite.
        context->purchasing().addGold = [](int gold) {
            engine::PlayerPrefs::SetInt("Gold", engine::PlayerPrefs::GetInt("Gold") + gold);
        };
        VQInAppPurchaseManager::Initialize();
    }
    void Frame() {
        engine.Step();
        context->dispatcher().Tick();
        context->delayedActions().Tick();
        context->purchasing().Tick();
    }
};

// The child's side: runs only when the parent starts this program with the directory set.
TEST(PurchaseKillChild, Run) {
    const char* dir = std::getenv(kChildDir);
    if (!dir) GTEST_SKIP() << "the kill test's child process";
    const std::string mode = std::getenv(kChildMode) ? std::getenv(kChildMode) : "buy";
    Child child(dir);
    // The hook kills the process from inside the purchase flow, after the grant and before the
    // confirmation, an instant that a timed kill would rarely hit. It is installed before the
    // first frame, so deliveries during the warm-up frames are covered too.
    if (mode == "grant-kill") {
        child.context->purchasing().network().afterGrantForTests = [] { ::raise(SIGKILL); };
    }
    for (int i = 0; i < 10; ++i) child.Frame();  // ready; what was not confirmed is delivered again
    if (mode == "verify") {
        // The totals are read after the ten frames above, when late deliveries have been handled.
        // Returning here buys nothing more and lets the process exit with status 0, which the
        // parent requires.
        std::ofstream(std::filesystem::path(dir) / "verify.json") << nlohmann::json{
            {"gold", engine::PlayerPrefs::GetInt("Gold")},
            {"adsRemoved", MonetizationPreferences::AdsRemoved.Get()},
            {"charged", child.context->purchasing().store().Charged()},
            {"unconfirmed",
             child.context->purchasing().store().Unconfirmed()}}.dump();
        return;
    }
    // Seeding with the process id gives each child its own buying sequence, unlike the parent's
    // fixed seed.
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    // gold_85 is listed twice, so about half of the picks are the small pack.
    static constexpr const char* products[] = {"gold_85", "gold_550", "gold_85", "remove_ads"};
    // A child left alone tries 1334 purchases (every third frame from 0) and 42 restores, then
    // exits by itself, so it never runs on without end.
    for (int frame = 0; frame < 4000; ++frame) {
        if (frame % 3 == 0) VQInAppPurchaseManager::Purchase(products[random() % 4]);
        if (frame % 97 == 0) VQInAppPurchaseManager::RestorePurchases();
        child.Frame();
    }
}

// Starts this same program again with only the child test selected and the folder and mode passed
// in the environment. Returns the child's id, or -1 when it could not be started.
pid_t Spawn(const std::filesystem::path& dir, const char* mode) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildDir) + "=" + dir.string());
    env.push_back(std::string(kChildMode) + "=" + mode);
    // The pointers are taken only after env is complete: a later push_back could move the strings
    // and leave them dangling. The closing null ends the list, as posix_spawn expects.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PurchaseKillChild.Run";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // The child's own report would only clutter the parent's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns an error number and not -1, so any non-zero result means there is no
    // child.
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

TEST(PurchaseKillTest, EveryPaidPurchaseIsGrantedExactlyOnceAcrossKills) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "hundreds of processes under ThreadSanitizer; the other presets run it";
#endif
    // The process id keeps parallel runs apart. The folder is emptied only here and not between
    // rounds, since each child has to pick up what the killed one left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sniper-purchase-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 random(12345);
    int kills = 0;
    int grantKills = 0;
    // Rounds 0, 8, 16 up to 312 are grant kills, 40 in all; the other 280 are killed by the clock.
    for (int round = 0; round < 320; ++round) {
        const bool atGrant = round % 8 == 0;
        const pid_t pid = Spawn(dir, atGrant ? "grant-kill" : "buy");
        ASSERT_GT(pid, 0);
        // The delay is 20 to 269 ms, so kills land anywhere from start-up to the middle of buying.
        // Grant-kill children get no delay or signal, because they end themselves.
        if (!atGrant) std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 250));
        if (!atGrant) ::kill(pid, SIGKILL);
        // Waiting for the child's end before the next round means that two children never use the
        // folder at once.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that finished its frames before the signal came exited normally and is not
        // counted as killed.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
            grantKills += atGrant;
        }
    }
    // One last undisturbed start lets the store deliver what the final kill left open, which is
    // why the unconfirmed list can be expected to be empty afterwards.
    const pid_t verify = Spawn(dir, "verify");
    int status = 0;
    ::waitpid(verify, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "verify.json");
    const nlohmann::json result = nlohmann::json::parse(in);
    // The expected state is rebuilt from what the store charged. For example, gold_85, gold_550
    // and remove_ads give 635 gold and ads removed.
    int expectedGold = 0;
    int purchases = 0;
    bool boughtRemoval = false;
    for (const auto& product : result["charged"]) {
        ++purchases;
        if (product == "gold_85") expectedGold += 85;
        if (product == "gold_550") expectedGold += 550;
        if (product == "remove_ads") boughtRemoval = true;
    }
    const int gold = result["gold"].get<int>();
    const int lost = gold < expectedGold ? expectedGold - gold : 0;
    const int duplicated = gold > expectedGold ? gold - expectedGold : 0;
    std::cout << "purchase kill test: kills " << kills << " (" << grantKills
              << " between grant and confirmation), purchases " << purchases << ", gold lost " << lost
              << ", gold duplicated " << duplicated << "\n";
    // Of 320 rounds, up to 20 may end without a kill, which leaves room for children that finish
    // early on a fast machine.
    EXPECT_GE(kills, 300);
    EXPECT_GT(grantKills, 0);
    EXPECT_GT(purchases, 100);
    EXPECT_EQ(gold, expectedGold);
    EXPECT_EQ(result["adsRemoved"].get<bool>(), boughtRemoval);
    EXPECT_TRUE(result["unconfirmed"].empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace monetization::testing
