#pragma once
// The authored data behind the level scenes: map environments (ground, buildings, cover, props, lights and
// ambient light), level layouts (a config, a rifle spot, props and enemy positions) and the gameplay scene's
// lists (layouts, missions, rifles). All are JSON data assets under assets/levels/, read through
// engine::Assets; the builders in this folder turn them into scene objects.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/SurfaceType.h"
#include "game/level/GameplayHandler.h"

namespace content {

enum class PropShape { Box, Cylinder, Sphere, Capsule, Plane };
// How a prop takes part in the navigation bake.
enum class PropNavigation { None, Walkable, Obstacle };

// One static piece of scenery: a primitive mesh, or a generated model, with an optional collider on a named
// layer. The collider, the navigation box and the line-of-fire checks always take the primitive's shape and
// size, so a prop behaves the same with or without the art (headless runs never load it).
struct PropData {
    std::string name = "Prop";
    PropShape shape = PropShape::Box;
    engine::Vector3 position = engine::Vector3::Zero();            // metres, in the parent's space
    engine::Quaternion rotation = engine::Quaternion::Identity();  // Euler degrees in JSON
    engine::Vector3 size = engine::Vector3::One();                 // metres (Plane: x by z)
    engine::Color color = engine::Color::Gray();
    std::string layer = "Default";  // a layer of the project's table
    bool collider = true;
    bool visible = true;  // false: no renderer (a collider or navigation surface only)
    PropNavigation navigation = PropNavigation::Obstacle;
    std::optional<game::SurfaceType> surface;  // the impact surface of its collider; none: Concrete
    // A generated model drawn instead of the primitive ("building_office"), stretched so that its bounds
    // (meshMin..meshMax, as the art manifest lists them; the data check compares) fill the prop's box. Its
    // parts keep their own colours, multiplied by `tint` when given.
    std::string mesh;
    engine::Vector3 meshMin = engine::Vector3::Zero();
    engine::Vector3 meshMax = engine::Vector3::One();
    std::optional<engine::Color> tint;
    // The generated art's material a primitive is textured with on the desktop ("ground_snow"); empty: plain.
    std::string texture;
    bool shadows = true;  // false: casts no shadow (the far skyline, beyond the shadows' reach anyway)
};

struct LightData {
    std::string name = "Light";
    std::string type = "Directional";  // Directional, Point or Spot
    engine::Vector3 position = engine::Vector3::Zero();
    engine::Quaternion rotation = engine::Quaternion::Identity();
    engine::Color color = engine::Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    bool shadows = false;
};

struct AmbientData {
    std::string mode = "Trilight";  // Flat or Trilight
    engine::Color sky{0.5f, 0.6f, 0.7f, 1.0f};
    engine::Color equator{0.4f, 0.4f, 0.4f, 1.0f};
    engine::Color ground{0.2f, 0.2f, 0.2f, 1.0f};
    float intensity = 1.0f;
    engine::Color background{0.45f, 0.62f, 0.85f, 1.0f};
    bool fog = false;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
};

// A map scene: its environment, lights and ambient light.
struct MapData {
    std::string sceneName;
    AmbientData ambient;
    std::vector<LightData> lights;
    std::vector<PropData> environment;
};

struct PointData {
    std::string id;
    engine::Vector3 position = engine::Vector3::Zero();
    engine::Quaternion rotation = engine::Quaternion::Identity();
};

// An enemy position of a layout (on the ground, facing along its rotation). Used only by a layout without an
// encounter file (assets/encounters/<layout>.json): a static target of head and body then stands there.
struct EnemyPlacementData {
    std::string id;
    engine::Vector3 position = engine::Vector3::Zero();
    engine::Quaternion rotation = engine::Quaternion::Identity();
};

// A registered template placed in a layout (an explosive barrel, a crate), standing at its position.
struct PlacedTemplateData {
    std::string templateName;
    engine::Vector3 position = engine::Vector3::Zero();            // metres, in the layout's space
    engine::Quaternion rotation = engine::Quaternion::Identity();  // Euler degrees in JSON
};

// A level layout: everything of one level that is not the map.
struct LevelLayoutData {
    std::string name = "Layout";
    std::string config;   // path of its SniperLevelConfig under the asset root
    PointData rifleSpot;  // its yaw becomes the rifle's base yaw
    std::vector<PropData> props;
    std::vector<PlacedTemplateData> templates;
    std::vector<EnemyPlacementData> enemies;
};

// What the gameplay scene holds: every layout (main ones in order, and the defend one), the mission data and
// the rifles the level may spawn.
struct GameplaySceneData {
    std::vector<std::string> layouts;
    std::string defendLayout;
    std::vector<std::string> missions;
    std::string defendMission;
    std::vector<game::WeaponEntry> weapons;
};

}  // namespace content

template <>
struct engine::EnumNames<content::PropShape> {
    using E = content::PropShape;
    static constexpr engine::EnumEntry<E> entries[] = {{E::Box, "Box"},
                                                       {E::Cylinder, "Cylinder"},
                                                       {E::Sphere, "Sphere"},
                                                       {E::Capsule, "Capsule"},
                                                       {E::Plane, "Plane"}};
};

