#include "content/level/EnvironmentBuilder.h"

#include <string>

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
    return engine::MeshKind::Box;
}

int LayerOf(const PropData& prop) {
    const int layer = engine::LayerMask::NameToLayer(prop.layer);
    if (layer >= 0) return layer;
    engine::Log::Error("content: prop '" + prop.name + "' names the unknown layer '" + prop.layer + "'");
    return engine::Layers::Default;
}

void AddCollider(engine::GameObject& object, PropShape shape) {
    switch (shape) {
        case PropShape::Box:
            object.AddComponent<engine::BoxCollider>();
            break;
        case PropShape::Cylinder:
            object.AddComponent<engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
            break;
        case PropShape::Sphere:
            object.AddComponent<engine::SphereCollider>();
            break;
        case PropShape::Capsule:
            object.AddComponent<engine::CapsuleCollider>();
            break;
        case PropShape::Plane: {
            // A thin slab whose top is the plane.
            auto& slab = object.AddComponent<engine::BoxCollider>();
            slab.SetSize({10.0f, 0.1f, 10.0f});
            slab.SetCenter({0.0f, -0.05f, 0.0f});
            break;
        }
    }
}

void AddNavigation(engine::GameObject& object, const PropData& prop) {
    if (prop.navigation == PropNavigation::None) return;
    auto& source = object.AddComponent<engine::NavMeshSource>();
    source.area =
        prop.navigation == PropNavigation::Walkable ? engine::NavMeshArea::Walkable : engine::NavMeshArea::NotWalkable;
    switch (prop.shape) {
        case PropShape::Cylinder:
        case PropShape::Capsule:
            source.size = {1.0f, 2.0f, 1.0f};
            break;
        case PropShape::Plane:
            source.size = {10.0f, 0.1f, 10.0f};
            source.center = {0.0f, -0.05f, 0.0f};
            break;
        case PropShape::Box:
        case PropShape::Sphere:
            break;
    }
}

}  // namespace

engine::GameObject& BuildProp(const PropData& prop, engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{.name = prop.name,
                                                                                  .parent = parent,
                                                                                  .localPosition = prop.position,
                                                                                  .localRotation = prop.rotation,
                                                                                  .localScale = ScaleFor(prop),
                                                                                  .layer = LayerOf(prop)});
    if (prop.visible) {
        auto material = engine::Material::Create(prop.name, "Standard");
        material->SetColor("_Color", prop.color);
        object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(MeshFor(prop.shape)), material);
    }
    if (prop.collider) AddCollider(object, prop.shape);
    if (prop.collider && prop.surface) object.AddComponent<game::SurfaceTypeProvider>(*prop.surface);
    AddNavigation(object, prop);
    return object;
}

engine::GameObject& BuildLight(const LightData& light, engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(engine::GameObjectDef{
        .name = light.name, .parent = parent, .localPosition = light.position, .localRotation = light.rotation});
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
        if (ambient.mode != "Trilight")
            engine::Log::Error("content: " + std::string(source) + " has the unknown ambient mode '" + ambient.mode +
                               "'; Trilight is used");
        settings.ambientMode = engine::AmbientMode::Trilight;
    }
    settings.ambientLight = ambient.sky;
    settings.ambientEquatorColor = ambient.equator;
    settings.ambientGroundColor = ambient.ground;
    settings.ambientIntensity = ambient.intensity;
    settings.skyColor = ambient.background;
    settings.fog = ambient.fog;
    settings.fogColor = ambient.fogColor;
    settings.fogDensity = ambient.fogDensity;
    engine::RenderSettings::UpdateEnvironment();
}

}  // namespace content
