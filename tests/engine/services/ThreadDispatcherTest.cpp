/*
 * Drives a ThreadDispatcher by hand: actions go in through Enqueue, from other threads or from a
 * running action, and come out when a test calls Tick, on the thread that called it. An action
 * queued by another action waits for a later Tick. One that throws is reported to the failure
 * handler or the log, and the actions behind it still run.
 */
#include "engine/services/ThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace {

// Producers on 8 threads, the main thread ticking meanwhile: every action runs once, on the main thread,
// in each producer's order; actions that enqueue (which would deadlock under the lock) run on a later
// tick; throwing ones are reported and stop nothing.
TEST(ThreadDispatcherTest, StormFromEightThreadsRunsEveryActionOnceInOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 100000 / kThreads;
    engine::LogCapture quiet;
    engine::Log::SetStderrEnabled(false);
    engine::ThreadDispatcher dispatcher;
    std::atomic<int> failures{0};
    dispatcher.SetFailureHandler([&](std::string_view what) {
        EXPECT_EQ(what, "scripted");
        ++failures;
    });

    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain, unlocked variables are enough here because they are touched only inside actions,
    // which run within Tick on the main thread, and read after the last Tick.
    std::vector<int> lastSeen(kThreads, -1);
    std::vector<int> ranCount(kThreads * kPerThread, 0);
    int followUps = 0;
    bool outOfOrder = false;
    bool offMain = false;
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Enqueue([&, t, i] {
                    offMain = offMain || std::this_thread::get_id() != mainThread;
                    outOfOrder = outOfOrder || i != lastSeen[t] + 1;
                    lastSeen[t] = i;
                    ++ranCount[t * kPerThread + i];
                    // Comes before the throw below, so an index that meets both conditions, such
                    // as 0 or 9700, still queues its follow-up. Each thread has 12500 indices,
                    // giving 125 follow-ups (0 to 12400) and 129 throws (0 to 12416).
                    if (i % 100 == 0) dispatcher.Enqueue([&] { ++followUps; });
                    if (i % 97 == 0) throw std::runtime_error("scripted");
                });
            }
            // Counted only after the thread's last Enqueue, so once the main loop reads 8, an
            // empty queue means nothing more can arrive.
            ++producersDone;
        });
    }
    while (producersDone.load() < kThreads || !dispatcher.empty()) dispatcher.Tick();
    for (std::thread& producer : producers) producer.join();
    dispatcher.Tick();

    EXPECT_FALSE(offMain);
    EXPECT_FALSE(outOfOrder);
    for (int count : ranCount) ASSERT_EQ(count, 1);
    EXPECT_EQ(followUps, kThreads * ((kPerThread + 99) / 100));
    EXPECT_EQ(failures.load(), kThreads * ((kPerThread + 96) / 97));
    engine::Log::SetStderrEnabled(true);
}

TEST(ThreadDispatcherTest, WorkEnqueuedByAnActionWaitsForTheNextTick) {
    engine::ThreadDispatcher dispatcher;
    int runs = 0;
    // Held in a named std::function so the lambda can queue itself again. A Tick that ran until
    // the queue was empty would never return here.
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Enqueue(again);
    };
    dispatcher.Enqueue(again);
    EXPECT_EQ(dispatcher.Tick(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dispatcher.empty());
    dispatcher.Tick();
    EXPECT_EQ(runs, 2);
}

TEST(ThreadDispatcherTest, AFailureWithoutHandlerIsLoggedAndAFailingHandlerStopsNothing) {
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    engine::ThreadDispatcher dispatcher;
    int ran = 0;
    // An int carries no what() text, which is why the log line ends in "unknown exception".
    dispatcher.Enqueue([] { throw 42; });
    dispatcher.Enqueue([&] { ++ran; });
    dispatcher.Tick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dispatched action failed: unknown exception"));

    // The handler itself throws, so this shows that the first failure still reaches the log and
    // that the next action still runs, taking ran to 2.
    dispatcher.SetFailureHandler([](std::string_view) { throw std::runtime_error("handler"); });
    dispatcher.Enqueue([] { throw std::runtime_error("first"); });
    dispatcher.Enqueue([&] { ++ran; });
    dispatcher.Tick();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dispatched action failed: first"));
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
