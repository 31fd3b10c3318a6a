#pragma once
// EmissionHSVPulse: a sign that glows and dims. From its first frame it owns its renderer's material copy with
// the "_EMISSION" keyword on, and every frame of game time writes "_EmissionColor": the colour of (`hue`,
// `saturation`, value) with the value on a triangle wave between `minValue` and `maxValue` (one rise and fall
// every 2 units of phase, the phase advancing by `pulseSpeed` per second, either way), every channel, alpha
// included, times `emissionIntensity` (so bright values go above 1).

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace game {

class EmissionHSVPulse final : public engine::Behaviour {
public:
    EmissionHSVPulse() : Behaviour(engine::FrameHooks::Update) {}

    float hue = 0.5f;         // 0..1
    float saturation = 1.0f;  // 0..1
    float pulseSpeed = 1.0f;  // phase units per second
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float emissionIntensity = 2.0f;
    std::shared_ptr<engine::Material> mat;
    float t = 0.0f;

    // The triangle wave's height 0..1 at phase `phase` (any sign; period 2).
    static float Triangle(float phase);
    // HSV to RGB with the value allowed above 1; alpha 1.
    static engine::Color HSVToRGB(float h, float s, float v);

    engine::Color currentColor() const { return _color; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { mat.reset(); }

private:
    engine::Color _color = engine::Color::Black();
};

}  // namespace game
