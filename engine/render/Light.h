#pragma once
// Light: a light source at its object's transform. Directional lights shine along the transform's
// forward axis from infinitely far (the sun); point lights shine in every direction from the position
// and fade out at `range`; spot lights are point lights limited to a cone along forward. Plain data for
// the desktop renderer; game code reads the colour (the water tints itself by the sun's).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    Light();
    explicit Light(LightType lightType);

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;   // multiplier, >= 0
    float range = 10.0f;      // metres, point and spot lights
    float spotAngle = 30.0f;  // degrees, full cone angle of spot lights, 1..179
    bool shadows = false;     // casts shadows (when the quality level allows them)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
