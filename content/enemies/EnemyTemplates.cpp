/*
 * Builds an enemy and its bullet from code, with an EnemyTypeData supplying the enemy's values.
 * The body comes from the table kSegments: its entries become bones with colliders, kinematic
 * rigidbodies and hitboxes, are then joined, and finally serve as the skeleton of one skinned
 * mesh. BuildEnemy runs these steps in that order and hands the same bones and bodies to the
 * renderer, the ragdoll controller, the bullet camera and the muzzle. The hitboxes share one
 * health component on the root. Table order matters, since parents, skin bones and the muzzle
 * height are looked up by index.
 */
#include "content/enemies/EnemyTemplates.h"

#include <memory>
#include <string>

#include "content/enemies/EnemyContentData.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ballistics/SurfaceTypeProvider.h"
#include "game/cinematic/EnemyActionCamTarget.h"
#include "game/encounter/EnemyRoot.h"
#include "game/encounter/TacEnemyReference.h"
#include "game/enemy/EnemyAudioController.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyMissionTuning.h"
#include "game/enemy/damage/EnemyBodyFader.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHealthConfig.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/enemy/damage/TacEnemyRagdollController.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"
#include "game/hud/indicators/IndicatorItem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;
using game::EnemyBodyPart;

enum class SegmentShape { Box, Sphere, Capsule };
enum class JointKind { None, Character, Hinge };

// One body segment: its bone (at the joint, relative to the parent bone), its shape below the bone, its mass
// and the joint to its parent. Proportions of a 1.8 m adult.
struct SegmentSpec {
    // Also the index into kEnemyBoneNames, so the enum and the name list have to stay in step.
    EnemyBodyPart part;
    int parent;    // index into kSegments, -1 for the root
    // Offsets add up along the parent chain. For the head, 0.95 + 0.11 + 0.5 puts the bone at 1.56
    // m; the sphere's centre is 0.12 higher and its radius 0.115, so the top is at 1.795 m. For a
    // leg, 0.95 - 0.09 - 0.44 puts the knee at 0.42 m, exactly the length of the lower leg, so it
    // ends at the ground.
    Vector3 bone;  // local position of the joint, m
    SegmentShape shape;
    Vector3 size;    // box: full size; sphere: x = radius; capsule: x = radius, y = full height (along Y)
    // A limb's centre is half its height down, so the capsule starts at the joint: an upper arm
    // 0.3 m long is centred at -0.15 and ends at -0.3, where the forearm's bone sits.
    Vector3 center;  // the shape's centre from the bone, m
    // The masses in the table add up to 59.5 kg before bodyMassScale; a scale of 2 makes that 119
    // kg.
    float mass;      // kg
    JointKind joint;
    Vector3 axis;          // the joint's main axis, bone space
    // What the pair means depends on `joint`. Elbows and knees share the X axis but bend opposite
    // ways, which is why elbows run from -135 to 0 and knees from 0 to 135.
    float limitA, limitB;  // character: swing, twist (degrees); hinge: min, max (degrees)
};

