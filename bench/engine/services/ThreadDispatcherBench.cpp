// Cost of handing actions to the main thread: Enqueue of a batch, then one tick that runs it, through the
// dispatcher and through the plainest queue that does the same job (a mutex and a vector, drained under
// the lock). Target: the dispatcher costs at most 1.5x the bare queue.

#include <benchmark/benchmark.h>

#include <functional>
#include <mutex>
#include <vector>

#include "engine/services/ThreadDispatcher.h"

namespace {

constexpr int kBatch = 256;

void BM_Dispatcher(benchmark::State& state) {
    engine::ThreadDispatcher dispatcher;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) dispatcher.Enqueue([&sum, i] { sum += i; });
        dispatcher.Tick();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Dispatcher);

void BM_BareMutexVector(benchmark::State& state) {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            std::lock_guard lock(mutex);
            queue.push_back([&sum, i] { sum += i; });
        }
        std::lock_guard lock(mutex);
        for (auto& action : queue) action();
        queue.clear();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareMutexVector);

void BM_DispatcherIdleTick(benchmark::State& state) {
    engine::ThreadDispatcher dispatcher;
    for (auto _ : state) benchmark::DoNotOptimize(dispatcher.Tick());
}
BENCHMARK(BM_DispatcherIdleTick);

}  // namespace
