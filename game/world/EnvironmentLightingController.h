#pragma once
// EnvironmentLightingController: a map's flat ambient light, applied on its first frame and by SetColor. The
// colour is the ambient light as given; the intensity is stored with it (it scales only a sky-based ambient
// source, so a map left at the default 0 is not black).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace game {

class EnvironmentLightingController final : public engine::Behaviour {
public:
    EnvironmentLightingController() : Behaviour(engine::FrameHooks::None) {}

    engine::Color ambientColor = engine::Color::White();
    float ambientIntensity = 0.0f;  // 0..8

    void SetColor(engine::Color newColor, float newIntensity);
    void ApplyLighting();

protected:
    void Start() override { ApplyLighting(); }
};

}  // namespace game