// Parents come before their children. Per segment: part, parent, bone, shape, size, centre; then mass, joint,
// axis and limits.
// clang-format off
constexpr SegmentSpec kSegments[] = {
    {EnemyBodyPart::Hips, -1, {0.0f, 0.95f, 0.0f}, SegmentShape::Box, {0.34f, 0.22f, 0.2f}, {0, 0, 0},
     10.0f, JointKind::None, {0, 1, 0}, 0.0f, 0.0f},
    {EnemyBodyPart::Chest, 0, {0.0f, 0.11f, 0.0f}, SegmentShape::Box, {0.38f, 0.44f, 0.22f}, {0, 0.22f, 0},
     16.0f, JointKind::Character, {0, 1, 0}, 25.0f, 15.0f},
    {EnemyBodyPart::Head, 1, {0.0f, 0.5f, 0.0f}, SegmentShape::Sphere, {0.115f, 0, 0}, {0, 0.12f, 0},
     4.5f, JointKind::Character, {0, 1, 0}, 35.0f, 40.0f},
    {EnemyBodyPart::LeftUpperArm, 1, {-0.24f, 0.4f, 0.0f}, SegmentShape::Capsule, {0.055f, 0.3f, 0}, {0, -0.15f, 0},
     2.0f, JointKind::Character, {0, -1, 0}, 70.0f, 30.0f},
    {EnemyBodyPart::LeftForearm, 3, {0.0f, -0.3f, 0.0f}, SegmentShape::Capsule, {0.045f, 0.28f, 0}, {0, -0.14f, 0},
     1.5f, JointKind::Hinge, {1, 0, 0}, -135.0f, 0.0f},
    {EnemyBodyPart::RightUpperArm, 1, {0.24f, 0.4f, 0.0f}, SegmentShape::Capsule, {0.055f, 0.3f, 0}, {0, -0.15f, 0},
     2.0f, JointKind::Character, {0, -1, 0}, 70.0f, 30.0f},
    {EnemyBodyPart::RightForearm, 5, {0.0f, -0.3f, 0.0f}, SegmentShape::Capsule, {0.045f, 0.28f, 0}, {0, -0.14f, 0},
     1.5f, JointKind::Hinge, {1, 0, 0}, -135.0f, 0.0f},
    {EnemyBodyPart::LeftUpperLeg, 0, {-0.1f, -0.09f, 0.0f}, SegmentShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.22f, 0},
     7.0f, JointKind::Character, {0, -1, 0}, 50.0f, 15.0f},
    {EnemyBodyPart::LeftLowerLeg, 7, {0.0f, -0.44f, 0.0f}, SegmentShape::Capsule, {0.06f, 0.42f, 0}, {0, -0.21f, 0},
     4.0f, JointKind::Hinge, {1, 0, 0}, 0.0f, 135.0f},
    {EnemyBodyPart::RightUpperLeg, 0, {0.1f, -0.09f, 0.0f}, SegmentShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.22f, 0},
     7.0f, JointKind::Character, {0, -1, 0}, 50.0f, 15.0f},
    {EnemyBodyPart::RightLowerLeg, 9, {0.0f, -0.44f, 0.0f}, SegmentShape::Capsule, {0.06f, 0.42f, 0}, {0, -0.21f, 0},
     4.0f, JointKind::Hinge, {1, 0, 0}, 0.0f, 135.0f},
};
// clang-format on
constexpr int kSegmentCount = static_cast<int>(std::size(kSegments));

// `surface` names the generated art material a skinned body's part is matched by (empty: none).
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color, std::string surface = {}) {
    auto material = engine::Material::Create(name, "Standard");
    material->SetColor("_Color", color);
    material->texture = std::move(surface);
    return material;
}

// A mesh piece under `parent`: a primitive scaled to `scale` at `position` (parent space), no collider.
engine::MeshRenderer& Piece(const std::string& name, engine::Transform& parent, engine::MeshKind mesh, Vector3 position,
                            Vector3 scale, std::shared_ptr<engine::Material> material, int layer) {
    GameObject& object = GameObject::Create(
        GameObjectDef{.name = name, .parent = &parent, .localPosition = position, .localScale = scale, .layer = layer});
    return object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(mesh), std::move(material));
}

template <class Config>
std::shared_ptr<Config> LoadConfig(const std::string& path) {
    // An empty path means the type goes without this config and the caller gets null; the boss
    // test in BuildEnemy allows for that.
    return path.empty() ? nullptr : engine::Assets::Load<Config>(path);
}

// What the later passes need of a segment: the bone to hang things on and the body to join. The
// pointers own nothing.
struct BuiltSegment {
    GameObject* bone = nullptr;
    engine::Rigidbody* body = nullptr;
};

// Creates the bone under its parent's bone and puts collider, rigidbody and hitbox on that same
// object, so whatever strikes the collider finds the hitbox beside it. The joint is left to Join,
// which needs both bodies.
BuiltSegment BuildSegment(const SegmentSpec& spec, engine::Transform& parent, const EnemyTypeData& type,
                          game::TacEnemyHealth& health, int layer) {
    BuiltSegment built;
    const std::string name(kEnemyBoneNames[static_cast<std::size_t>(spec.part)]);
    GameObject& bone =
        GameObject::Create(GameObjectDef{.name = name, .parent = &parent, .localPosition = spec.bone, .layer = layer});
    built.bone = &bone;

    switch (spec.shape) {
        case SegmentShape::Box: {
            auto& box = bone.AddComponent<engine::BoxCollider>();
            box.SetSize(spec.size);
            box.SetCenter(spec.center);
            break;
        }
        case SegmentShape::Sphere: {
            auto& sphere = bone.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(spec.size.x);
            sphere.SetCenter(spec.center);
            break;
        }
        case SegmentShape::Capsule: {
            auto& capsule = bone.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(spec.size.x);
            capsule.SetHeight(spec.size.y);
            capsule.SetDirection(1);
            capsule.SetCenter(spec.center);
            break;
        }
    }

    auto& body = bone.AddComponent<engine::Rigidbody>();
    body.SetMass(spec.mass * type.bodyMassScale);
    // Kinematic bodies ignore forces and joint limits, so the bones stay where they are placed;
    // the ragdoll controller is given these same bodies in BuildEnemy.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    built.body = &body;

    bone.AddComponent<game::SurfaceTypeProvider>(game::SurfaceType::EnemyFlesh);
    auto& hitbox = bone.AddComponent<game::TacEnemyHitbox>();
    hitbox.bodyPart = spec.part;
    hitbox.health = health;
    hitbox.rigidbody = body;
    return built;
}

