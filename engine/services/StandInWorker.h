#pragma once
// StandInWorker: the thread a stand-in answers on. Jobs are due at a moment of the run's clock, which the
// main thread publishes once per frame (AdvanceTo); a job runs on the worker once that moment has come,
// earliest first, ties in posting order. Scripted delays therefore follow the run's clock, never the wall
// clock, and WaitUntilIdle lets the main thread wait until every job that is due has run, so each answer
// lands in the same frame on every run. A job posted after the last published moment (from the main
// thread during the frame, or by a job) waits for the next one, so where in the frame it was posted never
// decides the frame it runs in.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class StandInWorker {
public:
    explicit StandInWorker(std::string name);
    // Stops the thread; jobs not yet run are dropped.
    ~StandInWorker();
    StandInWorker(const StandInWorker&) = delete;
    StandInWorker& operator=(const StandInWorker&) = delete;

    const std::string& name() const { return _name; }
    // Any thread. `delaySeconds` on the run's clock from the last published moment.
    void Post(double delaySeconds, std::function<void()> job);
    // Main thread: the run's clock reads `now` (seconds); jobs due by then may run.
    void AdvanceTo(double now);
    double now() const;
    // Blocks until no due job is waiting or running. Returns at once on the worker's own thread.
    void WaitUntilIdle();
    bool idle() const;
    // Jobs not yet run (due or not).
    std::size_t pending() const;

private:
    void Loop();
    bool HasDueJob() const {
        return !_jobs.empty() && _jobs.begin()->first.first <= _now && _jobs.begin()->first.second < _released;
    }

    std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _wake;                                            // the worker: a job is due, or stop
    std::condition_variable _idle;                                            // waiters: the worker went idle
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> _jobs;  // by (due, sequence)
    std::uint64_t _sequence = 0;
    std::uint64_t _released = 0;  // jobs posted before the last AdvanceTo may run
    double _now = 0.0;
    bool _running = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
