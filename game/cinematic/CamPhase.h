#pragma once
// CamPhase: one step of a bullet camera's choreography: where the camera sits in the bullet's local space, how
// it is turned after looking along the bullet, the fraction of the flight at which the step is reached, and the
// time scale (and bullet speed factor) it may set. Plain data, authored on the bullet-camera templates.

#include <string>

#include "engine/math/Vector3.h"

namespace game {

struct CamPhase {
    std::string name;
    engine::Vector3 positionOffset{};       // m, in the bullet's local space
    engine::Vector3 rotationOffsetEuler{};  // degrees, applied after looking along the bullet
    float atProgress = 0.0f;                // 0..1 of the flight
    bool overrideTimeScale = false;
    float timeScale = 0.2f;  // 0.001..1
    bool overrideBulletSpeed = false;
    float bulletSpeedMultiplier = 1.0f;  // 0.01..5; needs a bullet reference
};

}  // namespace game
