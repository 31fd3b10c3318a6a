#include "app/desktop/AtmosphereUniforms.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr float kBaseExposure = 0.7f;

float Finite(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

void SetAtmosphereUniforms(const ShaderProgram& program, const engine::RenderSettings& s, engine::Vector3 eye) {
    program.Set("uEye", eye);
    int fogMode = 0;
    if (s.fog) fogMode = s.fogMode == engine::FogMode::Linear ? 1 : (s.fogMode == engine::FogMode::Exponential ? 2 : 3);
    program.Set("uFogMode", fogMode);
    program.SetRgb("uFogColor", s.fogColor);
    glUniform3f(program.Location("uFogParams"), std::max(0.0f, s.fogDensity), s.fogStartDistance,
                std::max(s.fogEndDistance, s.fogStartDistance + 0.01f));
    program.Set("uFogHeight", Finite(s.fogHeightFalloff, 0.0f, 0.0f, 10.0f), s.fogBaseHeight);
    // A map's stray value must not black out or blow out the picture.
    // Exposure 1 keeps a mid grey under full light where the plain colour put it before the tone curve.
    program.Set("uExposure", kBaseExposure * Finite(s.exposure, 1.0f, 0.05f, 16.0f));
    glUniform3f(program.Location("uGrade"), Finite(s.saturation, 1.0f, 0.0f, 3.0f),
                Finite(s.contrast, 1.0f, 0.2f, 3.0f), 0.0f);
    program.SetRgb("uTint", s.gradeTint);
}

}  // namespace desktop
