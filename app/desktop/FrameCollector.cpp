/*
 * Turns the scene's present state into one RenderFrame: views, draw items with their bones, water,
 * lights, post effects and particles. Collect empties the frame and the per-frame caches, then
 * runs the steps in a fixed order; views come first because skinned meshes, lights and volumes
 * read frame.views. DrawMatrix supplies the matrices things are drawn with, which differ from the
 * scene's own below an Animator, where named bones take a computed pose. Its caches are keyed by
 * object address and hold for one Collect only. A mesh renderer ends up as water, as a skinned
 * body, as art parts or as plain material slots, tried in that order.
 */
#include "app/desktop/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Skinning.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace desktop {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

struct PropertyIds {
    int color = engine::MaterialPropertyId("_Color");
    int baseColor = engine::MaterialPropertyId("_BaseColor");
    int emission = engine::MaterialPropertyId("_EmissionColor");
    int mode = engine::MaterialPropertyId("_Mode");        // 0 opaque, 1 cut-out, 2 fade, 3 transparent
    int surface = engine::MaterialPropertyId("_Surface");  // 0 opaque, 1 transparent
};

// The ids are looked up once, on the first call, and then shared.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// True when `word` occurs anywhere in `text`, so "Custom/Water" matches "water". An empty text
// matches nothing.
bool ContainsNoCase(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char can have, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// The largest axis scale without its sign: (2, -3, 1) gives 3. A sphere radius multiplied by it
// still encloses a mesh that is stretched unevenly.
float MaxScale(const Matrix4x4& m) {
    const Vector3 s = m.GetScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

// Determinant of the rotation and scale part. It is negative when an odd number of axes is
// flipped: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The -1 becomes the largest size_t, meaning no limit: an asset's parts are not counted here, so
// only its material slots bound the loop. Other kinds of mesh have a single part.
std::size_t SubMeshCount(const engine::MeshRef& mesh) {
    return mesh.kind == engine::MeshKind::Asset ? static_cast<std::size_t>(-1) : 1;
}

}  // namespace

// The function may be empty. The collecting steps test it before calling and otherwise go on with
// an empty shape.
FrameCollector::FrameCollector(AssetShapes assetShapes) : _assetShapes(std::move(assetShapes)) {}

// Builds the look of one material slot from the values the renderer resolves, plus the flags read
// from the material's shader name and keywords. What nothing sets keeps MaterialLook's default.
MaterialLook FrameCollector::ResolveLook(const engine::MeshRenderer& renderer, std::size_t slot) {
    const PropertyIds& ids = Ids();
    MaterialLook look;
    const auto& materials = renderer.sharedMaterials();
    // A slot past the end of the list counts as having no material, so CollectSkinned can ask for
    // slot 0 of a renderer without slots.
    const engine::Material* material = slot < materials.size() ? materials[slot].get() : nullptr;
    // `_Color` wins over `_BaseColor` when both resolve.
    if (auto color = renderer.ResolveColor(slot, ids.color)) {
        look.color = *color;
    } else if (auto base = renderer.ResolveColor(slot, ids.baseColor)) {
        look.color = *base;
    }
    if (auto emission = renderer.ResolveColor(slot, ids.emission)) {
        // Without the keyword a material's emission stays off, as authored materials expect; a property
        // block that sets it switches it on.
        const bool keyword =
            material == nullptr || material->IsKeywordEnabled("_EMISSION") || !material->HasProperty(ids.emission);
        if (keyword) look.emission = *emission;
    }
    if (material != nullptr) {
        look.texture = material->texture;
        const std::string_view shader = material->shader;
        look.unlit = ContainsNoCase(shader, "unlit");
        look.decal = ContainsNoCase(shader, "decal") || material->IsKeywordEnabled("_DECAL");
        look.transparent = ContainsNoCase(shader, "transparent") || ContainsNoCase(shader, "fade") ||
                           material->IsKeywordEnabled("_ALPHABLEND_ON") ||
                           material->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
        // Mode 1, cut-out, stays opaque; 2 and 3 are see-through. These tests only ever switch the
        // flag on, so a shader name that asked for it is not overruled.
        if (auto mode = renderer.ResolveFloat(slot, ids.mode); mode && *mode >= 2.0f) look.transparent = true;
        if (auto surface = renderer.ResolveFloat(slot, ids.surface); surface && *surface >= 1.0f)
            look.transparent = true;
    }
    // A faded renderer is see-through whatever its shader says, so fades always show.
    if (look.color.a < 0.999f) look.transparent = true;
    // A decal is drawn as see-through even when its colour is fully opaque.
    if (look.decal) look.transparent = true;
    return look;
}

// Finds the nearest active Animator at or above the transform. A disabled one is passed over and
// the search goes on upwards.
FrameCollector::RigInfo FrameCollector::RigOf(const engine::Transform& transform) {
    if (auto found = _rigs.find(&transform); found != _rigs.end()) return found->second;
    RigInfo info;
    if (const auto* animator = transform.gameObject().GetComponent<engine::Animator>();
        animator != nullptr && animator->isActiveAndEnabled()) {
        info = {animator, &transform};
    } else if (const engine::Transform* parent = transform.parent()) {
        info = RigOf(*parent);
    }
    // The result is stored for the steps along the way too, even when no Animator was found, so a
    // sibling's search ends at the shared parent.
    _rigs.emplace(&transform, info);
    return info;
}

// The pose is worked out once per Animator in a Collect, and the bones below it then share it. The
// reference points into a cache that the next Collect clears.
const HumanoidPose& FrameCollector::PoseOf(const engine::Animator& animator) {
    auto found = _poses.find(&animator);
    if (found == _poses.end()) found = _poses.emplace(&animator, PoseFromAnimator(animator)).first;
    return found->second;
}

// Gives the matrix an object is drawn with. Below an Animator it is rebuilt from local values down
// the parent chain, so whatever hangs on a posed bone, such as an object in a hand, moves with it.
Matrix4x4 FrameCollector::DrawMatrix(const engine::Transform& transform) {
    if (auto found = _matrices.find(&transform); found != _matrices.end()) return found->second;
    const RigInfo rig = RigOf(transform);
    Matrix4x4 matrix;
    // Outside a rig, at the rig's root or without a parent, the scene's own matrix is used. The
    // recursion below therefore ends at the rig's root at the latest.
    if (rig.animator == nullptr || rig.root == &transform || transform.parent() == nullptr) {
        matrix = transform.localToWorldMatrix();
    } else {
        Vector3 position = transform.localPosition();
        engine::Quaternion rotation = transform.localRotation();
        if (std::optional<HumanBone> bone = HumanBoneFromName(transform.gameObject().name)) {
            const BonePose& pose = PoseOf(*rig.animator)[*bone];
            // Multiplied on the right, so the pose turns the bone within its own local frame, on
            // top of its authored rotation.
            rotation = rotation * pose.rotation;
            // Scales only the local height: a bone at y 1.0 with heightScale 0.5 sits at 0.5, and
            // its children come down with it.
            position.y *= pose.heightScale;
        }
        // The parent's matrix is the drawn one, not localToWorldMatrix, which would lose the pose
        // of the bones above.
        matrix = DrawMatrix(*transform.parent()) * Matrix4x4::TRS(position, rotation, transform.localScale());
    }
    _matrices.emplace(&transform, matrix);
    return matrix;
}

// Fills `frame` from scratch. The order of the calls matters: CollectViews has to run before the
// steps that measure distance from a view.
void FrameCollector::Collect(engine::Engine& engine, RenderFrame& frame) {
    frame.Clear();
    // These caches are keyed by pointer. An entry kept from the last frame would show an old pose,
    // or could belong to a new object at a reused address.
    _rigs.clear();
    _poses.clear();
    _matrices.clear();
    engine::RenderSubsystem& render = engine::RenderSubsystem::Of(engine);
    frame.atmosphere = render.renderSettings();
    const engine::QualityTable& quality = render.quality();
    // With no levels the frame keeps its default quality. An index past the end takes the last
    // level: 7 with three levels gives 2.
    if (!quality.levels.empty()) {
        frame.quality = quality.levels[std::clamp<std::size_t>(quality.current, 0, quality.levels.size() - 1)];
    }
    frame.gameTime = engine.clock().time;
    CollectViews(engine, frame);
    CollectRenderers(frame);
    CollectLights(frame);
    CollectVolumes(frame);
    CollectParticles(engine, frame);
}

// Adds one view per active camera, in ascending depth.
void FrameCollector::CollectViews(engine::Engine& engine, RenderFrame& frame) {
    engine::CameraSubsystem* cameras = engine.GetSubsystem<engine::CameraSubsystem>();
    if (cameras == nullptr) return;
    const engine::Camera* mainCamera = engine::Camera::main().Get();
    std::vector<const engine::Camera*> list;
    for (const auto& ref : cameras->cameras()) {
        if (const engine::Camera* camera = ref.Get(); camera != nullptr && camera->isActiveAndEnabled()) {
            list.push_back(camera);
        }
    }
    // The stable sort keeps cameras of equal depth in their listed order, so the order of views
    // does not change from frame to frame.
    std::stable_sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->depth < b->depth; });
    for (const engine::Camera* camera : list) {
        // Taken once, so the matrices, position and clip distances of a view all come from the
        // same projection.
        const engine::CameraProjection projection = camera->projection();
        ViewInfo view;
        view.view = projection.WorldToCameraMatrix();
        view.projection = projection.ProjectionMatrix();
        view.position = projection.position;
        view.forward = projection.rotation * Vector3::Forward();
        view.nearClip = projection.nearClip;
        view.farClip = projection.farClip;
        view.fieldOfView = projection.fieldOfView;
        view.aspect = projection.Aspect();
        view.pixelRect = projection.pixelRect;
        view.cullingMask = camera->cullingMask;
        // If the main camera is missing or inactive, no view is marked; later steps then fall back
        // to the first view.
        view.isMain = camera == mainCamera;
        frame.views.push_back(view);
    }
}

