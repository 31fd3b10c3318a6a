#pragma once
// The enemy templates: segmented soldiers 1.8 m tall, built upright facing +Z with their feet at the root.
//
//   <root>  TacEnemyReference, EnemyRoot, NavMeshAgent, Animator, TacEnemy, TacEnemyHealth,
//           TacEnemyRagdollController, EnemyBodyFader, TacEnemyWeapon
//     Hips / Chest / Head,  Chest / {Left,Right}UpperArm / {Left,Right}Forearm / Rifle / Muzzle,
//     Hips / {Left,Right}UpperLeg / {Left,Right}LowerLeg
//
// Each of the 11 bones sits at its joint and carries its segment's collider (one hit zone: TacEnemyHitbox and
// an EnemyFlesh surface), a rigid body that is kinematic until death, and the joint to its parent bone
// (character joints at the neck, spine, shoulders and hips; hinges at the elbows and knees); its mesh hangs
// from it as a child named "<bone> Mesh", so the desktop renderer can pose the bones by name. Everything is on
// the Enemy layer; the ragdoll moves a dead body to the Ragdoll layer. The values come from the type's data
// file (EnemyTypeData); the shared assets it names are loaded once and shared by every enemy of the type.

#include <array>
#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

struct EnemyTypeData;

struct EnemyTemplateInfo {
    std::string_view templateName;
    std::string_view typeFile;  // EnemyTypeData under the asset root
};

// Rifleman: stands guard; Patrol: a rifleman who walks the layout's route; Heavy: the boss variant (boss
// health, switches cover, longer bursts).
inline constexpr std::array<EnemyTemplateInfo, 3> kEnemyTemplates = {{
    {"Enemy Rifleman", "enemies/types/rifleman.json"},
    {"Enemy Patrol", "enemies/types/patrol.json"},
    {"Enemy Heavy", "enemies/types/heavy.json"},
}};

inline constexpr std::string_view kEnemyBulletTemplate = "Enemy Bullet";
// Where an enemy's bullets leave from, whatever its pose: this high above its feet and this far ahead (m).
inline constexpr float kMuzzleHeight = 1.42f;
inline constexpr float kMuzzleForward = 0.75f;
inline constexpr int kEnemyBulletPoolSize = 40;

// The eleven bone names, in EnemyBodyPart order (Head 0 ... RightLowerLeg 10).
inline constexpr std::array<std::string_view, 11> kEnemyBoneNames = {
    "Head",         "Chest",        "Hips",         "LeftUpperArm",  "LeftForearm",  "RightUpperArm",
    "RightForearm", "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};

// True when `templateName` is one of kEnemyTemplates.
bool IsEnemyTemplate(std::string_view templateName);

// Adds the enemy's components and body under `root` (a template builder).
void BuildEnemy(engine::GameObject& root, const EnemyTypeData& type);
// The pooled enemy bullet: a small trigger sphere on the Bullet layer and a tracer.
void BuildEnemyBullet(engine::GameObject& root);

}  // namespace content