void Join(const SegmentSpec& spec, GameObject& bone, engine::Rigidbody& parentBody) {
    switch (spec.joint) {
        case JointKind::None:
            return;
        case JointKind::Character: {
            auto& joint = bone.AddComponent<engine::CharacterJoint>();
            joint.SetConnectedBody(&parentBody);
            joint.SetAxis(spec.axis);
            // The main axis points up or down in the table, so forward is at a right angle to it,
            // as a swing axis has to be.
            joint.SetSwingAxis(Vector3::Forward());
            // The same limit on both swings gives a round cone: 70 degrees for an upper arm, with
            // 30 degrees of twist.
            joint.SetSwing1Limit(spec.limitA);
            joint.SetSwing2Limit(spec.limitA);
            joint.SetTwistLimit(spec.limitB);
            return;
        }
        case JointKind::Hinge: {
            auto& joint = bone.AddComponent<engine::HingeJoint>();
            joint.SetConnectedBody(&parentBody);
            joint.SetAxis(spec.axis);
            // Without this the hinge would turn freely and the range set next would have no
            // effect.
            joint.SetUseLimits(true);
            joint.SetLimits(spec.limitA, spec.limitB);
            return;
        }
    }
}

// The body the player sees: one skinned mesh over the segments' bones (the segments themselves are hit zones
// and ragdoll bodies, never drawn). Slot 0 is the vest, the material a dress swap replaces.
engine::SkinnedMeshRenderer& Skin(GameObject& root, const EnemyTypeData& type, BuiltSegment (&segments)[kSegmentCount],
                                  std::shared_ptr<engine::Material> dress, int layer) {
    GameObject& object = GameObject::Create(GameObjectDef{.name = "Body", .parent = &root.transform(), .layer = layer});
    auto& body = object.AddComponent<engine::SkinnedMeshRenderer>(engine::MeshRef::Named("character_enemy"));
    body.farMesh = engine::MeshRef::Named("character_enemy_far");
    // The order has to match the mesh's material slots: swapping two entries would put, say, the
    // skin colour on the helmet.
    body.SetSharedMaterials({std::move(dress), Paint("Enemy Uniform", type.uniform, "uniform_camo"),
                             Paint("Enemy Skin", type.skin, "skin"), Paint("Enemy Helmet", type.helmet, "helmet"),
                             Paint("Enemy Boots", type.boots, "boots"),
                             Paint("Enemy Armband", type.armband, "armband")});
    // Entry i is segment i of kSegments, and a skinned mesh refers to its bones by that index, so
    // reordering the table means changing the mesh too.
    for (const BuiltSegment& segment : segments) body.bones.emplace_back(segment.bone->transform());
    return body;
}

}  // namespace

bool IsEnemyTemplate(std::string_view templateName) {
    for (const EnemyTemplateInfo& info : kEnemyTemplates)
        if (info.templateName == templateName) return true;
    return false;
}

