#pragma once
// FrameCollector: reads one frame of the engine's rendering data into a RenderFrame: the enabled cameras in
// depth order, every enabled mesh renderer's material slots with their resolved look and (for characters)
// their posed matrices, the sun and the nearest local lights, ambient and fog, the depth-of-field volume
// that applies to the main camera, the particles, and the current quality level. CPU only.
//
// Characters: an enabled Animator marks the root of a rig; bones below it (HumanoidPose.h) get the pose of
// its playing states, and every renderer under a posed bone moves with it. Poses are computed once per
// animator per frame, posed matrices once per transform per frame.
//
// Owned by the desktop renderer (one per run); holds no handles between frames except the particle clocks.

#include <functional>
#include <unordered_map>

#include "app/desktop/HumanoidPose.h"
#include "app/desktop/ParticleField.h"
#include "app/desktop/RenderFrame.h"
#include "engine/math/Bounds.h"

namespace engine {
class Animator;
class Engine;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace desktop {

class FrameCollector {
public:
    // Local bounds of a mesh asset (primitives are known); the renderer's mesh cache answers.
    using AssetBounds = std::function<engine::Bounds(const engine::MeshRef&)>;

    explicit FrameCollector(AssetBounds assetBounds = {});

    // Fills `frame` (cleared first) from the engine's current state.
    void Collect(engine::Engine& engine, RenderFrame& frame);

    // The look of one slot of a renderer (public for tests).
    static MaterialLook ResolveLook(const engine::MeshRenderer& renderer, std::size_t slot);

    // The world matrix a transform is drawn with this frame: its own, or the posed one under a rig.
    // Valid during and after Collect until the next Collect.
    engine::Matrix4x4 DrawMatrix(const engine::Transform& transform);

private:
    struct RigInfo {
        const engine::Animator* animator = nullptr;  // null: not under a rig
        const engine::Transform* root = nullptr;
    };

    RigInfo RigOf(const engine::Transform& transform);
    const HumanoidPose& PoseOf(const engine::Animator& animator);
    void CollectViews(engine::Engine& engine, RenderFrame& frame);
    void CollectRenderers(RenderFrame& frame);
    // A plane with a "Water" material goes to the water pass instead of the geometry; true when it did.
    static bool CollectWater(const engine::MeshRenderer& renderer, const engine::Matrix4x4& model,
                             const engine::Bounds& local, RenderFrame& frame);
    void CollectLights(RenderFrame& frame);
    void CollectVolumes(RenderFrame& frame);
    void CollectParticles(engine::Engine& engine, RenderFrame& frame);

    AssetBounds _assetBounds;
    ParticleField _particles;
    // The surface index of a material's texture name, adding it to the frame's list when new.
    std::uint32_t SurfaceOf(const std::string& texture, RenderFrame& frame);

    std::unordered_map<std::string, std::uint32_t> _surfaceIds;
    std::unordered_map<const engine::Transform*, RigInfo> _rigs;
    std::unordered_map<const engine::Animator*, HumanoidPose> _poses;
    std::unordered_map<const engine::Transform*, engine::Matrix4x4> _matrices;
};

}  // namespace desktop
