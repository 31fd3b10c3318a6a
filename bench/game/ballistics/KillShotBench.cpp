// The kill shot's costs, each beside what it adds to:
//   KillShot/LevelOneFrame/{0,1}   - one headless frame of level 1 in play, without (0) and during (1) a bullet
//                                    ride: a camera bullet flying at a time scale of 0.05, its camera following;
//   KillShot/Blast50 and Overlap50 - one blast among 50 enemy hit zones in range (damage with fall-off to each),
//                                    and the bare sphere overlap it makes;
//   KillShot/ImpactFrame/{0,1}     - one frame of level 1 without (0) and with (1) impacts at 1,000 a second
//                                    (16 or 17 a frame, each an effect and a decal); the label says whether the
//                                    pool's return list grew after warm-up (it must not).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/host/GameHost.h"
#include "content/bullets/BulletContent.h"
#include "content/level/LevelContent.h"
#include "content/props/PropTemplates.h"
#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/blast/BlastableObject.h"
#include "game/cinematic/CinematicBulletCams.h"
#include "game/impact/ImpactEffectLibrary.h"
#include "game/impact/ImpactSpawner.h"
#include "game/level/GameplayHandler.h"
#include "game/state/DataSaver.h"

namespace {

using engine::Vector3;

struct Quiet {
    Quiet() { engine::Log::SetStderrEnabled(false); }
    ~Quiet() { engine::Log::SetStderrEnabled(true); }
};

// Level 1 as the programs assemble it, in play with its first enemies standing.
struct LevelOne {
    LevelOne() : game({.memoryStore = true}), engine(game.engine()) {
        game::DataSaver::SetCurrentMission(1);
        game::DataSaver::SetCurrentMissionLevel(1);
        engine::SceneManager::LoadScene(content::LevelStartScene());
        for (int frame = 0; frame < 600 && !ready(); ++frame) engine.Step();
    }
    bool ready() const {
        const game::GameplayHandler* handler = game::GameplayHandler::Current();
        return handler != nullptr && handler->SpawnedRifle() != nullptr && game::Pooler::Instance;
    }
    host::GameHost game;
    engine::Engine& engine;
};

// Starts a slow ride on a camera bullet fired from high above the road into the distance.
engine::Ref<game::CinematicBulletCams> StartRide(game::Pooler& pool) {
    const Vector3 from{0.0f, 30.0f, 0.0f};
    game::PooledBullet* bullet =
        game::PooledBullet::SpawnFrom(pool, content::kBulletCameraTemplates[1], from, engine::Quaternion::Identity());
    if (bullet == nullptr) return {};
    auto* cams = bullet->GetComponent<game::CinematicBulletCams>();
    cams->maxSequenceSecondsRealtime = 1e9f;
    cams->phases = {game::CamPhase{.name = "Slow", .overrideTimeScale = true, .timeScale = 0.05f}};
    bullet->SetMaxLife(1e6f);
    bullet->Init(&pool, nullptr);
    bullet->LaunchPiercing(from, Vector3::Forward(), 100.0f, 1e5f);
    cams->ResetSequence();
    cams->StartSequence(nullptr, from, from + Vector3::Forward() * 1e5f, nullptr);
    return engine::Ref<game::CinematicBulletCams>(cams);
}

void LevelOneFrame(benchmark::State& state) {
    Quiet quiet;
    LevelOne level;
    if (!level.ready()) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    engine::Ref<game::CinematicBulletCams> ride;
    for (auto _ : state) {
        if (state.range(0) == 1 && !(ride && ride->active())) {
            state.PauseTiming();
            ride = StartRide(*game::Pooler::Instance);
            state.ResumeTiming();
        }
        level.engine.Step();
    }
    state.SetLabel(state.range(0) == 1 ? "riding" : "plain");
}
BENCHMARK(LevelOneFrame)->Name("KillShot/LevelOneFrame")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Fifty hit zones within 4 m of the centre and an explosive that may blast again and again.
class BlastWorld {
public:
    BlastWorld() {
        engine::Log::SetStderrEnabled(false);
        _engine = std::make_unique<engine::Engine>();
        _engine->AddSubsystem<engine::PhysicsWorld>();
        for (int i = 0; i < 50; ++i) {
            game::StandInTargetDef def;
            def.name = "Zone";
            def.position = Vector3{static_cast<float>(i % 10) * 0.6f - 2.7f, 0.0f, static_cast<float>(i / 10) * 0.6f};
            def.size = Vector3{0.3f, 0.3f, 0.3f};
            def.health = 1e30f;
            auto& zone = game::StandInEnemyHitZone::Create(def);
            zone.logHits = false;
            zones.emplace_back(zone);
        }
        {
            engine::BuildScope scope;
            engine::GameObjectDef def{
                .name = "Barrel", .localPosition = {0.0f, 0.0f, -2.0f}, .layer = engine::Layers::Blastable};
            engine::GameObject& object = engine::GameObject::Create(def);
            object.AddComponent<engine::BoxCollider>();
            blastable = &object.AddComponent<game::BlastableObject>();
            blastable->canBlastOnlyOnce = false;
            blastable->disableCollidersAfterBlast = false;
            blastable->enemyDamageMask = content::PropDamageMask();
        }
        hit.point = Vector3{0.0f, 0.0f, -1.5f};
        hit.normal = Vector3::Back();
        engine::Physics::SyncTransforms();
    }
    ~BlastWorld() {
        _engine.reset();
        engine::Log::SetStderrEnabled(true);
    }
    void ForgetHits() {
        for (auto& zone : zones)
            if (zone) zone->ClearRecord();
    }

