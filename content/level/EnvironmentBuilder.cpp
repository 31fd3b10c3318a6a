/*
 * Turns plain prop, light and ambient records into engine objects and settings. For a prop, one
 * scale is worked out from its shape and authored size, then shared by the primitive mesh, the
 * collider and the navigation source, so the three agree. The prop's own object is left at unit
 * scale, which is why collider and navigation sizes are multiplied out by hand. An unknown layer,
 * light type or ambient mode is logged and replaced by a fallback, so building goes on. Ambient
 * values go into render settings shared by the whole engine, so a later call overwrites an earlier
 * one.
 */
#include "content/level/EnvironmentBuilder.h"

#include <algorithm>
#include <string>

#include "content/props/ArtModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/ballistics/SurfaceTypeProvider.h"

namespace content {

namespace {

using engine::Vector3;

// Primitive meshes are 1 m boxes and spheres, 1 x 2 m cylinders and capsules, and 10 x 10 m planes: the
// object's scale turns them into the authored size.
Vector3 ScaleFor(const PropData& prop) {
    // A cylinder authored as 2 x 6 x 2 m gets scale (2, 3, 2), as its mesh is already 2 m tall. A
    // plane of 20 x 30 m gets (2, 1, 3); its authored height is ignored.
    switch (prop.shape) {
        case PropShape::Cylinder:
        case PropShape::Capsule:
            return {prop.size.x, prop.size.y * 0.5f, prop.size.z};
        case PropShape::Plane:
            return {prop.size.x * 0.1f, 1.0f, prop.size.z * 0.1f};
        case PropShape::Box:
        case PropShape::Sphere:
            break;
    }
    return prop.size;
}

engine::MeshKind MeshFor(PropShape shape) {
    switch (shape) {
        case PropShape::Box:
            return engine::MeshKind::Box;
        case PropShape::Cylinder:
            return engine::MeshKind::Cylinder;
        case PropShape::Sphere:
            return engine::MeshKind::Sphere;
        case PropShape::Capsule:
            return engine::MeshKind::Capsule;
        case PropShape::Plane:
            return engine::MeshKind::Plane;
    }
    // Reached only by a value that matches none of the cases above.
    return engine::MeshKind::Box;
}

int LayerOf(const PropData& prop) {
    const int layer = engine::LayerMask::NameToLayer(prop.layer);
    // A negative index means the name is not a known layer; 0 is a valid one, hence the test for
    // >= 0.
    if (layer >= 0) return layer;
    engine::Log::Error("content: prop '" + prop.name + "' names the unknown layer '" + prop.layer + "'");
    return engine::Layers::Default;
}

// The collider sits on the prop's own unit-scale object, sized to the authored prop (`scale` is what the
// primitive mesh is scaled by), so marks left on it keep their size.
void AddCollider(engine::GameObject& object, PropShape shape, Vector3 scale) {
    // Each case multiplies the primitive's own dimensions by the scale, which gives back the
    // authored size: a 2 x 6 x 2 m cylinder has scale (2, 3, 2) and gets a box of 2 x 6 x 2. A
    // change to the factors in ScaleFor must be matched here and in AddNavigation.
    switch (shape) {
        case PropShape::Box:
            object.AddComponent<engine::BoxCollider>().SetSize(scale);
            break;
        case PropShape::Cylinder:
            // A cylinder collides as its bounding box, so the corners reach past the round side
            // that is drawn.
            object.AddComponent<engine::BoxCollider>().SetSize(Vector3::Scale({1.0f, 2.0f, 1.0f}, scale));
            break;
        case PropShape::Sphere:
            // A sphere has one radius, so the longest axis decides: a size of 2 x 1 x 1 gives
            // radius 1, which encloses the flattened mesh.
            object.AddComponent<engine::SphereCollider>().SetRadius(0.5f * std::max({scale.x, scale.y, scale.z}));
            break;
        case PropShape::Capsule: {
            auto& capsule = object.AddComponent<engine::CapsuleCollider>();
            // The wider of the two horizontal axes sets the radius, and doubling scale.y undoes
            // the halving in ScaleFor.
            capsule.SetRadius(0.5f * std::max(scale.x, scale.z));
            capsule.SetHeight(2.0f * scale.y);
            break;
        }
        case PropShape::Plane: {
            // A thin slab whose top is the plane.
            auto& slab = object.AddComponent<engine::BoxCollider>();
            // A plane's y scale is 1, so the slab stays 0.1 m thick whatever its extent. Centred
            // at -0.05, it spans y from -0.1 to 0 in the prop's space.
            slab.SetSize(Vector3::Scale({10.0f, 0.1f, 10.0f}, scale));
            slab.SetCenter({0.0f, -0.05f, 0.0f});
            break;
        }
    }
}

void AddNavigation(engine::GameObject& object, const PropData& prop, Vector3 scale) {
    // Props without a navigation role get no source at all, which differs from NotWalkable, where
    // a source is added and marked as such.
    if (prop.navigation == PropNavigation::None) return;
    auto& source = object.AddComponent<engine::NavMeshSource>();
    source.area =
        prop.navigation == PropNavigation::Walkable ? engine::NavMeshArea::Walkable : engine::NavMeshArea::NotWalkable;
    // Unscaled bounds of the primitive; these defaults already fit the box and the sphere. Round
    // shapes are described to navigation by their bounding boxes.
    Vector3 size = Vector3::One();
    Vector3 center = Vector3::Zero();
    switch (prop.shape) {
        case PropShape::Cylinder:
        case PropShape::Capsule:
            size = {1.0f, 2.0f, 1.0f};
            break;
        case PropShape::Plane:
            size = {10.0f, 0.1f, 10.0f};
            center = {0.0f, -0.05f, 0.0f};
            break;
        case PropShape::Box:
        case PropShape::Sphere:
            break;
    }
    // The object has unit scale, so the scale has to be applied here or every source would keep
    // the primitive's size.
    source.size = Vector3::Scale(size, scale);
    source.center = Vector3::Scale(center, scale);
}

}  // namespace

engine::GameObject& BuildProp(const PropData& prop, engine::Transform* parent) {
    const Vector3 scale = ScaleFor(prop);
    engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{.name = prop.name,
                                                                                  .parent = parent,
                                                                                  .localPosition = prop.position,
                                                                                  .localRotation = prop.rotation,
                                                                                  .layer = LayerOf(prop)});
    if (prop.visible && !prop.mesh.empty()) {
        auto material = engine::Material::Create(prop.name, "Standard");
        if (prop.tint) material->SetColor("_Color", *prop.tint);
        // The model receives the authored size, not `scale`: the half and tenth factors hold only
        // for primitive meshes.
        engine::GameObject& model = AddArtModel({prop.mesh, prop.meshMin, prop.meshMax, Vector3::Zero(), prop.size},
                                                object.transform(), material);
        // Relies on the returned object itself carrying the MeshRenderer; the result is used
        // without a null check.
        model.GetComponent<engine::MeshRenderer>()->castShadows = prop.shadows;
    } else if (prop.visible) {
        // The scaled primitive is a child: the prop's own object (and its collider) keeps unit scale.
        engine::GameObject& mesh = engine::GameObject::Create(engine::GameObjectDef{
            .name = "Mesh", .parent = &object.transform(), .localScale = scale, .layer = object.layer()});
        auto material = engine::Material::Create(prop.name, "Standard");
        material->SetColor("_Color", prop.color);
        material->texture = prop.texture;
        mesh.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(MeshFor(prop.shape)), material).castShadows =
            prop.shadows;
    }
    // Independent of visibility: an invisible prop can still block and shape navigation.
    if (prop.collider) AddCollider(object, prop.shape, scale);
    // The surface type sits on the same object as the collider; a prop without a collider gets
    // none, even if it names a surface.
    if (prop.collider && prop.surface) object.AddComponent<game::SurfaceTypeProvider>(*prop.surface);
    AddNavigation(object, prop, scale);
    return object;
}

