// Cost of one frame of tweens: 10,000 running tweens must tick within 0.5 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr int kTweens = 10000;
constexpr Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce};

// Endless yoyo float tweens over a plain array, with a spread of curves and start times.
void BM_TickFloatTweens(benchmark::State& state) {
    Engine engine;
    TweenSystem& tweens = engine.AddSubsystem<TweenSystem>();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        tweens.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                         0.5f + 0.001f * static_cast<float>(i % 500),
                         {.ease = kEases[i % 5], .loops = -1, .loopType = LoopType::Yoyo});
    }
    std::int64_t frame = 1;
    for (auto _ : state) {
        tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f, frame++);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TickFloatTweens)->Unit(benchmark::kMicrosecond);

// The same through Transform shortcuts (position writes mark the hierarchy changed), each linked to its
// object: what a screen full of moving objects costs.
void BM_TickTransformTweens(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    TweenSystem& tweens = engine.AddSubsystem<TweenSystem>();
    for (int i = 0; i < kTweens; ++i) {
        GameObject& object = GameObject::Create("Moving");
        Tweens::LocalPosition(
            object.transform(), Vector3{1, 2, 3}, 1.0f,
            {.ease = kEases[i % 5], .loops = -1, .loopType = LoopType::Yoyo, .link = Ref<Object>(&object)});
    }
    std::int64_t frame = 1;
    for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f, frame++);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TickTransformTweens)->Unit(benchmark::kMicrosecond);

// 2,500 endless sequences of four tweens each (10,000 tweens in timelines).
void BM_TickSequences(benchmark::State& state) {
    Engine engine;
    TweenSystem& tweens = engine.AddSubsystem<TweenSystem>();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens / 4; ++i) {
        Sequence sequence = tweens.CreateSequence({.loops = -1, .loopType = LoopType::Restart});
        for (int j = 0; j < 4; ++j) {
            float* value = &values[static_cast<std::size_t>(i * 4 + j)];
            sequence.Append(tweens.FromTo<float>([value](float v) { *value = v; }, 0.0f, 1.0f, 0.25f));
        }
    }
    std::int64_t frame = 1;
    for (auto _ : state) {
        tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f, frame++);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TickSequences)->Unit(benchmark::kMicrosecond);

// Making 10,000 short tweens and playing them to their end (creation, completion and recycling).
void BM_CreatePlayAndRecycle(benchmark::State& state) {
    Engine engine;
    TweenSystem& tweens = engine.AddSubsystem<TweenSystem>();
    std::vector<float> values(kTweens, 0.0f);
    std::int64_t frame = 1;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* value = &values[static_cast<std::size_t>(i)];
            tweens.FromTo<float>([value](float v) { *value = v; }, 0.0f, 1.0f, 0.0f);
        }
        tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f, frame++);
    }
}
BENCHMARK(BM_CreatePlayAndRecycle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