// Fills `root` with one enemy. The components on the root come first because the segments, ragdoll
// and weapon refer to them; the body follows, and the muzzle and weapon that depend on its bones
// come last. `type` is only read here: its numbers and tiers are copied, while the config files
// are loaded as shared assets.
void BuildEnemy(GameObject& root, const EnemyTypeData& type) {
    const int layer = engine::Layers::Enemy;
    root.SetLayer(layer);

    auto& reference = root.AddComponent<game::TacEnemyReference>();
    root.AddComponent<game::EnemyRoot>();

    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = type.agentSpeed;
    agent.acceleration = type.agentAcceleration;
    agent.angularSpeed = type.agentAngularSpeed;
    agent.stoppingDistance = type.stoppingDistance;
    agent.updateRotation = false;  // the states turn the enemy towards where it goes or aims

    auto& animator = root.AddComponent<engine::Animator>(engine::AnimatorController::LoadAsset(type.animation));

    root.AddComponent<game::EnemyAudioController>();
    auto& enemy = root.AddComponent<game::TacEnemy>();
    enemy.alertConfig = LoadConfig<game::TacEnemyAlertConfig>(type.alert);
    enemy.coverConfig = LoadConfig<game::TacEnemyCoverConfig>(type.cover);
    enemy.injuredConfig = LoadConfig<game::TacEnemyInjuredConfig>(type.injured);
    enemy.patrolConfig = LoadConfig<game::TacEnemyPatrolConfig>(type.patrol);
    enemy.rollConfig = LoadConfig<game::TacEnemyRollConfig>(type.roll);
    enemy.combatHideDuration = type.combatHideDuration;
    enemy.combatExposeDuration = type.combatExposeDuration;
    enemy.hitEffectDelay = type.hitEffectDelay;
    enemy.enemyAnimator = animator;
    enemy.navMeshAgent = agent;
    reference.enemy = enemy;

    auto& health = root.AddComponent<game::TacEnemyHealth>();
    health.healthConfig = LoadConfig<game::TacEnemyHealthConfig>(type.health);
    // Has to follow the loading of healthConfig; with no config the test stops at the null and the
    // indicator is not marked as a boss.
    root.AddComponent<game::TacEnemyIndicatorItem>().isBoss = health.healthConfig && health.healthConfig->isBossHealth;
    health.currentHealth = -1.0f;  // start at the configuration's maximum (the field's default of 100 caps a heavy)
    health.enemy = enemy;

    // The body: bones with their segments, then the joints (every body exists by then).
    std::shared_ptr<engine::Material> dress =
        type.dresses.empty() ? Paint("Enemy Vest", type.helmet, "vest")
                             : Paint("Enemy Dress " + type.dresses.front().Name, type.dresses.front().color, "vest");
    BuiltSegment segments[kSegmentCount];
    for (int i = 0; i < kSegmentCount; ++i) {
        const SegmentSpec& spec = kSegments[i];
        // Works because parents precede children: the left forearm (4) hangs on the left upper arm
        // (3), already filled in. The hips, with parent -1, go straight under the root.
        engine::Transform& parent = spec.parent < 0 ? root.transform() : segments[spec.parent].bone->transform();
        segments[i] = BuildSegment(spec, parent, type, health, layer);
    }
    // The bullet camera may film this enemy, framing its chest.
    auto& filmed = root.AddComponent<game::EnemyActionCamTarget>();
    filmed.enemy = enemy;
    for (int i = 0; i < kSegmentCount; ++i) {
        if (kSegments[i].part == EnemyBodyPart::Chest) filmed.focusPoint = segments[i].bone->transform();
    }
    for (int i = 0; i < kSegmentCount; ++i)
        if (kSegments[i].parent >= 0) Join(kSegments[i], *segments[i].bone, *segments[kSegments[i].parent].body);
    reference.playerRenderer = Skin(root, type, segments, dress, layer);
    // Keeps the order of type.dresses, so index 0 is the look the enemy starts with; that first
    // dress gets a second material here with the same name and colour. With no dresses the list
    // stays empty and the vest keeps the helmet colour it was painted with.
    for (const EnemyDressData& entry : type.dresses)
        reference.enemyMaterialProperties.push_back(
            {entry.Name, Paint("Enemy Dress " + entry.Name, entry.color, "vest")});

    auto& ragdoll = root.AddComponent<game::TacEnemyRagdollController>();
    ragdoll.animator = animator;
    ragdoll.ragdollConfig = LoadConfig<game::TacEnemyRagdollConfig>(type.ragdoll);
    ragdoll.deadLayerNameForEnemy = "Ragdoll";
    for (const BuiltSegment& segment : segments) ragdoll.ragdollRigidbodies.emplace_back(segment.body);

    root.AddComponent<game::EnemyBodyFader>();

    // The rifle is part of the body's mesh, in the right hand; the renderer raises it with the arms when the
    // enemy aims. The bones themselves never move, so the muzzle bullets leave from sits where an aimed rifle's
    // muzzle is: at the right shoulder's height, ahead of the chest, clear of waist-high cover in front.
    engine::Transform* chest = nullptr;
    for (int i = 0; i < kSegmentCount; ++i) {
        if (kSegments[i].part == EnemyBodyPart::Chest) chest = &segments[i].bone->transform();
    }
    // The muzzle's height is given from the ground but stored relative to the chest bone, so the
    // hips' 0.95 and the chest's 0.11 are taken off: a muzzle at 1.4 m would get a local y of
    // 0.34. This reads entries 0 and 1 directly, so hips and chest have to stay the first two.
    GameObject& muzzle = GameObject::Create(GameObjectDef{
        .name = "Muzzle",
        .parent = chest,
        .localPosition = {0.12f, kMuzzleHeight - kSegments[0].bone.y - kSegments[1].bone.y, kMuzzleForward},
        .layer = layer});
    auto& flash = muzzle.AddComponent<engine::ParticleEffect>();
    // The flash waits for the weapon, which holds it as muzzleFlash; playing on awake would show a
    // flash as the enemy appears.
    flash.playOnAwake = false;
    flash.duration = 0.05f;
    flash.emission.rate = 0.0f;
    flash.emission.burstCount = 3;
    flash.emission.lifetime = 0.06f;
    flash.emission.speed = 0.5f;
    flash.emission.size = 0.25f;
    flash.emission.color = engine::Color{1.0f, 0.8f, 0.35f, 1.0f};
    flash.emission.look = engine::ParticleLook::Glow;  // seen from afar: light, not a flat disc

    auto& weapon = root.AddComponent<game::TacEnemyWeapon>();
    weapon.firePoint = muzzle.transform();
    weapon.muzzleFlash = flash;
    weapon.enemy = enemy;
    // With the default values, 8 shots a second leave 0.125 s between shots, so a burst of 7 takes
    // 0.75 s from first to last, and a bullet at a steady 55 m/s for 4 s covers 220 m.
    weapon.fireRate = type.weapon.fireRate;
    weapon.minBulletsPerBurst = type.weapon.minBulletsPerBurst;
    weapon.maxBulletsPerBurst = type.weapon.maxBulletsPerBurst;
    weapon.bulletSpeed = type.weapon.bulletSpeed;
    weapon.bulletDamage = type.weapon.bulletDamage;
    weapon.bulletLifeTime = type.weapon.bulletLifeTime;
    weapon.inaccuracyAngle = type.weapon.inaccuracyAngle;
    // Only types with mission tiers carry the tuning component; the others keep the values set
    // above.
    if (!type.missions.empty()) root.AddComponent<game::TacEnemyMissionTuning>().tiers = type.missions;
}