engine::GameObject& BuildLight(const LightData& light, engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{
        .name = light.name, .parent = parent, .localPosition = light.position, .localRotation = light.rotation});
    // Names are matched exactly, including case: "point" is logged as unknown and yields a
    // directional light.
    engine::LightType type = engine::LightType::Directional;
    if (light.type == "Point") {
        type = engine::LightType::Point;
    } else if (light.type == "Spot") {
        type = engine::LightType::Spot;
    } else if (light.type != "Directional") {
        engine::Log::Error("content: light '" + light.name + "' has the unknown type '" + light.type +
                           "'; a directional light is used");
    }
    auto& component = object.AddComponent<engine::Light>(type);
    component.color = light.color;
    component.intensity = light.intensity;
    component.range = light.range;
    component.shadows = light.shadows;
    return object;
}

void ApplyAmbient(const AmbientData& ambient, std::string_view source) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    if (ambient.mode == "Flat") {
        settings.ambientMode = engine::AmbientMode::Flat;
    } else {
        // `source` serves only to say in the log whose data is wrong.
        if (ambient.mode != "Trilight")
            engine::Log::Error("content: " + std::string(source) + " has the unknown ambient mode '" + ambient.mode +
                               "'; Trilight is used");
        settings.ambientMode = engine::AmbientMode::Trilight;
    }
    // All three colours are written in either mode, so no value from an earlier map stays behind.
    settings.ambientLight = ambient.sky;
    settings.ambientEquatorColor = ambient.equator;
    settings.ambientGroundColor = ambient.ground;
    settings.ambientIntensity = ambient.intensity;
    settings.skyColor = ambient.background;
    settings.fog = ambient.fog;
    settings.fogColor = ambient.fogColor;
    settings.fogDensity = ambient.fogDensity;
    // Comes last so that the update works from the values just written.
    engine::RenderSettings::UpdateEnvironment();
}

}  // namespace content
