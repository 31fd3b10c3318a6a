/*
 * Builds scenes in code for combat tests: an engine with physics and audio, a level with its HUD,
 * a jointed enemy, a rifle, a bullet pool and a floor. The constructor must run first, since it
 * creates the engine and registers the bullet template that the pool names. The level, enemy and
 * rifle builders return structs of plain pointers to the objects they made, so a test can reach
 * any part directly. Those pointers are not owning and must not be used after the destructor has
 * torn the engine down. Time moves only when a test steps it, at 60 frames per second.
 */
#include "game/enemy/damage/CombatFixture.h"

#include <cmath>

#include "content/level/LevelKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/enemy/EnemyAudioController.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/EnemyBodyFader.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/enemy/damage/TacEnemyRagdollController.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/health/WeaponHealthSystem.h"
#include "game/services/AudioTestKit.h"
#include "game/services/GameplayUIPanels.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

namespace {

// One body part of the test enemy: its hit zone, its rigid body and the joint that holds it. The
// parent is a row index into kSegments, so LeftForearm with parent 3 hangs from LeftUpperArm;
// moving a row means renumbering the parents that point at it. The same index addresses the bodies
// and zones arrays in EnemyParts.
struct Segment {
    EnemyBodyPart part;
    Vector3 position;  // local to the root, metres
    float radius;
    int parent;  // the segment it hangs from, -1 for the hips
};

// A standing body 1.8 m tall facing +Z.
constexpr Segment kSegments[kPartCount] = {
    {EnemyBodyPart::Head, {0.0f, 1.65f, 0.0f}, 0.12f, 1},
    {EnemyBodyPart::Chest, {0.0f, 1.3f, 0.0f}, 0.18f, 2},
    {EnemyBodyPart::Hips, {0.0f, 0.95f, 0.0f}, 0.15f, -1},
    {EnemyBodyPart::LeftUpperArm, {-0.3f, 1.3f, 0.0f}, 0.07f, 1},
    {EnemyBodyPart::LeftForearm, {-0.3f, 1.0f, 0.0f}, 0.06f, 3},
    {EnemyBodyPart::RightUpperArm, {0.3f, 1.3f, 0.0f}, 0.07f, 1},
    {EnemyBodyPart::RightForearm, {0.3f, 1.0f, 0.0f}, 0.06f, 5},
    {EnemyBodyPart::LeftUpperLeg, {-0.1f, 0.65f, 0.0f}, 0.08f, 2},
    {EnemyBodyPart::LeftLowerLeg, {-0.1f, 0.25f, 0.0f}, 0.07f, 7},
    {EnemyBodyPart::RightUpperLeg, {0.1f, 0.65f, 0.0f}, 0.08f, 2},
    {EnemyBodyPart::RightLowerLeg, {0.1f, 0.25f, 0.0f}, 0.07f, 9},
};

}  // namespace

// The order matters: the engine exists before its physics subsystem is added and before the test
// audio is installed into it.
CombatFixture::CombatFixture() {
    engine::Log::SetStderrEnabled(false);
    engineInstance = std::make_unique<engine::Engine>(engine::EngineSettings{});
    world = &engineInstance->AddSubsystem<engine::PhysicsWorld>();
    InstallTestAudio(*engineInstance);
    content::EnsureAudioService(TestAudioClips());
    // The template is a recipe that runs for an instance's root object, so every bullet gets its
    // own collider and its own link to it.
    engine::Templates::Register({kTestBulletTemplate, true, [](GameObject& root) {
                                     root.SetLayer(engine::Layers::Bullet);
                                     auto& sphere = root.AddComponent<engine::SphereCollider>();
                                     sphere.SetRadius(0.05f);
                                     sphere.SetIsTrigger(true);
                                     auto& bullet = root.AddComponent<TacEnemyBullet>();
                                     bullet.hitCollider = &sphere;
                                     // Shifting 1 to the bullet layer's bit and inverting sets
                                     // every bit but that one, so the mask holds all layers except
                                     // the bullets' own.
                                     bullet.hitMask = engine::LayerMask(~(1u << engine::Layers::Bullet));
                                 }});
}

CombatFixture::~CombatFixture() {
    // The engine goes before stderr is switched back on, so anything logged while the scene is
    // torn down stays quiet too.
    engineInstance.reset();
    engine::Log::SetStderrEnabled(true);
}

