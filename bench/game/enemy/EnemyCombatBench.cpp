// Frame cost of enemies in combat, headless and without drawing: N riflemen built from the game's own enemy
// template (11 segments with hit zones, agent, animator, health, ragdoll, fader, weapon), each fighting from
// its own cover 40 m in front of the rifle spot, firing real pooled bullets at a "Player" box there (a wall
// behind it stops the misses, as the buildings around a rifle spot do). After a warm-up in which every enemy
// is alerted, runs to its cover and enters combat, one iteration is one whole frame. The parts of that frame are
// measured alone for the shares: the physics step, the agents, the animators, and one alarm search (a sphere overlap
// with the walk up to each neighbour's controller).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"

namespace {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

constexpr int kColumns = 20;
constexpr float kSpacing = 2.5f;  // m between neighbours: every enemy has several within the 6 m alarm radius

class CombatWorld {
public:
    CombatWorld(int count, bool armed) {
        engine::Log::SetStderrEnabled(false);
        _engine = std::make_unique<engine::Engine>();
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        physics = &_engine->AddSubsystem<engine::PhysicsWorld>();
        navigation = &_engine->AddSubsystem<engine::NavigationSystem>();
        animation = &engine::AnimationSubsystem::Of(*_engine);
        content::RegisterEnemyContent();

        GameObject& floor = GameObject::Create(GameObjectDef{.name = "Floor", .localPosition = {0, -0.5f, 20}});
        floor.AddComponent<engine::NavMeshSource>().size = {80, 1, 120};
        floor.AddComponent<engine::BoxCollider>().SetSize({80, 1, 120});
        navigation->BakeLoadedScenes();

        GameObject& rifle =
            GameObject::Create(GameObjectDef{.name = "Rifle", .localPosition = {0, 1.5f, -20}, .tag = "Player"});
        rifle.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        // The buildings around a rifle spot: what stops the shots that miss it.
        GameObject& backstop = GameObject::Create(GameObjectDef{.name = "Backstop", .localPosition = {0, 3, -22}});
        backstop.AddComponent<engine::BoxCollider>().SetSize({60, 10, 1});
        {
            engine::BuildScope scope;
            auto& pool = GameObject::Create("Enemy Bullets").AddComponent<game::TacEnemyBulletPool>();
            pool.bulletPrefab = std::string(content::kEnemyBulletTemplate);
            pool.initialPoolSize = count * 3;
        }

        for (int i = 0; i < count; ++i) {
            const Vector3 spot{(static_cast<float>(i % kColumns) - kColumns / 2.0f) * kSpacing, 0.0f,
                               20.0f + static_cast<float>(i / kColumns) * kSpacing};
            GameObject& coverObject = GameObject::Create(GameObjectDef{.name = "Cover", .localPosition = spot});
            auto& cover = coverObject.AddComponent<game::TacCoverPoint>();
            GameObject* root = engine::Instantiate(std::string(content::kEnemyTemplates[0].templateName),
                                                   spot + Vector3{0.3f, 0, 0.3f}, engine::Quaternion::Identity());
            game::TacEnemy* enemy = root != nullptr ? root->GetComponent<game::TacEnemy>() : nullptr;
            if (enemy == nullptr) continue;
            enemy->SetPlayerTarget(&rifle.transform());
            enemy->SetCoverPoints({engine::Ref<game::TacCoverPoint>(&cover)});
            enemy->InitializeSpawnState(true, false, false);
            if (!armed) enemy->SetWeapon({}, {});  // no bursts, so no bullets in the air
            enemies.emplace_back(enemy);
        }
        // Alert (2 s), the short run and the first phases.
        for (int frame = 0; frame < 6 * 60 && InCombat() < enemies.size(); ++frame) _engine->Step();
        _engine->Step(60);
    }
    ~CombatWorld() {
        _engine.reset();
        engine::Log::SetStderrEnabled(true);
    }

    std::size_t InCombat() const {
        std::size_t n = 0;
        for (const auto& enemy : enemies)
            if (enemy && enemy->StateMachine().CurrentState() == enemy->GetCombatState()) ++n;
        return n;
    }
    void Step() { _engine->Step(); }

    engine::PhysicsWorld* physics = nullptr;
    engine::NavigationSystem* navigation = nullptr;
    engine::AnimationSubsystem* animation = nullptr;
    std::vector<engine::Ref<game::TacEnemy>> enemies;

private:
    std::unique_ptr<engine::Engine> _engine;
};

void Report(benchmark::State& state, const CombatWorld& world) {
    state.counters["enemies"] = static_cast<double>(world.enemies.size());
    state.counters["inCombat"] = static_cast<double>(world.InCombat());
}

void BM_CombatFrame(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world.Step();
    Report(state, world);
}
BENCHMARK(BM_CombatFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same fight without weapons: what the controllers, agents, animators and physics cost without bullets.
void BM_CombatFrameUnarmed(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), false);
    for (auto _ : state) world.Step();
    Report(state, world);
}
BENCHMARK(BM_CombatFrameUnarmed)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CombatPhysicsStep(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world.physics->OnFixedStep(0.02f);
    Report(state, world);
}
BENCHMARK(BM_CombatPhysicsStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CombatAgents(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world.navigation->OnAdvance();
    Report(state, world);
}
BENCHMARK(BM_CombatAgents)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CombatAnimators(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world.animation->OnAdvance();
    Report(state, world);
}
BENCHMARK(BM_CombatAnimators)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// One bullet-sized sweep (0.05 m sphere, one frame's 0.92 m) over the fight, as each enemy bullet makes every
// frame: alone (nothing moved since the last query), and after one other transform moved, which makes the
// physics world re-check every collider and body for moved poses before it answers.
void BM_BulletSweep(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), false);
    const bool afterMove = state.range(1) != 0;
    GameObject& marker = GameObject::Create(GameObjectDef{.name = "Moved", .localPosition = {0, 50, 0}});
    const engine::Ray ray{Vector3{0, 1.4f, 18}, Vector3{0, 0, -1}};
    engine::RaycastHit hit;
    float y = 50.0f;
    for (auto _ : state) {
        if (afterMove) marker.transform().SetPosition({0, y += 0.001f, 0});
        benchmark::DoNotOptimize(world.physics->SphereCast(ray, 0.05f, hit, 0.92f));
    }
    Report(state, world);
}
BENCHMARK(BM_BulletSweep)->Args({50, 0})->Args({50, 1})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

// One enemy's neighbour search among the others (all alerted already, so nothing spreads further).
void BM_AlarmSearch(benchmark::State& state) {
    CombatWorld world(static_cast<int>(state.range(0)), true);
    game::TacEnemy* searcher = world.enemies.empty() ? nullptr : world.enemies[world.enemies.size() / 2].Get();
    for (auto _ : state)
        if (searcher != nullptr) searcher->SpreadAlertToNearbyEnemies();
    Report(state, world);
}
BENCHMARK(BM_AlarmSearch)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