// Sorts the active mesh renderers into water or draw items. The first route that accepts a
// renderer ends its turn, so it is not drawn twice.
void FrameCollector::CollectRenderers(RenderFrame& frame) {
    engine::RenderSubsystem* render = engine::RenderSubsystem::TryCurrent();
    if (render == nullptr) return;
    for (const auto& ref : render->meshRenderers()) {
        const engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr || !renderer->isActiveAndEnabled() || renderer->mesh.IsEmpty()) continue;
        const engine::Transform& transform = renderer->transform();
        const Matrix4x4 model = DrawMatrix(transform);
        // A built-in mesh, or a collector without a shape function, gets an empty shape. Having
        // neither parts nor a binding, it falls through to the plain slot loop.
        const AssetShape shape = renderer->mesh.kind == engine::MeshKind::Asset && _assetShapes
                                     ? _assetShapes(renderer->mesh)
                                     : AssetShape{};
        const engine::Bounds local =
            renderer->mesh.kind == engine::MeshKind::Asset ? shape.bounds : renderer->mesh.LocalBounds();
        if (CollectWater(*renderer, model, local, frame)) continue;
        // The shared values are filled in once; the slot loop then changes only `subMesh` and
        // `look` before adding a copy.
        DrawItem item;
        item.mesh = renderer->mesh;
        item.model = model;
        item.castShadows = renderer->castShadows;
        item.receiveShadows = renderer->receiveShadows;
        // Mirroring reverses the winding of the triangles, so the front faces of such an item run
        // the other way round.
        item.mirrored = Determinant3(model) < 0.0f;
        item.layer = renderer->gameObject().layer();
        item.center = model.MultiplyPoint3x4(local.center);
        // Radius of a sphere around the scaled bounds: extents (1, 2, 2) have length 3, and a
        // largest scale of 2 makes it 6.
        item.radius = local.extents.Magnitude() * MaxScale(model);
        item.objectId = static_cast<std::uint64_t>(renderer->gameObject().instanceId());
        // A skinned renderer whose shape has no binding is not caught here and is drawn like an
        // ordinary mesh.
        if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer);
            skinned != nullptr && shape.binding != nullptr) {
            CollectSkinned(*skinned, shape, item, frame);
            continue;
        }
        if (!shape.parts.empty()) {
            CollectArtParts(*renderer, shape.parts, item, frame);
            continue;
        }
        // No slots at all: a quick prototype, drawn in the default grey. Empty slots draw nothing.
        const std::size_t slots = std::max<std::size_t>(1, renderer->materialCount());
        const std::size_t meshSlots = SubMeshCount(renderer->mesh);
        // With three materials an asset mesh gives three items, but a built-in mesh stops after
        // slot 0. With no materials the loop still runs once.
        for (std::size_t slot = 0; slot < slots && slot < meshSlots; ++slot) {
            if (renderer->materialCount() > 0 && !renderer->sharedMaterials()[slot]) continue;
            item.subMesh = static_cast<std::uint32_t>(slot);
            item.look = ResolveLook(*renderer, slot);
            frame.items.push_back(item);
        }
    }
}