// Rounds to the nearest frame, because a float product such as 5.9999 would lose a frame if it
// were cut off. A time under half a frame, about 0.008 s, steps no frame at all.
void CombatFixture::StepSeconds(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    engineInstance->Step(frames);
}

// Assembles the shared level core for the given level of mission 1 and copies out the widgets that
// combat tests look at.
LevelParts CombatFixture::BuildLevel(int level) {
    // Mission and level are chosen before anything is built, so code that runs during the build
    // already reads the requested level.
    DataSaver::SetCurrentMission(1);
    DataSaver::SetCurrentMissionLevel(level);
    LevelParts s;
    engine::BuildScope scope;
    const content::LevelCore core = content::BuildLevelCore();
    s.audio = core.audio;
    s.handler = core.handler;
    s.levels = core.levels;
    s.hud = core.display;
    s.panels = core.panels;
    s.injuryText = s.hud->injuryText.Get();
    s.bodyPartText = s.hud->hitBodyPartText.Get();
    s.damageText = s.hud->damageEnemyText.Get();
    s.healthText = s.hud->healthPercentageText.Get();
    s.healthGroup = s.hud->healthGameobject.Get();
    s.healthBar = s.hud->healthBarImage.Get();
    s.hitFlash = s.hud->HitEffectImage.Get();
    s.failPanel = s.panels->MissionFailedPanel.Get();

    // One layout, so the level handler finds something to play.
    GameObject& layout = GameObject::Create(engine::GameObjectDef{.name = "Layout", .active = false});
    // The three lists grow together by one entry, which keeps the layout, its config and its rifle
    // spot at the same index. The config entry is null.
    s.levels->allLevels.emplace_back(layout);
    s.levels->allLevelsConfig.push_back(nullptr);
    s.levels->allLvlsPlayerSpawnLocation.emplace_back(
        GameObject::Create(engine::GameObjectDef{.name = "Rifle Spot"}).transform());
    return s;
}

// Builds the enemy from the root outwards: controller and health, model, bones, joints, then the
// ragdoll, the fader and the weapon that work on them. The def's flags leave out the controller,
// the ragdoll config or the weapon, so a test can see how the remaining parts behave alone.
EnemyParts CombatFixture::BuildEnemy(const EnemyDef& def) {
    EnemyParts e;
    engine::BuildScope scope;
    GameObject& root = GameObject::Create(engine::GameObjectDef{.name = def.name, .localPosition = def.position});
    e.root = &root;
    if (def.withController) {
        root.AddComponent<EnemyAudioController>();
        e.enemy = &root.AddComponent<TacEnemy>();
        // Each enemy gets fresh configs with default values, so a test can change one enemy's
        // settings without touching another's.
        e.enemy->alertConfig = std::make_shared<TacEnemyAlertConfig>();
        e.enemy->coverConfig = std::make_shared<TacEnemyCoverConfig>();
        e.enemy->injuredConfig = std::make_shared<TacEnemyInjuredConfig>();
        e.enemy->patrolConfig = std::make_shared<TacEnemyPatrolConfig>();
        e.enemy->rollConfig = std::make_shared<TacEnemyRollConfig>();
    }
    e.health = &root.AddComponent<TacEnemyHealth>();
    e.health->healthConfig = def.healthConfig;

    // The model carries the animator, so the controller (which looks on the root) leaves animation alone.
    GameObject& model = GameObject::Create(engine::GameObjectDef{.name = "Model", .parent = &root.transform()});
    e.animator = &model.AddComponent<engine::Animator>();
    auto material = engine::Material::Create("Body", "Fade");
    material->SetFloat("_Fade", 1.0f);
    e.renderer = &model.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Capsule));
    // The same material fills both slots, so the renderer has more than one slot to fade while a
    // single _Fade value, starting at 1, describes them.
    e.renderer->SetSharedMaterials({material, material});

    // Bones are made in a pass of their own because a parent can come later in the table: the head
    // is row 0 and hangs from the chest in row 1.
    for (int i = 0; i < kPartCount; ++i) {
        const Segment& s = kSegments[i];
        // Bones are direct children of the root rather than of each other, which is why the
        // table's positions are root-local; only the joints link them into a body.
        GameObject& bone = GameObject::Create(engine::GameObjectDef{.name = std::string(engine::EnumName(s.part)),
                                                                    .parent = &root.transform(),
                                                                    .localPosition = s.position,
                                                                    .layer = engine::Layers::Enemy});
        bone.AddComponent<engine::SphereCollider>().SetRadius(s.radius);
        e.bodies[i] = &bone.AddComponent<engine::Rigidbody>();
        auto& zone = bone.AddComponent<TacEnemyHitbox>();
        zone.bodyPart = s.part;
        // Called once the bone has its collider and rigid body, and after the zone knows its body
        // part.
        zone.GetEssentials();
        e.zones[i] = &zone;
    }
    for (int i = 0; i < kPartCount; ++i) {
        // The hips are the root of the chain and get no joint, so eleven bones are held by ten
        // joints.
        if (kSegments[i].parent < 0) continue;
        auto& joint = e.bodies[i]->gameObject().AddComponent<engine::CharacterJoint>();
        joint.SetConnectedBody(e.bodies[static_cast<std::size_t>(kSegments[i].parent)]);
    }

    e.ragdoll = &root.AddComponent<TacEnemyRagdollController>();
    e.ragdoll->animator = e.animator;
    if (def.withRagdollConfig) e.ragdoll->ragdollConfig = std::make_shared<TacEnemyRagdollConfig>();
    e.ragdoll->deadLayerNameForEnemy = def.deadLayer;
    // Must follow both loops, when all bodies and joints are in place under the root.
    e.ragdoll->AutoGetAllRagdollParts();
    e.fader = &root.AddComponent<EnemyBodyFader>();
    e.fader->fadeDuration = def.fadeDuration;

    if (def.withWeapon) {
        // The muzzle is a child of the root, so def.muzzle is an offset in the enemy's frame and
        // the fire point turns and moves with the enemy.
        GameObject& muzzle = GameObject::Create(
            engine::GameObjectDef{.name = "Muzzle", .parent = &root.transform(), .localPosition = def.muzzle});
        e.weapon = &root.AddComponent<TacEnemyWeapon>();
        e.weapon->firePoint = &muzzle.transform();
    }
    return e;
}

