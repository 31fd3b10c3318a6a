// A rewarded ad from the request to the reward on the stand-ins: the main thread's own cost (the request,
// the dispatched callbacks, the ad screen's ticks), without the engine's frames in between, per flow.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/UiSystem.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/core/MonetizationContext.h"

namespace {

using Clock = std::chrono::steady_clock;

// Manual timing keeps the engine's frames out of the result: mainThread gathers the spans measured
// inside packageTick and around the ShowRewarded call, and that sum is handed to the benchmark as
// the iteration's time.
void BM_RewardedFlowMainThread(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine(engine::EngineSettings{.frameDeltaTime = 0.1});
    engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    engine.AddSubsystem<engine::UiSystem>();
    engine.AddSubsystem<engine::DeviceServices>().SetReachabilityOverride(
        engine::NetworkReachability::ViaLocalAreaNetwork);
    auto& platform = engine::ServicePlatform::Current();
    platform.SetDeterministic(true);
    platform.SetConfig({{"services", {{"Applovin", {{"viewer", {{"mode", "watch"}, {"seconds", 0}}}}}}}});
    auto& context = monetization::MonetizationContext::Current();
    Clock::duration mainThread{};
    // Adds to mainThread on each call, so a flow spread over many frames sums its ticks; the
    // caller decides when the sum restarts.
    const auto packageTick = [&] {
        const Clock::time_point start = Clock::now();
        context.dispatcher().Tick();
        context.delayedActions().Tick();
        context.ads().Tick();
        mainThread += Clock::now() - start;
    };
    // The engine steps before the clock starts, so its cost stays outside the measured span.
    const auto frame = [&] {
        engine.Step();
        packageTick();
    };
    monetization::AdsManager::Initialize();
    // Thirty frames of 0.1 s give start-up 3 s of engine time before the first flow.
    for (int i = 0; i < 30; ++i) frame();
    std::int64_t flows = 0;
    for (auto _ : state) {
        while (!monetization::AdsManager::HasRewardedAd()) frame();
        // Cleared after the wait for a loaded ad, so the ticks spent loading are not charged to
        // the flow.
        mainThread = {};
        // The callback holds this by reference; the loop below does not end before the callback
        // has set it, so the variable is still alive when it is written.
        bool rewarded = false;
        const Clock::time_point start = Clock::now();
        monetization::AdsManager::ShowRewarded(
            "double_reward_Victory", [&] { rewarded = true; }, false);
        // Covers the request alone; later ticks add their own share through packageTick.
        mainThread += Clock::now() - start;
        while (!rewarded || monetization::AdsManager::State().fullScreenShowing) frame();
        state.SetIterationTime(std::chrono::duration<double>(mainThread).count());
        ++flows;
    }
    state.counters["flows"] = static_cast<double>(flows);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RewardedFlowMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
