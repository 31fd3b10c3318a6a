/*
 * Writes the ambient fields into the current RenderSettings. Start and SetColor both go through
 * ApplyLighting, so a direct write to the public fields has no effect until that is called.
 */
#include "game/world/EnvironmentLightingController.h"

#include <cstdio>
#include <string>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/world/WorldFields.h"

namespace game {

namespace {
std::string ColorText(engine::Color c) {
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                  static_cast<double>(c.b), static_cast<double>(c.a));
    return text;
}
}  // namespace

void EnvironmentLightingController::SetColor(engine::Color newColor, float newIntensity) {
    ambientColor = newColor;
    ambientIntensity = newIntensity;
    ApplyLighting();
}

void EnvironmentLightingController::ApplyLighting() {
    // The held value goes back into the field, so an out-of-range intensity is warned about once
    // and not again on the next apply; 9 becomes 8.
    ambientIntensity =
        world::HeldToRange("EnvironmentLightingController", "ambientIntensity", ambientIntensity, 0.0f, 8.0f);
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientMode = engine::AmbientMode::Flat;
    settings.ambientLight = ambientColor;
    settings.ambientIntensity = ambientIntensity;
    // Comes after the three writes, so that the update runs with the new mode, colour and
    // intensity.
    engine::RenderSettings::UpdateEnvironment();
    engine::Log::Info(engine::Format("[EnvLighting] Ambient applied \u2192 Color: {0}  Intensity: {1}",
                                     ColorText(ambientColor), ambientIntensity));
}

}  // namespace game
