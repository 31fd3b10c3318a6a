#pragma once
// The player's rifles as content: one template per rifle (registered by RegisterRifleContent), each with its
// firing values in assets/rifles/<id>.json, and the touch surface the gameplay scene puts under its HUD.
//
// A rifle template's root starts inactive and carries the spawn spot's pose; its first child "Sniper" holds
// the SniperController and the rifle's controllers, then:
//   Sniper / Yaw Pivot / Pitch Pivot / Sway / Recoil / { Scope Camera, FPS Camera, Full Scope, Gun Barrel, Muzzle }
//   Sniper / Scope Overlay (the scope's eyepiece: a lens mask the renderer draws)
// "Sniper" is tagged "Player" and carries the collider enemy bullets hit and the rifle's health.
// The spawner wires the scene's objects into the SniperController and then activates the root.

#include <array>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {
class LevelContext;
class SniperTouchInput;
}  // namespace game

namespace content {

struct RifleInfo {
    std::string_view id;            // weapon id (DataSaver's selected weapon)
    std::string_view templateName;  // the registered template
    std::string_view configPath;    // SniperWeaponConfig under assets/
};

// Each rifle of the arsenal has its own model; the heavier three fire as the M24 or the KAR98 do.
inline constexpr std::array<RifleInfo, 5> kRifles = {{
    {"kar98", "Rifle kar98", "rifles/kar98.json"},
    {"m24", "Rifle m24", "rifles/m24.json"},
    {"awm", "Rifle awm", "rifles/m24.json"},
    {"dragunov", "Rifle dragunov", "rifles/kar98.json"},
    {"barrett", "Rifle barrett", "rifles/m24.json"},
}};

// Registers every rifle template with the current Engine.
void RegisterRifleContent();
// Declares assets/rifles/ to the data check.
void RegisterRifleAssetChecks();

// The rifle's masks: what the aim ray and the enemy count see (the bullet's stopping layers, characters and
// explosives), enemy hit zones, and what counts as cover (the bullet's stopping layers and explosives).
engine::LayerMask RifleAimMask();
engine::LayerMask RifleEnemyMask();
engine::LayerMask RifleObstacleMask();

// Builds the full-screen touch surface under `parent` (the HUD canvas: build it first, so the HUD's
// buttons lie above it) with a transparent raycast target, aiming through `raycastCamera`.
game::SniperTouchInput& BuildTouchSurface(engine::RectTransform& parent, engine::Ref<engine::Camera> raycastCamera,
                                          engine::Ref<game::LevelContext> levelContext);

}  // namespace content