// Makes a trigger sphere of 5 cm radius with a streak as its visible part; a trigger detects
// contact but pushes nothing. The hit mask starts from every layer and clears five, so a newly
// added layer stops bullets unless it is cleared here too.
void BuildEnemyBullet(GameObject& root) {
    root.SetLayer(engine::Layers::Bullet);
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.SetRadius(0.05f);
    collider.SetIsTrigger(true);
    auto& bullet = root.AddComponent<game::TacEnemyBullet>();
    bullet.hitCollider = collider;
    // Enemy bullets fly through enemies, corpses and other bullets.
    bullet.hitMask =
        engine::LayerMask::Everything().value & ~(engine::LayerMask::FromLayer(engine::Layers::Enemy).value |
                                                  engine::LayerMask::FromLayer(engine::Layers::Ragdoll).value |
                                                  engine::LayerMask::FromLayer(engine::Layers::Bullet).value |
                                                  engine::LayerMask::FromLayer(engine::Layers::IgnoreRaycast).value |
                                                  engine::LayerMask::FromLayer(engine::Layers::UI).value);
    auto tracer = Paint("Enemy Tracer", engine::Color{1.0f, 0.85f, 0.4f, 1.0f});
    tracer->SetColor("_EmissionColor", engine::Color{1.0f, 0.7f, 0.3f, 1.0f});
    tracer->EnableKeyword("_EMISSION");
    // A capsule's long axis is Y; the 90 degree turn about X lays it along Z, the forward axis, so
    // the streak points along the flight.
    Piece("Tracer", root.transform(), engine::MeshKind::Capsule, Vector3::Zero(), {0.03f, 0.2f, 0.03f}, tracer,
          engine::Layers::Bullet)
        .transform()
        .SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

}  // namespace content
