#pragma once
// RenderFrame: one frame of the world as the desktop renderer draws it, gathered from the engine's rendering
// data by FrameCollector (CPU only, so tests read it without a GPU) and drawn by SceneRenderer. Everything
// is in world space, the engine's axes; matrices are the engine's own (Matrix4x4 column-major, the
// projection's clip space is the one OpenGL uses).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/desktop/ParticleField.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace desktop {

struct SkinBinding;

// How a material slot looks, resolved from the material, the renderer's property blocks and keywords.
struct MaterialLook {
    engine::Color color = engine::Color{0.8f, 0.8f, 0.8f, 1.0f};  // "_Color" / "_BaseColor"; alpha is opacity
    engine::Color emission = engine::Color::Black();              // "_EmissionColor" (light of its own)
    bool transparent = false;                                     // blended, drawn after opaque geometry, back to front
    bool unlit = false;  // shader "Unlit/...": colour as is, no light or shadow
    bool decal = false;  // shader or keyword "Decal": blended onto the surface below, never occludes
    // The generated art's material the surface is textured with: the engine material's `texture`, or for a
    // part of a generated mesh that part's own material. Empty: a plain colour.
    std::string texture;
};

// A part of a generated mesh: the art material it names and that material's tint, which is the part's
// colour unless the renderer's material gives one to multiply it by.
struct ArtPartLook {
    std::string material;
    engine::Color tint = engine::Color::White();
};

// What the frame needs of a mesh asset, from the renderer's mesh cache: its local bounds and, for a
// generated mesh, one entry per part (empty for other assets, whose slots are the renderer's own).
struct AssetShape {
    engine::Bounds bounds;
    std::span<const ArtPartLook> parts;
    const SkinBinding* binding = nullptr;  // the bind pose of a skinned mesh, else null
};

struct DrawItem {
    engine::MeshRef mesh;
    std::uint32_t subMesh = 0;
    engine::Matrix4x4 model = engine::Matrix4x4::Identity();
    MaterialLook look;
    bool castShadows = true;
    bool receiveShadows = true;
    bool mirrored = false;  // negative scale: the triangles' winding flips
    int layer = 0;
    engine::Vector3 center;  // world bounding sphere
    float radius = 0.0f;
    std::uint64_t objectId = 0;
    std::int32_t boneBase = -1;  // a skinned item's first bone in RenderFrame::bones; -1: not skinned
};

struct ViewInfo {
    engine::Matrix4x4 view = engine::Matrix4x4::Identity();        // world to camera
    engine::Matrix4x4 projection = engine::Matrix4x4::Identity();  // camera to clip
    engine::Vector3 position;
    engine::Vector3 forward = engine::Vector3::Forward();
    float nearClip = 0.3f, farClip = 1000.0f, fieldOfView = 60.0f, aspect = 16.0f / 9.0f;
    engine::Rect pixelRect{0, 0, 1920, 1080};  // screen px, origin bottom left
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool isMain = false;
};

struct SunLight {
    bool present = false;
    engine::Vector3 direction = engine::Vector3{0.3f, -1.0f, 0.4f}.Normalized();  // where the light travels
    engine::Color color = engine::Color::White();
    float intensity = 1.0f;
    bool shadows = false;
};

struct LocalLight {
    engine::Vector3 position;
    engine::Vector3 direction = engine::Vector3::Forward();
    engine::Color color = engine::Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotCos = -2.0f;  // cosine of the half cone angle; -2 for point lights
};

struct DepthOfFieldInfo {
    bool enabled = false;
    float focusDistance = 10.0f;  // m
    float aperture = 0.0f;        // 0..32, 0 blurs nothing
    float focalLength = 50.0f;    // mm
    float weight = 1.0f;          // of the volume
};

// The eyepiece of a lens mask (engine::LensMask) in device pixels of the window, clamped into range.
struct ScopeInfo {
    bool enabled = false;
    float aperture = 0.94f;  // diameter, share of the shorter side
    engine::Color outside = engine::Color::Black();
    engine::Color reticle{0.02f, 0.02f, 0.02f, 1.0f};
    float reticleWidth = 2.0f, postWidth = 8.0f;  // px at a 1080 px shorter side
    float rimDarkening = 0.55f, fringe = 2.5f, rimBlur = 2.0f;
};

// A water surface: a plane whose material's shader is "Water", drawn by the water pass with its two wave sets
// moving on game time (the material's "_WaveA*" / "_WaveB*", "_ShallowColor", "_DeepColor", "_ContactFoamRange").
struct WaterSurface {
    engine::Matrix4x4 model = engine::Matrix4x4::Identity();  // of the 10 x 10 m plane
    engine::Vector3 center;
    float radius = 0.0f;
    int layer = 0;
    engine::Color shallow{0.25f, 0.6f, 0.65f, 1.0f};
    engine::Color deep{0.05f, 0.22f, 0.36f, 1.0f};
    engine::Vector4 directionA{1, 0, 0, 0}, directionB{0.7071f, 0, 0.7071f, 0};
    float amplitudeA = 0.0f, speedA = 0.0f, amplitudeB = 0.0f, speedB = 0.0f;
    float foamRange = 0.0f;
};

struct RenderFrame {
    static constexpr std::size_t kMaxLocalLights = 4;

    std::vector<ViewInfo> views;  // in drawing order (camera depth); empty: a default view of the sky
    std::vector<DrawItem> items;  // every visible slot of every enabled renderer
    std::vector<ParticleSprite> particles;
    std::vector<WaterSurface> water;
    // The skinned items' bone palettes: per bone the three rows of the 3 x 4 matrix taking a bind-pose
    // position to the item's own space (12 floats).
    std::vector<float> bones;
    double gameTime = 0.0;  // s, what the water's waves move on
    SunLight sun;
    std::vector<LocalLight> localLights;  // the nearest few to the main view
    engine::RenderSettings atmosphere;
    DepthOfFieldInfo depthOfField;
    ScopeInfo scope;
    engine::QualityLevel quality;

    void Clear() {
        views.clear();
        items.clear();
        particles.clear();
        water.clear();
        bones.clear();
        localLights.clear();
        sun = {};
        depthOfField = {};
        scope = {};
    }
};

}  // namespace desktop