// Makes a rifle whose child rig carries the Player layer and tag together with the collider,
// controller and health, so whatever hits the box finds them on the same object.
RifleParts CombatFixture::BuildRifle(Vector3 position, float maxHealth, GameplayHandler* handler) {
    RifleParts r;
    engine::BuildScope scope;
    r.root = &GameObject::Create(engine::GameObjectDef{.name = "Rifle", .localPosition = position});
    GameObject& rig = GameObject::Create(engine::GameObjectDef{
        .name = "Rig", .parent = &r.root->transform(), .layer = engine::Layers::Player, .tag = "Player"});
    r.controller = &rig.AddComponent<SniperController>();
    auto& box = rig.AddComponent<engine::BoxCollider>();
    // The box reaches 0.3 m from its centre along each axis, which is the target size a shot has
    // to meet.
    box.SetSize({0.6f, 0.6f, 0.6f});
    r.collider = &box;
    r.health = &rig.AddComponent<WeaponHealthSystem>();
    r.health->maxHealth = maxHealth;
    // The links between controller, health and level handler are set by hand here, as no scene or
    // prefab supplies them.
    r.controller->weaponHealthSystem = r.health;
    r.controller->gameplayHandler = handler;
    return r;
}

// The pool refers to its bullets by template name, so it depends on the registration made in the
// constructor. Size and template are set while the build scope is still open.
TacEnemyBulletPool& CombatFixture::BuildPool(int size) {
    engine::BuildScope scope;
    auto& pool = GameObject::Create("Enemy Bullet Pool").AddComponent<TacEnemyBulletPool>();
    pool.bulletPrefab = kTestBulletTemplate;
    pool.initialPoolSize = size;
    return pool;
}

// The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and it spans 20 m each
// way from the origin. An enemy built at height 0 has its lowest zones, the lower legs, ending at
// 0.25 - 0.07 = 0.18 m, clear of the floor.
void CombatFixture::BuildGround() {
    GameObject& ground =
        GameObject::Create(engine::GameObjectDef{.name = "Ground", .localPosition = {0.0f, -0.5f, 0.0f}});
    ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
}

}  // namespace game::testing
