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
// A generated mesh (a named asset with parts) draws every part: part i takes the renderer's slot i, or its
// last slot when it has fewer (most have one, or none), for its shader and flags; its colour is the part's
// art tint, multiplied by the slot's colour when the slot gives one (a red car, a faded prop).
//
// A SkinnedMeshRenderer draws its generated mesh bent by its bones' drawn matrices (posed or ragdolled), its
// parts matched to slots by art material (engine/render/SkinnedMeshRenderer.h).
//
// Owned by the desktop renderer (one per run); holds no handles between frames except the particle clocks.

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/desktop/HumanoidPose.h"
#include "app/desktop/ParticleField.h"
#include "app/desktop/RenderFrame.h"
#include "engine/math/Bounds.h"

namespace engine {
class Animator;
class Engine;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace desktop {

class FrameCollector {
public:
    // Bounds and parts of a mesh asset (primitives are known); the renderer's mesh cache answers.
    using AssetShapes = std::function<AssetShape(const engine::MeshRef&)>;

    explicit FrameCollector(AssetShapes assetShapes = {});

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
    // A generated mesh draws each of its parts, in its art material's tint times the renderer's colour.
    static void CollectArtParts(const engine::MeshRenderer& renderer, std::span<const ArtPartLook> parts, DrawItem item,
                                RenderFrame& frame);
    // A skinned body: its bone palette from the bones' drawn matrices, its parts matched to the renderer's
    // slots by art material, the far cut when it is small on the main view.
    void CollectSkinned(const engine::SkinnedMeshRenderer& renderer, AssetShape shape, DrawItem item,
                        RenderFrame& frame);
    // A plane with a "Water" material goes to the water pass instead of the geometry; true when it did.
    static bool CollectWater(const engine::MeshRenderer& renderer, const engine::Matrix4x4& model,
                             const engine::Bounds& local, RenderFrame& frame);
    void CollectLights(RenderFrame& frame);
    void CollectVolumes(RenderFrame& frame);
    void CollectParticles(engine::Engine& engine, RenderFrame& frame);

    AssetShapes _assetShapes;
    ParticleField _particles;
    std::unordered_map<const engine::Transform*, RigInfo> _rigs;
    std::unordered_map<const engine::Animator*, HumanoidPose> _poses;
    std::unordered_map<const engine::Transform*, engine::Matrix4x4> _matrices;
    std::vector<std::optional<engine::Matrix4x4>> _boneWorld;  // reused per skinned body
};

}  // namespace desktop
