#pragma once
// The small value types of the enemy controller: the animation state it shows, the direction of a knock-down,
// its cover status, who holds a pause on it, what its death hands to the ragdoll, and the calls it makes on
// its weapon. Integers are fixed: they are compared and stored as numbers.

#include <cstdint>
#include <functional>

#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/EnemyBodyPart.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Which of the animation controller's eight booleans is set (None clears all eight).
enum class EnemyAnimationState {
    None = 0,
    Idle = 1,
    Patrol = 2,
    Alert = 3,
    MoveToCover = 4,
    InCover = 5,
    RunningRoll = 6,
    InjuredLimp = 7,
    IsAiming = 8,
};

// Side the injuring hit came from, in the enemy's own frame; picks the knock-down trigger.
enum class EnemyHitReactionDirection {
    Forward = 0,
    Backward = 1,
    Left = 2,
    Right = 3,
};

enum class CoverStatus {
    None = 0,
    MovingToCover = 1,
    InCover = 2,
};

// The parties that freeze an enemy. Each releases only its own hold; the enemy stays paused while any
// hold remains. The vehicle's release (the drop) also ends the spawner's start hold, which exists only to
// keep a passenger frozen from its spawn until its van lets it out.
enum class PauseOwner : std::uint8_t {
    Spawner = 1,       // the spawn option "start paused"
    Vehicle = 2,       // riding in a van
    BulletCamera = 4,  // frozen along a bullet-camera shot
    Other = 8,         // anyone else (tools, tests)
};

// The hit that killed the enemy, as its ragdoll receives it.
struct TacEnemyDeathInfo {
    engine::Vector3 bulletDirection{0.0f, 0.0f, 1.0f};  // unit, world
    engine::Ref<engine::Rigidbody> hitBodyPart;         // segment hit last (may be empty)
    float distanceToShooter = 2.0f;                     // metres
    engine::Vector3 hitPoint;                           // world metres
    EnemyBodyPart bodyPart = EnemyBodyPart::Chest;
};

// How the controller drives its weapon, which lives in its own module. The weapon installs this on its enemy
// (TacEnemy::SetWeapon); every member may be empty (that call is skipped; isFiring then reads false).
struct TacEnemyWeaponLink {
    std::function<void(engine::Transform& target)> startBurstAt;  // a burst at the target
    std::function<void()> stopFiring;                             // ends a running burst at once
    std::function<bool()> isFiring;                               // a burst is under way
};

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyAnimationState> {
    static constexpr engine::EnumEntry<game::EnemyAnimationState> entries[] = {
        {game::EnemyAnimationState::None, "None"},
        {game::EnemyAnimationState::Idle, "Idle"},
        {game::EnemyAnimationState::Patrol, "Patrol"},
        {game::EnemyAnimationState::Alert, "Alert"},
        {game::EnemyAnimationState::MoveToCover, "MoveToCover"},
        {game::EnemyAnimationState::InCover, "InCover"},
        {game::EnemyAnimationState::RunningRoll, "RunningRoll"},
        {game::EnemyAnimationState::InjuredLimp, "InjuredLimp"},
        {game::EnemyAnimationState::IsAiming, "IsAiming"},
    };
};

template <>
struct engine::EnumNames<game::EnemyHitReactionDirection> {
    static constexpr engine::EnumEntry<game::EnemyHitReactionDirection> entries[] = {
        {game::EnemyHitReactionDirection::Forward, "Forward"},
        {game::EnemyHitReactionDirection::Backward, "Backward"},
        {game::EnemyHitReactionDirection::Left, "Left"},
        {game::EnemyHitReactionDirection::Right, "Right"},
    };
};

template <>
struct engine::EnumNames<game::CoverStatus> {
    static constexpr engine::EnumEntry<game::CoverStatus> entries[] = {
        {game::CoverStatus::None, "None"},
        {game::CoverStatus::MovingToCover, "MovingToCover"},
        {game::CoverStatus::InCover, "InCover"},
    };
};
