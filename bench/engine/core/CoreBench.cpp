// Engine core costs: the Update pass against a bare loop of virtual calls over the same objects, resuming
// routines that wait one frame, destructions queued by a destruction, and checking a handle against
// dereferencing a raw pointer. Each pair is also measured interleaved inside one benchmark, whose "ratio"
// counter is the figure to quote on a noisy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kCount = 10000;

// Two classes alternate, so neither loop can be devirtualised on a guess.
class CounterA : public Behaviour {
public:
    CounterA() : Behaviour(FrameHooks::Update) {}
    void Update() override { ++count; }
    std::uint64_t count = 0;
};
class CounterB : public CounterA {
public:
    void Update() override { count += 2; }
};

struct UpdateWorld {
    std::unique_ptr<Engine> engine;
    std::vector<CounterA*> behaviours;  // in awake order, as the engine walks them

    UpdateWorld() {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>();
        for (int i = 0; i < kCount; ++i) {
            GameObject& object = GameObject::Create("b");
            behaviours.push_back(i % 2 == 0 ? &object.AddComponent<CounterA>() : &object.AddComponent<CounterB>());
        }
        engine->Step(2);  // Start calls done
    }
};

__attribute__((noinline)) void BareLoop(const std::vector<CounterA*>& behaviours) {
    for (CounterA* behaviour : behaviours) behaviour->Update();
}

void BM_UpdateDispatch_EngineFrame(benchmark::State& state) {
    UpdateWorld world;
    for (auto _ : state) world.engine->Step();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateDispatch_EngineFrame);

void BM_UpdateDispatch_BareVirtualLoop(benchmark::State& state) {
    UpdateWorld world;
    for (auto _ : state) {
        BareLoop(world.behaviours);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_UpdateDispatch_BareVirtualLoop);

// A whole engine frame (Update pass plus the frame's other, empty steps) over the bare loop, interleaved.
void BM_UpdateDispatch_Ratio(benchmark::State& state) {
    UpdateWorld world;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.engine->Step();
        const auto t1 = Clock::now();
        BareLoop(world.behaviours);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["engine_ns_per_behaviour"] = engineSeconds * 1e9 / (double(state.iterations()) * kCount);
    state.counters["bare_ns_per_behaviour"] = bareSeconds * 1e9 / (double(state.iterations()) * kCount);
}
BENCHMARK(BM_UpdateDispatch_Ratio);

class Host : public Behaviour {
public:
    Host() : Behaviour(FrameHooks::None) {}
};

Routine EveryFrame(std::uint64_t* resumes) {
    while (true) {
        co_await NextFrame{};
        ++*resumes;
    }
}

void BM_RoutineResume_10000WaitingOneFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::uint64_t resumes = 0;
    for (int i = 0; i < kCount; ++i) host.StartRoutine(EveryFrame(&resumes));
    engine.Step(2);
    resumes = 0;
    for (auto _ : state) engine.Step();
    if (resumes != static_cast<std::uint64_t>(state.iterations()) * kCount) state.SkipWithError("routines lost");
    state.SetItemsProcessed(state.iterations() * kCount);
    // Seconds per routine resumed (printed with an SI prefix: "12n" is 12 ns).
    state.counters["per_routine"] =
        benchmark::Counter(double(kCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume_10000WaitingOneFrame);

struct HandleWorld {
    std::unique_ptr<Engine> engine;
    std::vector<GameObject*> raw;
    std::vector<Ref<GameObject>> refs;
    HandleWorld() {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>();
        for (int i = 0; i < kCount; ++i) {
            GameObject& object = GameObject::Create("h");
            object.SetLayer(i % 32);
            raw.push_back(&object);
            refs.emplace_back(object);
        }
    }
};

__attribute__((noinline)) int SumRaw(const std::vector<GameObject*>& objects) {
    int sum = 0;
    for (GameObject* object : objects) sum += object->layer();
    return sum;
}

// What game code writes: test the handle, then use it.
__attribute__((noinline)) int SumChecked(const std::vector<Ref<GameObject>>& objects) {
    int sum = 0;
    for (const Ref<GameObject>& ref : objects)
        if (GameObject* object = ref.Get()) sum += object->layer();
    return sum;
}

void BM_Handle_RawPointerDeref(benchmark::State& state) {
    HandleWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(SumRaw(world.raw));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Handle_RawPointerDeref);

void BM_Handle_CheckedRef(benchmark::State& state) {
    HandleWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(SumChecked(world.refs));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Handle_CheckedRef);

void BM_Handle_Ratio(benchmark::State& state) {
    HandleWorld world;
    using Clock = std::chrono::steady_clock;
    double checkedSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(SumChecked(world.refs));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(SumRaw(world.raw));
        const auto t2 = Clock::now();
        checkedSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = checkedSeconds / rawSeconds;
}
BENCHMARK(BM_Handle_Ratio);

// Destructions asked for by a hook of a destruction in progress wait in a queue until it is done (one
// manager whose OnDestroy destroys `n` objects at once): the drain must stay linear in `n`. Each object has a
// parent of its own, so what is measured is the queue, not the unlinking from a long list of siblings.
class Manager : public Behaviour {
public:
    Manager() : Behaviour(FrameHooks::None) {}
    std::vector<GameObject*> owned;
    void OnDestroy() override {
        for (GameObject* object : owned) DestroyImmediate(object);
    }
};

void BM_DestroyImmediate_QueuedByADestruction(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& holders = GameObject::Create("holders");
        Manager& manager = GameObject::Create("manager").AddComponent<Manager>();
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& holder = GameObject::Create({.name = "holder", .parent = &holders.transform()});
            manager.owned.push_back(&GameObject::Create({.name = "owned", .parent = &holder.transform()}));
        }
        state.ResumeTiming();
        DestroyImmediate(&manager.gameObject());
        state.PauseTiming();
        DestroyImmediate(&holders);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyImmediate_QueuedByADestruction)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

}  // namespace
}  // namespace engine