template <>
struct engine::EnumNames<content::PropNavigation> {
    using E = content::PropNavigation;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::None, "None"}, {E::Walkable, "Walkable"}, {E::Obstacle, "Obstacle"}};
};

template <>
struct engine::AssetSchema<content::PropData> {
    static void Describe(engine::AssetFields<content::PropData>& f) {
        using P = content::PropData;
        f.Field("name", &P::name);
        f.Field("shape", &P::shape);
        f.Field("position", &P::position);
        f.Field("rotation", &P::rotation);
        f.Field("size", &P::size);
        f.Field("color", &P::color);
        f.Field("layer", &P::layer);
        f.Field("collider", &P::collider);
        f.Field("visible", &P::visible);
        f.Field("navigation", &P::navigation);
        f.Field("surface", &P::surface);
        f.Field("mesh", &P::mesh);
        f.Field("meshMin", &P::meshMin);
        f.Field("meshMax", &P::meshMax);
        f.Field("tint", &P::tint);
        f.Field("texture", &P::texture);
        f.Field("shadows", &P::shadows);
    }
};

template <>
struct engine::AssetSchema<content::LightData> {
    static void Describe(engine::AssetFields<content::LightData>& f) {
        using L = content::LightData;
        f.Field("name", &L::name);
        f.Field("type", &L::type);
        f.Field("position", &L::position);
        f.Field("rotation", &L::rotation);
        f.Field("color", &L::color);
        f.Field("intensity", &L::intensity).Min(0).Max(8);
        f.Field("range", &L::range).Min(0);
        f.Field("shadows", &L::shadows);
    }
};

template <>
struct engine::AssetSchema<content::AmbientData> {
    static void Describe(engine::AssetFields<content::AmbientData>& f) {
        using A = content::AmbientData;
        f.Field("mode", &A::mode);
        f.Field("sky", &A::sky);
        f.Field("equator", &A::equator);
        f.Field("ground", &A::ground);
        f.Field("intensity", &A::intensity).Min(0).Max(8);
        f.Field("background", &A::background);
        f.Field("fog", &A::fog);
        f.Field("fogColor", &A::fogColor);
        f.Field("fogDensity", &A::fogDensity).Min(0).Max(1);
    }
};

template <>
struct engine::AssetSchema<content::MapData> {
    static void Describe(engine::AssetFields<content::MapData>& f) {
        using M = content::MapData;
        f.Field("sceneName", &M::sceneName).Required();
        f.Field("ambient", &M::ambient);
        f.Field("lights", &M::lights);
        f.Field("environment", &M::environment);
    }
};

template <>
struct engine::AssetSchema<content::PointData> {
    static void Describe(engine::AssetFields<content::PointData>& f) {
        using P = content::PointData;
        f.Field("id", &P::id);
        f.Field("position", &P::position);
        f.Field("rotation", &P::rotation);
    }
};

template <>
struct engine::AssetSchema<content::EnemyPlacementData> {
    static void Describe(engine::AssetFields<content::EnemyPlacementData>& f) {
        using E = content::EnemyPlacementData;
        f.Field("id", &E::id);
        f.Field("position", &E::position);
        f.Field("rotation", &E::rotation);
    }
};

template <>
struct engine::AssetSchema<content::PlacedTemplateData> {
    static void Describe(engine::AssetFields<content::PlacedTemplateData>& f) {
        using T = content::PlacedTemplateData;
        f.Field("template", &T::templateName).Required();
        f.Field("position", &T::position);
        f.Field("rotation", &T::rotation);
    }
};

template <>
struct engine::AssetSchema<content::LevelLayoutData> {
    static void Describe(engine::AssetFields<content::LevelLayoutData>& f) {
        using L = content::LevelLayoutData;
        f.Field("name", &L::name);
        f.Field("config", &L::config).Required().File();
        f.Field("rifleSpot", &L::rifleSpot).Required();
        f.Field("props", &L::props);
        f.Field("templates", &L::templates);
        f.Field("enemies", &L::enemies);
    }
};

template <>
struct engine::AssetSchema<game::WeaponEntry> {
    static void Describe(engine::AssetFields<game::WeaponEntry>& f) {
        f.Field("id", &game::WeaponEntry::id).Required();
        f.Field("rifleTemplate", &game::WeaponEntry::rifleTemplate).Required();
    }
};

template <>
struct engine::AssetSchema<content::GameplaySceneData> {
    static void Describe(engine::AssetFields<content::GameplaySceneData>& f) {
        using G = content::GameplaySceneData;
        f.Field("layouts", &G::layouts).File();
        f.Field("defendLayout", &G::defendLayout).File();
        f.Field("missions", &G::missions).File();
        f.Field("defendMission", &G::defendMission).File();
        f.Field("weapons", &G::weapons);
    }
};
