#pragma once
// The player's bullet templates: the plain bullet and the bullet-camera variants, plus the layer masks they are
// authored with and the pool entries a gameplay scene needs for them.
//
// Each template's root carries a PooledBullet (unit scale) and a visible tracer child, which is the bullet's
// objectsToDisable. A bullet-camera variant also has a child virtual camera "Bullet_VCam" outside the tracer,
// placed where that variant starts filming, and the CinematicBulletCams that drives it with the variant's
// choreography: an orbit round to the bullet's front, a straight ride behind it, or a slow drift back.

#include <array>
#include <string_view>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "game/ballistics/Pooler.h"

namespace engine {
class Transform;
}

namespace content {

inline constexpr std::string_view kPlainBulletTemplate = "Player Bullet";
inline constexpr std::array<std::string_view, 3> kBulletCameraTemplates = {
    "Player Bullet Cam Side", "Player Bullet Cam Chase", "Player Bullet Cam Low"};

// Copies per template: plain bullets for rapid shots, camera bullets linger up to maxLife (3 s of game time).
inline constexpr int kPlainBulletPoolSize = 10;
inline constexpr int kBulletCameraPoolSize = 3;

// Registers the templates above with the current Engine.
void RegisterBulletContent();

// The masks the templates use: character hit zones (Enemy, Friendly); layers that stop a bullet (Default,
// Ground, Cover, Vehicle; corpses move to Default, so they stop bullets too); and what the launch ray sees
// (everything but Ignore Raycast, Player, UI and Bullet, so the rifle never blocks its own shot). Explosives sit
// on Blastable, outside the stopping layers: one that can still blast stops the bullet by itself, a spent one
// lets it pass. The rifle's aim and cover masks should agree with these.
engine::LayerMask BulletEnemyMask();
engine::LayerMask BulletEnvironmentMask();
engine::LayerMask BulletRaycastMask();

// Pool entries for every bullet template, their copies under `container` (nullptr: scene roots).
std::vector<game::Pooler::Pool> BulletPoolEntries(engine::Transform* container);

}  // namespace content