    std::vector<engine::Ref<game::StandInEnemyHitZone>> zones;
    game::BlastableObject* blastable = nullptr;
    engine::RaycastHit hit;

private:
    std::unique_ptr<engine::Engine> _engine;
};

void Blast50(benchmark::State& state) {
    BlastWorld world;
    int sinceClear = 0;
    for (auto _ : state) {
        world.blastable->Blast(world.hit, nullptr);
        if (++sinceClear == 1000) {
            state.PauseTiming();
            world.ForgetHits();
            sinceClear = 0;
            state.ResumeTiming();
        }
    }
    std::size_t struck = 0;
    for (auto& zone : world.zones) struck += zone && !zone->hits().empty() ? 1 : 0;
    state.counters["zones struck"] = static_cast<double>(struck);
}
BENCHMARK(Blast50)->Name("KillShot/Blast50")->Unit(benchmark::kMicrosecond);

void Overlap50(benchmark::State& state) {
    BlastWorld world;
    for (auto _ : state) {
        auto found =
            engine::Physics::OverlapSphere(world.hit.point, world.blastable->blastRadius,
                                           world.blastable->enemyDamageMask, engine::QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(Overlap50)->Name("KillShot/Overlap50")->Unit(benchmark::kMicrosecond);

// One second of 1,000 impacts is 1,000 effects and 1,000 decals out at once: the benchmark gives its spawner a
// pool of its own that holds them (the level's pool, sized for play, would run dry and only warn). After each
// simulated second the pending returns are let run, untimed, and the next second starts from a full pool.
void ImpactFrame(benchmark::State& state) {
    Quiet quiet;
    LevelOne level;
    if (!level.ready()) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    constexpr int kPerSecond = 1000;
    constexpr int kFrames = 60;
    game::ImpactSpawner* spawner = nullptr;
    game::Pooler* pool = nullptr;
    // The scene keeps its own pool as the instance; this one only serves the benchmark's spawner.
    const engine::Ref<game::Pooler> scenePool = game::Pooler::Instance;
    game::Pooler::Instance = {};
    {
        engine::BuildScope scope;
        engine::GameObject& object = engine::GameObject::Create("Benchmark Impacts");
        pool = &object.AddComponent<game::Pooler>();
        pool->pools = {{"dust", "Impact Dust", kPerSecond + 50, {}},
                       {"holes", "Decal Bullet Hole", kPerSecond + 50, {}}};
        spawner = &object.AddComponent<game::ImpactSpawner>();
        spawner->pooler = engine::Ref<game::Pooler>(pool);
        auto library = std::make_shared<game::ImpactEffectLibrary>();
        library->entries = {{"Default", game::SurfaceType::Default, "Impact Dust", "Decal Bullet Hole", 8.0f, 1.0f}};
        spawner->library = library;
    }
    game::Pooler::Instance = scenePool;
    std::vector<engine::RaycastHit> hits;
    for (const Vector3 from : {Vector3{0, 20, 30}, Vector3{-3, 20, 50}, Vector3{4, 20, 70}}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(from, Vector3::Down(), hit, 50.0f)) hits.push_back(hit);
    }
    if (hits.empty()) {
        state.SkipWithError("nothing to strike");
        return;
    }
    const bool impacts = state.range(0) == 1;
    int frame = 0;
    int struck = 0;
    auto runReturns = [&] {
        for (int i = 0; i < 9 * 60; ++i) level.engine.Step();  // past the decals' 8 s: everything is back
        frame = 0;
        struck = 0;
    };
    runReturns();  // warm-up
    const std::size_t capacity = pool->PendingReturnCapacity();
    for (auto _ : state) {
        if (frame == kFrames) {
            state.PauseTiming();
            runReturns();
            state.ResumeTiming();
        }
        if (impacts) {
            // 1,000 over the second's 60 frames: 16 or 17 a frame.
            const int due = kPerSecond * (frame + 1) / kFrames;
            for (; struck < due; ++struck)
                spawner->SpawnImpact(hits[static_cast<std::size_t>(struck) % hits.size()], game::SurfaceType::Default);
        }
        level.engine.Step();
        ++frame;
    }
    const bool grew = pool->PendingReturnCapacity() != capacity;
    state.SetLabel(impacts ? (grew ? "impacts; the return list grew" : "impacts; no allocation after warm-up")
                           : "plain");
}
BENCHMARK(ImpactFrame)->Name("KillShot/ImpactFrame")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
