#pragma once
// The builder behind every rifle template: the hierarchy, the rifle's components and their references, a
// low-poly model (stock, receiver, scope, barrel) and the muzzle. Rifles differ only by the values below.

#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

struct RifleModelDef {
    std::string configPath;         // SniperWeaponConfig under assets/
    float barrelLength = 0.6f;      // m, receiver to muzzle
    float barrelDiameter = 0.025f;  // m
    float scopeLength = 0.32f;      // m
    float scopeDiameter = 0.05f;    // m
    engine::Color stockColor{0.42f, 0.26f, 0.14f, 1.0f};
    engine::Color metalColor{0.16f, 0.17f, 0.18f, 1.0f};
    engine::Color scopeColor{0.08f, 0.08f, 0.09f, 1.0f};
    float fpsFieldOfView = 60.0f;  // degrees, the unscoped view
    float recoilStrength = 1.0f;
};

// Fills a template root (see RifleContent.h for the hierarchy).
void BuildRifle(engine::GameObject& root, const RifleModelDef& def);

}  // namespace content