// Adds one item per art part. The art supplies the texture and tint, the renderer's slot the
// remaining look. `item` is a copy, so the caller's stays as it was.
void FrameCollector::CollectArtParts(const engine::MeshRenderer& renderer, std::span<const ArtPartLook> parts,
                                     DrawItem item, RenderFrame& frame) {
    const PropertyIds& ids = Ids();
    const std::size_t slots = renderer.materialCount();
    for (std::size_t part = 0; part < parts.size(); ++part) {
        // Parts beyond the last slot share it: four parts and two slots use slots 0, 1, 1, 1. The
        // zero case is separate because `slots - 1` would wrap round.
        const std::size_t slot = slots == 0 ? 0 : std::min(part, slots - 1);
        if (slots > 0 && !renderer.sharedMaterials()[slot]) continue;
        item.subMesh = static_cast<std::uint32_t>(part);
        item.look = ResolveLook(renderer, slot);
        // Asks whether the slot really sets a colour. Otherwise the look holds its default, which
        // would discolour the art, so white is used instead.
        const bool coloured =
            slots > 0 && (renderer.ResolveColor(slot, ids.color) || renderer.ResolveColor(slot, ids.baseColor));
        const Color own = coloured ? item.look.color : Color::White();
        const Color& tint = parts[part].tint;
        // The colours multiply, so a tint of 0.5 and a slot colour of 0.8 give 0.4. Alpha comes
        // from the slot alone, so fading the renderer fades the art.
        item.look.color = {tint.r * own.r, tint.g * own.g, tint.b * own.b, own.a};
        item.look.texture = parts[part].material;
        frame.items.push_back(item);
    }
}

