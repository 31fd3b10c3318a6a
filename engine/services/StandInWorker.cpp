/*
 * Runs posted jobs on one thread, gated by a clock that moves only through AdvanceTo. Post files a
 * job under its due time and sequence number; Loop takes the first due one, runs it unlocked and
 * signals waiters once none is left.
 */
#include "engine/services/StandInWorker.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

// _thread is declared last, so the members Loop uses exist before it starts.
StandInWorker::StandInWorker(std::string name) : _name(std::move(name)), _thread([this] { Loop(); }) {}

StandInWorker::~StandInWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void StandInWorker::Post(double delaySeconds, std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        // With _now at 2.0, a delay of 0.5 is due at 2.5; a negative delay counts as 0.
        const double due = _now + (delaySeconds > 0.0 ? delaySeconds : 0.0);
        _jobs.emplace(std::make_pair(due, _sequence++), std::move(job));
    }
    _wake.notify_all();
}

void StandInWorker::AdvanceTo(double now) {
    {
        std::lock_guard lock(_mutex);
        if (now > _now) _now = now;
        // Releases what was posted so far: after three posts _released is 3, so sequences 0 to 2
        // may run and a fourth job, sequence 3, waits for the next call even with no delay.
        _released = _sequence;
    }
    _wake.notify_all();
}

double StandInWorker::now() const {
    std::lock_guard lock(_mutex);
    return _now;
}

void StandInWorker::WaitUntilIdle() {
    // A job waiting here for itself would never return, since _running stays true until it ends.
    if (std::this_thread::get_id() == _thread.get_id()) return;
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stop || (!_running && !HasDueJob()); });
}

bool StandInWorker::idle() const {
    std::lock_guard lock(_mutex);
    return !_running && !HasDueJob();
}

std::size_t StandInWorker::pending() const {
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void StandInWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || HasDueJob(); });
        if (_stop) break;
        auto first = _jobs.begin();
        std::function<void()> job = std::move(first->second);
        _jobs.erase(first);
        _running = true;
        // Unlocked, so the job itself may call Post.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            Log::Error("stand-in " + _name + ": a job failed: " + error.what());
        } catch (...) {
            Log::Error("stand-in " + _name + ": a job failed");
        }
        job = nullptr;  // captured state goes before the worker reports idle
        lock.lock();
        _running = false;
        if (!HasDueJob()) _idle.notify_all();
    }
    _running = false;
    _idle.notify_all();
}

}  // namespace engine
