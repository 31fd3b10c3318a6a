#pragma once
// Scene lighting and atmosphere as data: ambient light, fog and the sky colour behind everything. One set
// per Engine, owned by its render subsystem; `RenderSettings::Current()` reaches the current Engine's.
// Game code writes it (a map's lighting component sets the ambient light when its scene starts); the
// desktop renderer reads it every frame; headless runs only store it.

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};         // flat ambient colour (also the sky tint of Trilight)
    float ambientIntensity = 1.0f;                            // multiplier, 0..8
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};  // Trilight only
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};   // Trilight only
    Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};                // background behind all geometry

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       // Exponential modes, per metre, >= 0
    float fogStartDistance = 0.0f;  // Linear mode, metres from the camera
    float fogEndDistance = 300.0f;  // Linear mode, metres, > start

    // Height fog: above `fogBaseHeight` the fog thins by this much per metre (0: the same at every height).
    float fogHeightFalloff = 0.0f;
    float fogBaseHeight = 0.0f;  // m

    // The sky above the fog: its horizon colour (the fog's colour when fog is on; with alpha 0, the sky's
    // colour lightened towards white), the sun disc's size and how much of the sky the clouds cover.
    Color skyHorizonColor{0.0f, 0.0f, 0.0f, 0.0f};
    float sunDiscSize = 1.0f;  // relative to the real sun's, 0 hides it
    float cloudCover = 0.35f;  // 0 clear .. 1 overcast
    Color cloudColor{0.96f, 0.96f, 0.98f, 1.0f};

    // The picture's grade, applied to everything the scene draws: exposure before the tone curve, then
    // saturation and contrast around mid grey and a tint that multiplies the result.
    float exposure = 1.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;
    Color gradeTint = Color::White();

    // Bumped by UpdateEnvironment(): the renderer rebuilds its environment lighting when it changes.
    std::uint64_t environmentVersion = 0;

    // The current Engine's settings. Asserts (and gives a process-wide spare) without a current Engine.
    static RenderSettings& Current();
    // Asks the renderer to recompute environment lighting from the values above.
    static void UpdateEnvironment() { ++Current().environmentVersion; }
};

}  // namespace engine