// Draws a body from its bones: places them, picks the near or far mesh, appends the bone palette
// and adds one item per part. `shape` and `item` are copies because the far mesh replaces values
// in both.
void FrameCollector::CollectSkinned(const engine::SkinnedMeshRenderer& renderer, AssetShape shape, DrawItem item,
                                    RenderFrame& frame) {
    // Where the bones are decides where the body is: a ragdoll leaves its renderer's object behind.
    auto placeBones = [&](const SkinBinding& binding) {
        _boneWorld.clear();
        // The box starts inside out, so the first bone found sets both ends. If none is found
        // `lo.x` stays above `hi.x`, and the test below keeps the centre and radius already in the
        // item.
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (const std::string& name : binding.boneNames) {
            std::optional<Matrix4x4> world;
            for (const auto& ref : renderer.bones) {
                const engine::Transform* bone = ref.Get();
                // Bones are matched by name, not by position in the renderer's list. The first one
                // with the right name is taken, and null entries are skipped.
                if (bone == nullptr || bone->gameObject().name != name) continue;
                world = DrawMatrix(*bone);
                lo = Vector3::Min(lo, world->GetPosition());
                hi = Vector3::Max(hi, world->GetPosition());
                break;
            }
            // A missing bone is pushed as an empty entry, which keeps this list in step with
            // `boneNames`. Leaving it out would shift the bones that follow.
            _boneWorld.push_back(world);
        }
        if (lo.x <= hi.x) {
            item.center = (lo + hi) * 0.5f;
            // Half the diagonal of the bone box plus a margin for the body around the bones: a
            // diagonal of 1.8 and a boundsRadius of 1.5 give 0.9 + 0.6 = 1.5. The margin is at
            // least 0.1.
            item.radius = (hi - lo).Magnitude() * 0.5f + std::max(0.1f, renderer.boundsRadius - 0.9f);
        }
    };
    placeBones(*shape.binding);
    // Far away the lighter cut draws; its parts and bones are its own.
    if (!renderer.farMesh.IsEmpty() && _assetShapes && !frame.views.empty()) {
        // The view marked as main decides; if none is marked, the first one does.
        const ViewInfo* main = &frame.views.front();
        for (const ViewInfo& view : frame.views)
            if (view.isMain) main = &view;
        // The lower limit avoids dividing by zero when the camera is at the body's centre.
        const float distance = std::max(0.01f, Vector3::Distance(item.center, main->position));
        const float pixelsPerRadian =
            main->pixelRect.height / (2.0f * std::tan(main->fieldOfView * 0.5f * 3.14159265f / 180.0f));
        // Estimates how many pixels 1.8 units cover. A view 1080 pixels high with a 60 degree
        // field gives about 935 per radian, so at distance 20 the result is about 84, and a
        // farPixels of 100 selects the far mesh.
        if (1.8f / distance * pixelsPerRadian < renderer.farPixels) {
            // A far mesh without a binding could not be posed, so the near one stays. Otherwise
            // mesh, shape and bone list change together, because the palette follows the binding's
            // bone order.
            if (const AssetShape far = _assetShapes(renderer.farMesh); far.binding != nullptr) {
                shape = far;
                item.mesh = renderer.farMesh;
                placeBones(*shape.binding);
            }
        }
    }
    // The palette takes 12 values per bone, so 240 values already stored make this body start at
    // bone 20. It must be read before the append below, and the body's parts all share it.
    item.boneBase = static_cast<std::int32_t>(frame.bones.size() / 12);
    AppendSkinPalette(*shape.binding, _boneWorld, item.model, frame.bones);

    // Slots are matched to parts by the art material they name; a part without one looks like slot 0 in its
    // own art colour, so a fade or a hidden body still reaches it.
    const auto& materials = renderer.sharedMaterials();
    for (std::size_t part = 0; part < shape.parts.size(); ++part) {
        const ArtPartLook& art = shape.parts[part];
        std::optional<std::size_t> slot;
        for (std::size_t i = 0; i < materials.size() && !slot; ++i)
            if (materials[i] && materials[i]->texture == art.material) slot = i;
        item.subMesh = static_cast<std::uint32_t>(part);
        if (slot) {
            item.look = ResolveLook(renderer, *slot);
        } else {
            item.look = ResolveLook(renderer, 0);
            // Only the colour is the art's; alpha stays that of slot 0, which is how a fade
            // carries over.
            item.look.color = {art.tint.r, art.tint.g, art.tint.b, item.look.color.a};
            // The glow of slot 0 belongs to another part, so it is not copied here.
            item.look.emission = Color::Black();
        }
        item.look.texture = art.material;
        frame.items.push_back(item);
    }
}

