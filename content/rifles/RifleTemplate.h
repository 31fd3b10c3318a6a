#pragma once
// The builder behind every rifle template: the hierarchy, the rifle's components and their references, the
// generated model and the muzzle. Rifles differ only by the values below.

#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

struct RifleModelDef {
    std::string configPath;            // SniperWeaponConfig under assets/
    std::string mesh = "rifle_kar98";  // the generated model
    float barrelLength = 0.6f;         // m, receiver to muzzle: where the muzzle (and bullets) sit
    float modelBarrelLength = 0.6f;    // m, the model's own receiver to muzzle, so its muzzle meets the Muzzle
    engine::Color tint = engine::Color::White();  // over the model's own colours
    float fpsFieldOfView = 60.0f;                 // degrees, the unscoped view
    float recoilStrength = 1.0f;
};

// Fills a template root (see RifleContent.h for the hierarchy).
void BuildRifle(engine::GameObject& root, const RifleModelDef& def);

}  // namespace content
