// Start-up of the game through the monetization package with the remote configuration on a loopback server
// that answers after the given number of milliseconds: the time from the start to the end of the first frame,
// and to the fetch's report. The fetch runs on its stand-in's thread, so the first frame must not wait for it
// however slow the server is.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app/host/GameHost.h"
#include "app/host/MonetizationHookup.h"
#include "content/ContentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/core/Preferences.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_StartupWithRemoteFetch(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    httplib::Server server;
    const auto latency = std::chrono::milliseconds(state.range(0));
    server.Get("/remote.json", [latency](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(latency);
        response.set_content(R"({"ShowBanner": "false"})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    double firstFrameTotal = 0.0, fetchTotal = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host::GameHost game({});
        engine::Engine& engine = game.engine();
        auto& services = engine.GetOrAddSubsystem<engine::ServicePlatform>();
        services.SetConfig(
            {{"services",
              {{"RemoteConfig", {{"address", "http://127.0.0.1:" + std::to_string(port) + "/remote.json"}}}}}});
        monetization::MonetizationPreferences::PrivacyPolicy.Set(true);
        std::optional<Clock::time_point> fetched;
        host::ActivateMonetization(engine);
        monetization::RemoteConfigManager::OnFetchCompleteWithSuccess().Subscribe(
            [&](bool, const std::string&) { fetched = Clock::now(); });
        engine::SceneManager::LoadScene(content::NormalStartScene(), engine::LoadSceneMode::Single);
        host::StartMonetization();
        engine.Step();
        const Clock::time_point firstFrame = Clock::now();
        while (!fetched) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        firstFrameTotal += std::chrono::duration<double, std::milli>(firstFrame - start).count();
        fetchTotal += std::chrono::duration<double, std::milli>(*fetched - start).count();
    }
    state.counters["first_frame_ms"] = firstFrameTotal / static_cast<double>(state.iterations());
    state.counters["fetch_reported_ms"] = fetchTotal / static_cast<double>(state.iterations());
    server.stop();
    listener.join();
}
BENCHMARK(BM_StartupWithRemoteFetch)->Arg(0)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
