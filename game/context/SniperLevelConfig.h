#pragma once
// SniperLevelConfig: the authored settings of one level layout: the objective lines, the rifle's starting aim
// and its limits, the scope's zoom range and the start-up panels. One JSON file per layout, loaded through
// engine::Assets and shared by pointer: the gameplay level handler holds it, hands it to the rifle, and the
// rifle overwrites initialAim.y with the yaw of its spawn spot in memory (never written back).

#include <string>

#include "engine/assets/AssetSchema.h"
#include "engine/math/Vector2.h"

namespace game {

struct SniperLevelConfig {
    std::string Objective;                   // shown on the heads-up display at start and typed by the objective panel
    std::string SecondaryObjective;          // typed after the first line
    engine::Vector2 initialAim{0.0f, 0.0f};  // degrees: x pitch, y yaw (the yaw is replaced at spawn)
    float minYaw = -45.0f;                   // degrees, offsets from the initial aim
    float maxYaw = 45.0f;
    float minPitch = -20.0f;
    float maxPitch = 20.0f;
    float aimSensitivity = 0.1f;   // degrees of aim per pixel dragged
    float aimSmoothSpeed = 12.0f;  // per second
    bool fixedZoom = false;
    float fixedFOV = 30.0f;         // degrees
    float minFOV = 20.0f;           // degrees
    float maxFOV = 40.0f;           // degrees
    float defaultZoomValue = 0.5f;  // 0..1
    bool isbossLevel = false;
    bool shouldShowObjective = false;
    bool shouldShowHelpDialogueBox = false;  // only on global level 1
    // s of the countdown that starts when the objective is dismissed; 0: the layout's story has no deadline.
    float countdownSeconds = 35.0f;
};

}  // namespace game

template <>
struct engine::AssetSchema<game::SniperLevelConfig> {
    static void Describe(engine::AssetFields<game::SniperLevelConfig>& f) {
        using C = game::SniperLevelConfig;
        f.Field("Objective", &C::Objective);
        f.Field("SecondaryObjective", &C::SecondaryObjective);
        f.Field("initialAim", &C::initialAim);
        f.Field("minYaw", &C::minYaw).Min(-180).Max(0);
        f.Field("maxYaw", &C::maxYaw).Min(0).Max(180);
        f.Field("minPitch", &C::minPitch).Min(-90).Max(0);
        f.Field("maxPitch", &C::maxPitch).Min(0).Max(90);
        f.Field("aimSensitivity", &C::aimSensitivity).Min(0).Max(10);
        f.Field("aimSmoothSpeed", &C::aimSmoothSpeed).Min(0).Max(1000);
        f.Field("fixedZoom", &C::fixedZoom);
        f.Field("fixedFOV", &C::fixedFOV).Min(1).Max(179);
        f.Field("minFOV", &C::minFOV).Min(1).Max(179);
        f.Field("maxFOV", &C::maxFOV).Min(1).Max(179);
        f.Field("defaultZoomValue", &C::defaultZoomValue).Min(0).Max(1);
        f.Field("isbossLevel", &C::isbossLevel);
        f.Field("shouldShowObjective", &C::shouldShowObjective);
        f.Field("shouldShowHelpDialogueBox", &C::shouldShowHelpDialogueBox);
        f.Field("countdownSeconds", &C::countdownSeconds).Min(0).Max(3600);
    }
};