// Returns true when the renderer was taken as water, which tells the caller to add no draw item.
// That needs a Plane mesh whose first material has a shader with "water" in its name.
bool FrameCollector::CollectWater(const engine::MeshRenderer& renderer, const Matrix4x4& model,
                                  const engine::Bounds& local, RenderFrame& frame) {
    if (renderer.mesh.kind != engine::MeshKind::Plane || renderer.materialCount() == 0) return false;
    const engine::Material* material = renderer.sharedMaterials()[0].get();
    if (material == nullptr || !ContainsNoCase(material->shader, "water")) return false;
    static const int ampA = engine::MaterialPropertyId("_WaveAAmplitude"),
                     speedA = engine::MaterialPropertyId("_WaveASpeed"),
                     dirA = engine::MaterialPropertyId("_WaveADirection"),
                     ampB = engine::MaterialPropertyId("_WaveBAmplitude"),
                     speedB = engine::MaterialPropertyId("_WaveBSpeed"),
                     dirB = engine::MaterialPropertyId("_WaveBDirection"),
                     shallow = engine::MaterialPropertyId("_ShallowColor"),
                     deep = engine::MaterialPropertyId("_DeepColor"),
                     foam = engine::MaterialPropertyId("_ContactFoamRange");
    WaterSurface water;
    water.model = model;
    water.center = model.MultiplyPoint3x4(local.center);
    water.radius = local.extents.Magnitude() * MaxScale(model);
    water.layer = renderer.gameObject().layer();
    // Read only when the material has the property, so that WaterSurface keeps its own defaults
    // otherwise.
    if (material->HasProperty(shallow)) water.shallow = material->GetColor(shallow);
    if (material->HasProperty(deep)) water.deep = material->GetColor(deep);
    if (material->HasProperty(dirA)) water.directionA = material->GetVector(dirA);
    if (material->HasProperty(dirB)) water.directionB = material->GetVector(dirB);
    water.amplitudeA = material->GetFloat(ampA);
    water.speedA = material->GetFloat(speedA);
    water.amplitudeB = material->GetFloat(ampB);
    water.speedB = material->GetFloat(speedB);
    water.foamRange = material->GetFloat(foam);
    frame.water.push_back(water);
    return true;
}

