// One player shot through 20 character hit zones standing on the line, ending at a wall: the launch (one
// all-hits cast and the walk that records the hits), the whole shot (launch, flight at 120 m/s over 30 frames
// of 1/60 s, twenty hit applications with their nearby alerts, arrival and return), the same 30 frames with
// no bullet (the engine's own cost), and the raw queries the shot makes, for the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/bullets/BulletContent.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"

namespace {

using engine::Vector3;

constexpr int kTargets = 20;
constexpr int kFlightFrames = 30;  // 60 m at 2 m per frame

// Twenty zones 2 m apart from 10 m on, a wall at 60 m, a pool of plain bullets.
class ShotWorld {
public:
    ShotWorld() {
        engine::Log::SetStderrEnabled(false);
        _engine = std::make_unique<engine::Engine>();
        _engine->AddSubsystem<engine::PhysicsWorld>();
        content::RegisterBulletContent();
        {
            engine::BuildScope scope;
            auto& pool = engine::GameObject::Create("Pool").AddComponent<game::Pooler>();
            pool.pools = content::BulletPoolEntries(nullptr);
            _pool = &pool;
        }
        for (int i = 0; i < kTargets; ++i) {
            game::StandInTargetDef def;
            def.name = "Target";
            def.position = Vector3{0.0f, 0.0f, 10.0f + 2.0f * static_cast<float>(i)};
            def.health = 1e30f;
            auto& zone = game::StandInEnemyHitZone::Create(def);
            zone.logHits = false;
            _zones.emplace_back(zone);
        }
        engine::GameObjectDef wallDef;
        wallDef.name = "Wall";
        wallDef.localPosition = Vector3{0.0f, 0.0f, 60.0f};
        engine::GameObject::Create(wallDef).AddComponent<engine::BoxCollider>().SetSize(Vector3{6.0f, 6.0f, 1.0f});
        _engine->Step();  // settles pending starts and the first physics sync
    }
    ~ShotWorld() {
        _engine.reset();
        engine::Log::SetStderrEnabled(true);
    }

    game::PooledBullet* Launch() {
        auto* bullet = game::PooledBullet::SpawnFrom(*_pool, content::kPlainBulletTemplate, Vector3::Zero(),
                                                     engine::Quaternion::Identity());
        if (bullet == nullptr) return nullptr;
        bullet->Init(_pool.Get(), nullptr);
        bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), 100.0f);
        return bullet;
    }
    void ClearRecords() {
        for (auto& zone : _zones)
            if (zone) zone->ClearRecord();
    }
    engine::Engine& engine() { return *_engine; }

private:
    std::unique_ptr<engine::Engine> _engine;
    engine::Ref<game::Pooler> _pool;
    std::vector<engine::Ref<game::StandInEnemyHitZone>> _zones;
};

void BM_ShotLaunchOnly(benchmark::State& state) {
    ShotWorld world;
    for (auto _ : state) {
        game::PooledBullet* bullet = world.Launch();
        benchmark::DoNotOptimize(bullet->PendingHits().size());
        bullet->DespawnSelf();
    }
}
BENCHMARK(BM_ShotLaunchOnly);

void BM_ShotWhole(benchmark::State& state) {
    ShotWorld world;
    for (auto _ : state) {
        game::PooledBullet* bullet = world.Launch();
        const engine::Ref<game::PooledBullet> handle(bullet);
        int frames = 0;
        while (handle && handle->gameObject().activeSelf() && frames < 100) {
            world.engine().Step();
            ++frames;
        }
        if (frames != kFlightFrames) state.SkipWithError("the shot did not take the expected frames");
        state.PauseTiming();
        world.ClearRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShotWhole)->Unit(benchmark::kMicrosecond);

void BM_EngineFramesWithoutShot(benchmark::State& state) {
    ShotWorld world;
    for (auto _ : state) world.engine().Step(kFlightFrames);
}
BENCHMARK(BM_EngineFramesWithoutShot)->Unit(benchmark::kMicrosecond);

void BM_RawRaycastAll(benchmark::State& state) {
    ShotWorld world;
    std::vector<engine::RaycastHit> hits;
    for (auto _ : state) {
        engine::Physics::RaycastAll(engine::Ray(Vector3::Zero(), Vector3::Forward()), hits, 300.0f,
                                    content::BulletRaycastMask(), engine::QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hits.size());
    }
    if (hits.size() != kTargets + 1) state.SkipWithError("the cast should meet 20 zones and the wall");
}
BENCHMARK(BM_RawRaycastAll);

// The queries one whole shot makes: the launch cast and one alert overlap (8 m) per struck zone.
void BM_RawQueriesOfOneShot(benchmark::State& state) {
    ShotWorld world;
    std::vector<engine::RaycastHit> hits;
    std::vector<engine::Ref<engine::Collider>> nearby;
    engine::PhysicsWorld& physics = *engine::PhysicsWorld::Current();
    const engine::LayerMask enemies = content::BulletEnemyMask();
    for (auto _ : state) {
        physics.RaycastAll(engine::Ray(Vector3::Zero(), Vector3::Forward()), hits, 300.0f, content::BulletRaycastMask(),
                           engine::QueryTriggerInteraction::Ignore);
        for (int i = 0; i < kTargets; ++i)
            physics.OverlapSphere(hits[static_cast<std::size_t>(i)].point, 8.0f, nearby, enemies,
                                  engine::QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(nearby.size());
    }
}
BENCHMARK(BM_RawQueriesOfOneShot)->Unit(benchmark::kMicrosecond);

}  // namespace
