#pragma once
// A fresh Engine per test with physics and navigation over a flat floor (30 m x 30 m, top at y = 0, centred on
// the origin) and a small island beyond a gap (x 20..26, z -3..3) that no path reaches; a memory-only
// preference store made current; stderr quiet and the log captured. Enemies are built by hand: an animator
// declaring the enemy's parameters and three layers, a navigation agent that leaves turning to the states, a
// capsule on the Enemy layer, optional hit-zone spheres, and the controller with the fixture's shared configs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/enemy/TacEnemyConfigs.h"

namespace engine {
class Animator;
class AnimatorController;
class NavMeshAgent;
class NavigationSystem;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace game {

class GameplayHandler;
class GameplayLevelHandler;
class GameplayUIPanels;
class TacCoverPoint;
class TacEnemy;
class TacPatrolPoint;

namespace enemy_tests {

struct EnemyDef {
    std::string name = "Enemy";
    engine::Vector3 position = engine::Vector3::Zero();
    float yawDegrees = 0.0f;  // 0 faces +Z
    bool withAgent = true;
    bool withAnimator = true;
    int hitZones = 0;  // extra sphere colliders on the Enemy layer, children of the root
    // Spawn options; unset leaves the enemy as if placed in the scene by hand.
    bool spawned = false;
    bool alertedOnSpawn = false;
    bool startPaused = false;
    bool moveToPointOnSpawn = false;
    bool withCovers = true;  // receives the fixture's cover points
    bool withPatrol = true;  // receives the fixture's patrol points
};

// The calls a test weapon received, and how long its bursts keep it busy.
struct FakeWeapon {
    int bursts = 0;
    int stops = 0;
    float busyUntil = -1.0f;  // game time
    float burstSeconds = 1.0f;
};

class EnemyWorld : public ::testing::Test {
protected:
    EnemyWorld();
    ~EnemyWorld() override;

    // Builds the enemy; its Awake and OnEnable run before this returns, its Start at the next frame.
    TacEnemy& MakeEnemy(const EnemyDef& def = {});
    TacCoverPoint& AddCover(engine::Vector3 position);
    TacPatrolPoint& AddPatrolPoint(engine::Vector3 position);
    // The level's handlers: global level `level` of mission 1, a panels stand-in with a fail panel.
    GameplayHandler& MakeLevel(int level = 2);
    // A weapon link on `enemy` recording into `weapon` (kept by the test).
    void ArmWith(TacEnemy& enemy, FakeWeapon& weapon);

    void Step(int frames = 1) { engine->Step(frames); }
    void StepSeconds(float seconds);
    // Steps until `done` or `seconds` of game time pass; returns whether `done` came true.
    template <class Done>
    bool StepUntil(Done done, float seconds = 20.0f) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }

    // Names of the state the enemy runs ("Idle", "Patrol", "Alert", "TakeCover", "Combat", "InjuredRecover",
    // "MoveToPoint"; "None" before the first).
    static std::string StateName(const TacEnemy& enemy);
    static bool AnimBool(const TacEnemy& enemy, const char* name);
    std::size_t LogCount(std::string_view fragment) const;

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsWorld* physics = nullptr;
    engine::NavigationSystem* navigation = nullptr;

    // Shared by every enemy the test makes; change them before MakeEnemy.
    std::shared_ptr<TacEnemyAlertConfig> alert = std::make_shared<TacEnemyAlertConfig>();
    std::shared_ptr<TacEnemyCoverConfig> cover = std::make_shared<TacEnemyCoverConfig>();
    std::shared_ptr<TacEnemyInjuredConfig> injured = std::make_shared<TacEnemyInjuredConfig>();
    std::shared_ptr<TacEnemyPatrolConfig> patrol = std::make_shared<TacEnemyPatrolConfig>();
    std::shared_ptr<TacEnemyRollConfig> roll = std::make_shared<TacEnemyRollConfig>();
    std::shared_ptr<const engine::AnimatorController> controller;
    std::vector<TacCoverPoint*> covers;
    std::vector<TacPatrolPoint*> route;
    engine::Transform* player = nullptr;  // the target every enemy gets, at (0, 1.5, 14)
    GameplayUIPanels* panels = nullptr;
    GameplayLevelHandler* levels = nullptr;
};

}  // namespace enemy_tests
}  // namespace game