// Picks one directional light as the sun and gathers the others by distance, up to
// kMaxLocalLights.
void FrameCollector::CollectLights(RenderFrame& frame) {
    engine::RenderSubsystem* render = engine::RenderSubsystem::TryCurrent();
    if (render == nullptr) return;
    // Distances are measured from the first view, or from the world's origin when there is none.
    const Vector3 eye = frame.views.empty() ? Vector3::Zero() : frame.views.front().position;
    std::vector<LocalLight> locals;
    for (const auto& ref : render->lights()) {
        const engine::Light* light = ref.Get();
        if (light == nullptr || !light->isActiveAndEnabled()) continue;
        // A negative, infinite or NaN intensity counts as 0. NaN would also upset the comparison
        // that chooses the sun.
        const float intensity = std::isfinite(light->intensity) ? std::max(0.0f, light->intensity) : 0.0f;
        const engine::Transform& transform = light->transform();
        if (light->type == engine::LightType::Directional) {
            // The brightest directional light is the sun; the others are not drawn.
            if (frame.sun.present && frame.sun.intensity >= intensity) continue;
            // Reached by the first directional light and by a strictly brighter one: after 1.0, a
            // light of 1.3 takes over, but another 1.0 does not.
            frame.sun = {true, transform.forward().Normalized(), light->color, intensity, light->shadows};
            continue;
        }
        LocalLight local;
        local.position = transform.position();
        local.direction = transform.forward().Normalized();
        local.color = light->color;
        local.intensity = intensity;
        local.range = std::max(0.01f, light->range);
        if (light->type == engine::LightType::Spot) {
            // `spotAngle` is the full cone, so 60 degrees gives a half angle of 30 and a cosine of
            // about 0.866. The limits keep the half angle below 90, where the cosine is still
            // positive.
            const float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f;
            local.spotCos = std::cos(half * 3.14159265f / 180.0f);
        }
        locals.push_back(local);
    }
    // Squared distances sort the same way without a square root, and the stable sort keeps equally
    // distant lights from swapping places.
    std::stable_sort(locals.begin(), locals.end(), [&](const LocalLight& a, const LocalLight& b) {
        return (a.position - eye).SqrMagnitude() < (b.position - eye).SqrMagnitude();
    });
    // Has to follow the sort, so that the lights cut off are the farthest ones.
    if (locals.size() > RenderFrame::kMaxLocalLights) locals.resize(RenderFrame::kMaxLocalLights);
    frame.localLights = std::move(locals);
}

