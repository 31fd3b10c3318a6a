#pragma once
// ThreadDispatcher: hands work from any thread to the main thread. Outside services call back on their own
// threads; whatever touches game state is enqueued here and runs at the owner's next Tick on the main thread.
//
// Tick swaps the queue out under the lock and runs the actions outside it, so an action may enqueue (its
// work runs on the next tick, never in a loop inside this one) and producers never wait on a long drain.
// Each action is guarded: a throwing action is reported to the failure handler and the others still run.
// When nothing is queued a tick costs one atomic load.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class ThreadDispatcher {
public:
    using Action = std::function<void()>;
    // Told the text of what an action threw (main thread).
    using FailureHandler = std::function<void(std::string_view what)>;

    // The constructing thread is the main thread: Tick asserts it in debug builds.
    ThreadDispatcher();
    ThreadDispatcher(const ThreadDispatcher&) = delete;
    ThreadDispatcher& operator=(const ThreadDispatcher&) = delete;

    // Any thread. An empty action is ignored.
    void Enqueue(Action action);
    // Main thread: runs what was queued before this call, in order. Returns how many ran (thrown ones too).
    std::size_t Tick();
    bool empty() const { return _empty.load(std::memory_order_acquire); }
    // Main thread. Without one, failures are written to the engine log as errors.
    void SetFailureHandler(FailureHandler handler) { _onFailure = std::move(handler); }

private:
    void Report(std::string_view what);

    std::mutex _mutex;
    std::vector<Action> _queue;    // guarded by _mutex
    std::vector<Action> _running;  // main thread only; keeps its capacity between ticks
    std::atomic<bool> _empty{true};
    FailureHandler _onFailure;
    std::thread::id _mainThread;
};

}  // namespace engine
