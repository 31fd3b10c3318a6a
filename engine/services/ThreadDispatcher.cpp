/*
 * Collects actions from any thread and runs them in Tick. Producers and Tick share only the queue
 * and the _empty flag, which is written under the lock but read without it.
 */
#include "engine/services/ThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"

namespace engine {

ThreadDispatcher::ThreadDispatcher() : _mainThread(std::this_thread::get_id()) {}

void ThreadDispatcher::Enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
    _empty.store(false, std::memory_order_release);
}

std::size_t ThreadDispatcher::Tick() {
#ifndef NDEBUG
    if (std::this_thread::get_id() != _mainThread) {
        ReportAssertionFailure("main thread", "ThreadDispatcher::Tick off the main thread", __FILE__, __LINE__);
    }
#endif
    if (_empty.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(_mutex);
        // _running was cleared by the previous tick, so producers get an empty vector back.
        _queue.swap(_running);
        // Set inside the lock: after it, this store could overwrite the false of a new Enqueue and
        // leave that action unnoticed.
        _empty.store(true, std::memory_order_release);
    }
    const std::size_t count = _running.size();
    for (Action& action : _running) {
        try {
            action();
        } catch (const std::exception& error) {
            Report(error.what());
        } catch (...) {
            Report("unknown exception");
        }
    }
    _running.clear();
    return count;
}

void ThreadDispatcher::Report(std::string_view what) {
    if (_onFailure) {
        // A failing handler must not take the remaining actions down with it.
        try {
            _onFailure(what);
            return;
        } catch (...) {
        }
    }
    // Reached when no handler is set or when the handler itself threw.
    Log::Error(std::string("dispatched action failed: ") + std::string(what));
}

}  // namespace engine
