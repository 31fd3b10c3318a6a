/*
 * Builds a small world in code for the enemy tests: an engine with physics and navigation, two
 * baked pieces of ground, and enemies put together from configs that they share with the fixture.
 * Cover and patrol points have to be added before the enemy that should use them, because an enemy
 * takes over the lists as they are when it is made. Tests then step the engine and read the
 * outcome through the state name, the animator's flags and the captured log.
 */
#include "game/enemy/EnemyWorld.h"

#include <cmath>

#include "content/level/LevelKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyMoveToPointState.h"
#include "game/enemy/TacPatrolPoint.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"

namespace game::enemy_tests {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

namespace {

// The controller has no transitions: each layer holds a single state, and the parameters exist so
// that they can be set and read back by name.
std::shared_ptr<const engine::AnimatorController> EnemyController() {
    engine::AnimatorControllerDesc desc;
    desc.name = "Test Enemy";
    for (const char* name : {"IsIdle", "IsPatrolling", "IsAlert", "IsMovingToCover", "IsInCover", "IsRunningRoll",
                             "IsInjuredLimp", "IsAiming"})
        desc.parameters.push_back({name, engine::AnimatorParameterType::Bool, 0.0f});
    for (const char* name : {"StandUp", "KnockDown_Forward", "KnockDown_Backward", "KnockDown_Left", "KnockDown_Right",
                             "BodyHit", "Shoot"})
        desc.parameters.push_back({name, engine::AnimatorParameterType::Trigger, 0.0f});
    // Layer 0 the body, layer 1 the aiming upper body, layer 2 the hit reaction: one state each.
    for (const char* name : {"Base", "Aim", "Hit"}) {
        engine::AnimatorLayerDesc layer;
        layer.name = name;
        // Read before the layer is pushed, so only the first pass finds the list empty: Base gets
        // weight 1, Aim and Hit start at 0.
        layer.weight = desc.layers.empty() ? 1.0f : 0.0f;
        engine::AnimatorStateDesc state;
        state.name = name;
        layer.states.push_back(state);
        desc.layers.push_back(layer);
    }
    return engine::AnimatorController::Build(desc, "test enemy controller");
}

void AddGround(const char* name, Vector3 center, Vector3 size) {
    GameObject& ground = GameObject::Create(GameObjectDef{.name = name, .localPosition = center});
    auto& source = ground.AddComponent<engine::NavMeshSource>();
    source.size = size;
}

}  // namespace

EnemyWorld::EnemyWorld() {
    engine::Log::SetStderrEnabled(false);
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{.seed = 7});
    physics = &engine->AddSubsystem<engine::PhysicsWorld>();
    navigation = &engine->AddSubsystem<engine::NavigationSystem>();
    controller = EnemyController();
    // With a centre at -0.5 and a height of 1, both tops lie at y = 0. The floor ends at x = 15
    // and the island begins at x = 20, which leaves a 5 m gap with no ground to walk on. Both must
    // exist before the bake below, which works from what is loaded at that moment.
    AddGround("Floor", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    AddGround("Island", {23.0f, -0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    navigation->BakeLoadedScenes();
    player = &GameObject::Create(GameObjectDef{.name = "Rifle Spot", .localPosition = {0.0f, 1.5f, 14.0f}}).transform();
}

EnemyWorld::~EnemyWorld() {
    // The engine goes first, so that anything logged during its teardown is still kept off stderr.
    engine.reset();
    engine::Log::SetStderrEnabled(true);
}

void EnemyWorld::StepSeconds(float seconds) {
    // Time is counted in steps of 1/60 s. Rounding rather than truncating keeps a product such as
    // 35.9999 from losing a step; anything under half a step, such as 0.008 s, gives no step at
    // all.
    engine->Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

TacEnemy& EnemyWorld::MakeEnemy(const EnemyDef& def) {
    TacEnemy* enemy = nullptr;
    {
        // Built as a template is: the fields are set before anything awakens.
        engine::BuildScope scope;
        GameObject& root = GameObject::Create(GameObjectDef{
            .name = def.name,
            .localPosition = def.position,
            .localRotation = engine::Quaternion::Euler(0.0f, def.yawDegrees, 0.0f),
            .layer = engine::Layers::Enemy,
        });
        if (def.withAnimator) root.AddComponent<engine::Animator>(controller);
        if (def.withAgent) {
            auto& agent = root.AddComponent<engine::NavMeshAgent>();
            agent.updateRotation = false;  // the states turn the enemy themselves
            agent.acceleration = 40.0f;
        }
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0.0f, 1.0f, 0.0f});
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        for (int i = 0; i < def.hitZones; ++i) {
            // Zones sit 0.14 m apart from 0.2 m upwards, so twelve of them reach 1.74 m. They
            // share the enemy's layer, so a search on that layer meets many colliders for one
            // enemy.
            GameObject& zone = GameObject::Create(GameObjectDef{.name = "Zone " + std::to_string(i),
                                                                .parent = &root.transform(),
                                                                .localPosition = {0.0f, 0.2f + 0.14f * i, 0.0f},
                                                                .layer = engine::Layers::Enemy});
            zone.AddComponent<engine::SphereCollider>().SetRadius(0.08f);
        }
        enemy = &root.AddComponent<TacEnemy>();
        // The configs are shared, not copied: a change made through the pointer reaches every
        // enemy holding it, while giving the fixture a new config affects only enemies made
        // afterwards.
        enemy->alertConfig = alert;
        enemy->coverConfig = cover;
        enemy->injuredConfig = injured;
        enemy->patrolConfig = patrol;
        enemy->rollConfig = roll;
        enemy->playerTarget = player;
        if (def.withCovers)
            for (TacCoverPoint* point : covers) enemy->coverPoints.emplace_back(point);
        if (def.withPatrol)
            for (TacPatrolPoint* point : route) enemy->patrolPoints.emplace_back(point);
    }
    // This waits until the build scope has closed, so the enemy has awakened with its configs and
    // points before its spawn state is set.
    if (def.spawned) enemy->InitializeSpawnState(def.alertedOnSpawn, def.startPaused, def.moveToPointOnSpawn);
    return *enemy;
}

TacCoverPoint& EnemyWorld::AddCover(Vector3 position) {
    GameObject& object =
        GameObject::Create(GameObjectDef{.name = "Cover " + std::to_string(covers.size()), .localPosition = position});
    TacCoverPoint& point = object.AddComponent<TacCoverPoint>();
    covers.push_back(&point);
    return point;
}

TacPatrolPoint& EnemyWorld::AddPatrolPoint(Vector3 position) {
    GameObject& object =
        GameObject::Create(GameObjectDef{.name = "Patrol " + std::to_string(route.size()), .localPosition = position});
    TacPatrolPoint& point = object.AddComponent<TacPatrolPoint>();
    route.push_back(&point);
    return point;
}

GameplayHandler& EnemyWorld::MakeLevel(int level) {
    DataSaver::SetCurrentMission(1);
    DataSaver::SetCurrentMissionLevel(level);
    // The scope lasts until the function returns, so the level awakens as a whole, after the
    // mission and level above have been stored.
    engine::BuildScope scope;
    const content::LevelCore core = content::BuildLevelCore();
    levels = core.levels;
    panels = core.panels;
    return *core.handler;
}

// The link holds the weapon by reference, so the weapon must outlive every use the enemy makes of
// it. A burst begun at 2.0 s with a length of 0.5 s counts as firing until just before 2.5 s;
// stopping moves the end to -1, which is already past.
void EnemyWorld::ArmWith(TacEnemy& enemy, FakeWeapon& weapon) {
    TacEnemyWeaponLink link;
    link.startBurstAt = [&weapon](engine::Transform&) {
        ++weapon.bursts;
        weapon.busyUntil = engine::Time::time() + weapon.burstSeconds;
    };
    link.stopFiring = [&weapon] {
        ++weapon.stops;
        weapon.busyUntil = -1.0f;
    };
    link.isFiring = [&weapon] { return engine::Time::time() < weapon.busyUntil; };
    enemy.SetWeapon(engine::OwnerRef(&enemy), std::move(link));
}

std::string EnemyWorld::StateName(const TacEnemy& enemy) {
    const ITacEnemyState* state = enemy.StateMachine().CurrentState();
    // Tested first, so that an enemy without a current state cannot match a getter that returns
    // null.
    if (state == nullptr) return "None";
    if (state == enemy.GetIdleState()) return "Idle";
    if (state == enemy.GetPatrolState()) return "Patrol";
    if (state == enemy.GetAlertState()) return "Alert";
    if (state == enemy.GetTakeCoverState()) return "TakeCover";
    if (state == enemy.GetCombatState()) return "Combat";
    if (state == enemy.GetInjuredRecoverState()) return "InjuredRecover";
    if (state == static_cast<const ITacEnemyState*>(enemy.GetMoveToPointState())) return "MoveToPoint";
    return "Unknown";
}

// False also means that there is no animator, so a false result alone does not show that the flag
// was cleared.
bool EnemyWorld::AnimBool(const TacEnemy& enemy, const char* name) {
    const engine::Animator* animator = enemy.EnemyAnimator();
    return animator != nullptr && animator->GetBool(name);
}

// Counts records, not occurrences: a record containing the fragment twice adds one. An empty
// fragment matches every record.
std::size_t EnemyWorld::LogCount(std::string_view fragment) const {
    std::size_t count = 0;
    for (const engine::LogRecord& record : log.Records())
        if (record.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace game::enemy_tests