// Chooses a lens mask and a depth of field independently, so the two may come from different
// volumes.
void FrameCollector::CollectVolumes(RenderFrame& frame) {
    engine::RenderSubsystem* render = engine::RenderSubsystem::TryCurrent();
    if (render == nullptr) return;
    const ViewInfo* main = nullptr;
    for (const ViewInfo& view : frame.views) {
        // Takes the first view to begin with and gives it up only for one marked as main.
        if (view.isMain || main == nullptr) main = &view;
    }
    const engine::PostProcessVolume* best = nullptr;
    std::shared_ptr<engine::DepthOfField> bestDof;
    const engine::PostProcessVolume* bestLens = nullptr;
    std::shared_ptr<engine::LensMask> lens;
    for (const auto& ref : render->volumes()) {
        const engine::PostProcessVolume* volume = ref.Get();
        if (volume == nullptr || !volume->isActiveAndEnabled()) continue;
        // An eyepiece is the screen's, not the place's: any active volume with one applies.
        if (auto mask = volume->TryGetEffect<engine::LensMask>();
            mask && mask->enabled && volume->weight > 0.0f &&
            (bestLens == nullptr || volume->priority >= bestLens->priority)) {
            bestLens = volume;
            lens = mask;
        }
        auto dof = volume->TryGetEffect<engine::DepthOfField>();
        if (!dof || !dof->enabled) continue;
        if (!volume->isGlobal) {
            // A local volume is the box of its object's scale around its position.
            const engine::Transform& t = volume->transform();
            // Half the scale is the box's extent, so a scale of 10 at x 0 covers -5 to 5. The
            // object's rotation plays no part.
            const engine::Bounds box{t.position(), t.lossyScale() * 0.5f};
            // Without a view there is no position to test, so local volumes are skipped and only
            // global ones can apply.
            if (main == nullptr || !box.Contains(main->position)) continue;
        }
        // Higher priority wins, and on a tie the later volume in the list replaces the earlier.
        if (best == nullptr || volume->priority >= best->priority) {
            best = volume;
            bestDof = dof;
        }
    }
    if (lens) {
        auto finite = [](float v, float fallback, float low, float high) {
            // std::clamp would let a NaN through, so values that are not finite take the fallback:
            // an aperture of NaN becomes 0.94, while 3 is limited to 1.5.
            return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
        };
        ScopeInfo& scope = frame.scope;
        scope.enabled = true;
        scope.aperture = finite(lens->aperture, 0.94f, 0.1f, 1.5f);
        scope.outside = lens->outside;
        scope.reticle = lens->reticle;
        scope.reticleWidth = finite(lens->reticleWidth, 2.0f, 0.0f, 32.0f);
        scope.postWidth = finite(lens->postWidth, 8.0f, 0.0f, 64.0f);
        scope.rimDarkening = finite(lens->rimDarkening, 0.55f, 0.0f, 1.0f);
        scope.fringe = finite(lens->fringe, 2.5f, 0.0f, 8.0f);
        scope.rimBlur = finite(lens->rimBlur, 2.0f, 0.0f, 8.0f);
    }
    // This return comes after the scope is filled, because an eyepiece can be active with no depth
    // of field.
    if (best == nullptr) return;
    DepthOfFieldInfo& out = frame.depthOfField;
    out.enabled = true;
    // Bad numbers are handled as for the scope: a focus distance of NaN becomes 10, and 0 is
    // raised to 0.1.
    out.focusDistance = std::clamp(std::isfinite(bestDof->focusDistance) ? bestDof->focusDistance : 10.0f, 0.1f, 1e5f);
    out.aperture = std::clamp(std::isfinite(bestDof->aperture) ? bestDof->aperture : 0.0f, 0.0f, 32.0f);
    out.focalLength = std::clamp(std::isfinite(bestDof->focalLength) ? bestDof->focalLength : 50.0f, 1.0f, 300.0f);
    out.weight = std::clamp(std::isfinite(best->weight) ? best->weight : 1.0f, 0.0f, 1.0f);
    // No aperture or no weight would mean no blur, so the effect is switched off. An aperture that
    // is not finite became 0 above and ends here too.
    if (out.aperture <= 0.0f || out.weight <= 0.0f) out.enabled = false;
}

// Hands the state of each living, active effect to `_particles`, which Collect does not clear
// between frames.
void FrameCollector::CollectParticles(engine::Engine& engine, RenderFrame& frame) {
    engine::RenderSubsystem* render = engine::RenderSubsystem::TryCurrent();
    if (render == nullptr) return;
    const engine::FrameClock& clock = engine.clock();
    for (const auto& ref : render->particleEffects()) {
        const engine::ParticleEffect* effect = ref.Get();
        if (effect == nullptr || !effect->isActiveAndEnabled() || !effect->IsAlive()) continue;
        const engine::Transform& transform = effect->transform();
        EmitterState state;
        // The instance id names the same effect from one frame to the next.
        state.id = static_cast<std::uint64_t>(effect->instanceId());
        // Uses the drawn matrix, so an effect attached to a posed bone starts where that bone
        // appears.
        state.position = DrawMatrix(transform).GetPosition();
        state.rotation = transform.rotation();
        state.duration = effect->duration;
        state.loop = effect->loop;
        state.startDelay = effect->startDelay;
        state.emission = effect->emission;
        state.playing = effect->isPlaying();
        state.alive = effect->IsAlive();
        state.time = effect->time();
        // An effect on unscaled time keeps moving when the time scale is 0; the others stand still
        // with the game.
        _particles.Collect(state, effect->useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime, frame.particles);
    }
    // Called once, after the loop has passed on the effects of this frame.
    _particles.EndFrame();
}

}  // namespace desktop
