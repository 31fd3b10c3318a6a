/*
 * Turns a running phase into a glowing colour. Start takes the material copy; each Update then
 * advances `t`, passes it through Triangle for a height of 0..1, maps that onto
 * `minValue`..`maxValue` and hands the result to HSVToRGB. The colour is kept in `_color` even
 * without a material, so currentColor() still pulses.
 */
#include "game/world/EmissionHSVPulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"

namespace game {

float EmissionHSVPulse::Triangle(float phase) {
    // A floored remainder: a phase running backwards stays on the same wave, never below 0.
    const double wrapped = static_cast<double>(phase) - 2.0 * std::floor(static_cast<double>(phase) / 2.0);
    // Phase 0.5 gives 0.5, 1 gives the peak 1, and -0.5 wraps to 1.5 and gives 0.5. For a phase
    // that is not finite `wrapped` is NaN; fmin then picks 2, so the height is 0.
    return static_cast<float>(1.0 - std::abs(std::fmin(wrapped, 2.0) - 1.0));
}

engine::Color EmissionHSVPulse::HSVToRGB(float h, float s, float v) {
    const float hue6 = engine::Mathf::Repeat(h, 1.0f) * 6.0f;
    // The hue circle is cut into six sectors, and `f` is the position inside one. Hue 0.5 gives
    // hue6 = 3, sector 3 and f = 0, which at full saturation is {0, v, v}. The remainder takes a
    // hue6 of exactly 6 back to sector 0.
    const int sector = static_cast<int>(std::floor(hue6)) % 6;
    const float f = hue6 - std::floor(hue6);
    const float sat = engine::Mathf::Clamp01(s);
    const float p = v * (1.0f - sat), q = v * (1.0f - sat * f), r = v * (1.0f - sat * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, r, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, r, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {r, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void EmissionHSVPulse::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) mat = renderer->GetInstanceMaterial(0);
    if (mat) mat->EnableKeyword("_EMISSION");
}

void EmissionHSVPulse::Update() {
    static const int emissionId = engine::MaterialPropertyId("_EmissionColor");
    t += engine::Time::deltaTime() * pulseSpeed;
    const float p = Triangle(t);
    const float value = minValue + (maxValue - minValue) * p;
    _color = HSVToRGB(hue, saturation, value) * emissionIntensity;
    if (mat) mat->SetColor(emissionId, _color);
}

}  // namespace game
