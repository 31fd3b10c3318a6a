/*
 * Tests simulated services whose answers come from a JSON configuration and are timed by the
 * engine's clock instead of real time. Stepping the engine advances the clock by 0.1 per frame and
 * lets due jobs run on a worker thread; their callbacks queue work on the dispatcher, and its Tick
 * delivers that on the test's thread. Because timing depends on frames alone, the tests can name
 * the exact frame of each answer.
 */
#include "engine/services/StandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "engine/services/ThreadDispatcher.h"

namespace {

// The name given to the base is the key looked up under "services" in the configurations below.
class Echo final : public engine::StandIn {
public:
    explicit Echo(engine::ServicePlatform& platform) : StandIn("Echo", platform) {}
    ~Echo() override { Shutdown(); }
};

struct StandInTest : ::testing::Test {
    StandInTest() {
        engine::Log::SetStderrEnabled(false);
        platform.SetDeterministic(true);
    }
    ~StandInTest() override { engine::Log::SetStderrEnabled(true); }

    // Steps until the answer arrived (at most `frames`); the frame it arrived in, or nothing.
    std::optional<std::int64_t> FrameOfAnswer(int frames) {
        for (int i = 0; i < frames; ++i) {
            engineInstance.Step();
            // Ticking after the step picks up answers queued during it, so they count for this
            // same frame.
            dispatcher.Tick();
            if (answer) return engineInstance.clock().frameCount;
        }
        return std::nullopt;
    }

    engine::LogCapture log;
    engine::Engine engineInstance{engine::EngineSettings{.frameDeltaTime = 0.1}};
    // Fetched after engineInstance is constructed; keep this declaration order.
    engine::ServicePlatform& platform = engine::ServicePlatform::Current();
    engine::ThreadDispatcher dispatcher;
    std::optional<std::string> answer;
};

// Outcomes from the sim configuration: each answer lands in the frame its delay on the run's clock says,
// on every run (the platform waits for the worker before game code runs).
TEST_F(StandInTest, ScriptedOutcomesAnswerOnTheWorkerInTheirFrame) {
    platform.SetConfig(nlohmann::json::parse(R"({"services": {"Echo": {"calls": {
        "now": "succeed", "later": {"outcome": "succeed", "delay": 0.45},
        "refuse": {"outcome": "fail", "code": 7, "message": "no", "delay": 0.1}, "silent": "never"}}}})"));
    Echo echo(platform);
    struct Case {
        const char* call;
        // Frames between asking and the answer; empty when no answer may come.
        std::optional<std::int64_t> frame;
        const char* expected;
    };
    // Asked between frames 0 and 1: frame 1 publishes t = 0.1.
    const Case cases[] = {{"now", 1, "ok"},
                          {"later", 5, "ok"},
                          {"refuse", 1, "fail 7 no"},
                          {"silent", std::nullopt, ""},
                          {"unscripted", 1, "ok"}};
    for (const Case& c : cases) {
        answer.reset();
        // The clock runs on between cases, so frames are compared as a difference. "now" is
        // answered in frame 1, so "later" is asked there; its 0.45 delay falls between the fourth
        // and fifth frames after that, and it arrives in frame 6: 6 - 1 = 5.
        const std::int64_t asked = engineInstance.clock().frameCount;
        const std::thread::id mainThread = std::this_thread::get_id();
        echo.Answer(
            c.call,
            [&] {
                EXPECT_NE(std::this_thread::get_id(), mainThread);
                // The worker does not touch answer itself; Tick sets it on the main thread, so it
                // needs no lock.
                dispatcher.Enqueue([&] { answer = "ok"; });
            },
            [&](const engine::ServiceOutcome& outcome) {
                // The outcome is captured by copy because this lambda runs later, when the
                // reference passed to the callback may no longer be valid.
                dispatcher.Enqueue(
                    [&, outcome] { answer = "fail " + std::to_string(outcome.code) + " " + outcome.message; });
            });
        auto frame = FrameOfAnswer(10);
        if (c.frame) {
            ASSERT_TRUE(frame) << c.call;
            EXPECT_EQ(*frame - asked, *c.frame) << c.call;
            EXPECT_EQ(*answer, c.expected) << c.call;
        } else {
            EXPECT_FALSE(frame) << c.call;
        }
    }
}

TEST_F(StandInTest, BadConfigurationIsReportedAndReadAsSuccess) {
    platform.SetConfig(nlohmann::json::parse(R"({"connectivity": "off", "services": {"Echo": {"calls": {
        "a": "explode", "b": {"outcome": "fail", "delay": -1}, "c": {"code": 3}}}}})"));
    Echo echo(platform);
    // Four bad entries: the connectivity text, the unknown outcome, the negative delay and the
    // call without an outcome.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    for (const char* call : {"a", "b", "c"}) EXPECT_EQ(echo.OutcomeOf(call).kind, engine::OutcomeKind::Succeed);
    EXPECT_FALSE(platform.config().contains("connectivity"));

    EXPECT_FALSE(platform.LoadConfig("/nonexistent/sim.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sim config: cannot read"));
}

TEST_F(StandInTest, ConnectivityTimelineDrivesTheDeviceReachability) {
    auto& device = engineInstance.AddSubsystem<engine::DeviceServices>();
    platform.SetConfig(nlohmann::json::parse(R"({"connectivity": [{"t": 0, "online": true},
        {"t": 0.25, "online": false}, {"t": 0.45, "online": true}]})"));
    std::vector<bool> online;
    // The steps publish t = 0.1 to 0.6. Offline starts at 0.25 and ends at 0.45, so only the
    // frames at 0.3 and 0.4 are unreachable.
    for (int i = 0; i < 6; ++i) {
        engineInstance.Step();
        online.push_back(device.internetReachability() != engine::NetworkReachability::NotReachable);
    }
    EXPECT_EQ(online, (std::vector<bool>{true, true, false, false, true, true}));
}

// A job posted during a frame (or by another job) runs when the next frame publishes the clock, never at a
// moment that depends on where in the frame it was posted.
TEST_F(StandInTest, JobsPostedDuringAFrameRunInTheNextOne) {
    platform.SetDeterministic(true);
    Echo echo(platform);
    // Atomic because the jobs increment it on the worker while the test reads it.
    std::atomic<int> done{0};
    echo.Post(0, [&] {
        echo.Post(0, [&] { ++done; });
        ++done;
    });
    // Waiting without a step runs nothing: even a job with zero delay needs the next frame.
    platform.WaitUntilIdle();
    EXPECT_EQ(done.load(), 0);
    engineInstance.Step();
    // The outer job has run and posted the inner one, which must wait for another step.
    EXPECT_EQ(done.load(), 1);
    engineInstance.Step();
    EXPECT_EQ(done.load(), 2);
    EXPECT_EQ(engine::StandIn::Redacted("secret-key"), "<redacted>");
}

}  // namespace
