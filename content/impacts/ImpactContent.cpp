#include "content/impacts/ImpactContent.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/impact/PooledTimedDespawn.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// One burst of particles: a look for one surface. A second, slower layer (smoke, dust hanging in the air)
// is optional.
struct Burst {
    int count;
    float lifetime;  // s
    float speed;     // m/s
    float size;      // m
    Color color;
};

struct EffectSpec {
    std::string_view name;
    Burst main;
    std::optional<Burst> trail;
    int poolSize;
};

struct DecalSpec {
    std::string_view name;
    float size;  // m across
    Color color;
    int poolSize;
};

const std::array<EffectSpec, 9> kEffects = {{
    {"Impact Dust",
     {14, 0.7f, 3.0f, 0.08f, {0.62f, 0.6f, 0.56f, 0.9f}},
     Burst{5, 1.4f, 0.6f, 0.35f, {0.7f, 0.68f, 0.64f, 0.5f}},
     24},
    {"Impact Concrete",
     {16, 0.6f, 4.0f, 0.06f, {0.55f, 0.55f, 0.55f, 1.0f}},
     Burst{6, 1.5f, 0.5f, 0.4f, {0.66f, 0.66f, 0.66f, 0.5f}},
     24},
    {"Impact Sparks",
     {18, 0.35f, 9.0f, 0.03f, {1.0f, 0.8f, 0.35f, 1.0f}},
     Burst{3, 0.8f, 0.5f, 0.2f, {0.4f, 0.4f, 0.42f, 0.5f}},
     24},
    {"Impact Splinters",
     {12, 0.8f, 4.5f, 0.07f, {0.55f, 0.38f, 0.2f, 1.0f}},
     Burst{4, 1.2f, 0.5f, 0.3f, {0.62f, 0.52f, 0.4f, 0.45f}},
     16},
    {"Impact Sand",
     {20, 0.9f, 3.5f, 0.07f, {0.86f, 0.74f, 0.5f, 0.95f}},
     Burst{6, 1.6f, 0.6f, 0.5f, {0.88f, 0.8f, 0.62f, 0.45f}},
     16},
    {"Impact Snow",
     {20, 0.9f, 3.0f, 0.08f, {0.96f, 0.97f, 1.0f, 1.0f}},
     Burst{6, 1.5f, 0.5f, 0.45f, {0.94f, 0.96f, 1.0f, 0.5f}},
     24},
    {"Impact Glass", {16, 0.6f, 5.0f, 0.04f, {0.8f, 0.92f, 1.0f, 0.9f}}, std::nullopt, 8},
    {"Impact Blood",
     {16, 0.5f, 2.5f, 0.07f, {0.55f, 0.02f, 0.02f, 1.0f}},
     Burst{4, 0.9f, 0.4f, 0.25f, {0.45f, 0.03f, 0.03f, 0.6f}},
     32},
    {"Explosion",
     {40, 0.6f, 12.0f, 0.6f, {1.0f, 0.62f, 0.2f, 1.0f}},
     Burst{18, 1.9f, 2.5f, 2.2f, {0.22f, 0.2f, 0.19f, 0.7f}},
     6},
}};

const std::array<DecalSpec, 7> kDecals = {{
    {"Decal Bullet Hole", 0.09f, {0.1f, 0.1f, 0.1f, 0.9f}, 48},
    {"Decal Metal Hole", 0.07f, {0.2f, 0.2f, 0.22f, 0.95f}, 24},
    {"Decal Wood Hole", 0.08f, {0.22f, 0.14f, 0.07f, 0.9f}, 16},
    {"Decal Sand Mark", 0.16f, {0.6f, 0.5f, 0.32f, 0.6f}, 16},
    {"Decal Snow Mark", 0.16f, {0.7f, 0.74f, 0.8f, 0.6f}, 24},
    {"Decal Glass Crack", 0.18f, {0.85f, 0.92f, 1.0f, 0.55f}, 8},
    {"Decal Blood", 0.22f, {0.42f, 0.02f, 0.02f, 0.85f}, 32},
}};

void ConfigureBurst(engine::ParticleEffect& effect, const Burst& burst) {
    effect.duration = 0.1f;
    effect.loop = false;
    effect.playOnAwake = true;  // plays again each time the pooled copy is activated
    effect.emission.rate = 0.0f;
    effect.emission.burstCount = burst.count;
    effect.emission.lifetime = burst.lifetime;
    effect.emission.speed = burst.speed;
    effect.emission.size = burst.size;
    effect.emission.color = burst.color;
}

void BuildEffect(GameObject& root, const EffectSpec& spec) {
    root.AddComponent<game::PooledTimedDespawn>();
    ConfigureBurst(root.AddComponent<engine::ParticleEffect>(), spec.main);
    if (spec.trail) {
        GameObject& trail = GameObject::Create(engine::GameObjectDef{.name = "Trail", .parent = &root.transform()});
        ConfigureBurst(trail.AddComponent<engine::ParticleEffect>(), *spec.trail);
    }
}

void BuildDecal(GameObject& root, const DecalSpec& spec) {
    root.AddComponent<game::PooledTimedDespawn>();
    // The plane primitive is 10 m across and faces +Y; turned to face back along -Z, out of the surface.
    GameObject& mark =
        GameObject::Create(engine::GameObjectDef{.name = "Mark",
                                                 .parent = &root.transform(),
                                                 .localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f),
                                                 .localScale = Vector3{spec.size * 0.1f, 1.0f, spec.size * 0.1f}});
    auto material = engine::Material::Create(std::string(spec.name), "Transparent Decal");
    material->SetColor("_Color", spec.color);
    auto& renderer =
        mark.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Plane), material);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

}  // namespace

void RegisterImpactContent() {
    for (const EffectSpec& spec : kEffects) {
        engine::Templates::Register(
            engine::Template{std::string(spec.name), true, [&spec](GameObject& root) { BuildEffect(root, spec); }});
    }
    for (const DecalSpec& spec : kDecals) {
        engine::Templates::Register(
            engine::Template{std::string(spec.name), true, [&spec](GameObject& root) { BuildDecal(root, spec); }});
    }
}

std::vector<std::string_view> ImpactTemplateNames() {
    std::vector<std::string_view> names;
    for (const EffectSpec& spec : kEffects) names.push_back(spec.name);
    for (const DecalSpec& spec : kDecals) names.push_back(spec.name);
    return names;
}

std::vector<game::Pooler::Pool> ImpactPoolEntries(engine::Transform* container) {
    std::vector<game::Pooler::Pool> entries;
    for (const EffectSpec& spec : kEffects)
        entries.push_back(game::Pooler::Pool{std::string(spec.name), std::string(spec.name), spec.poolSize, container});
    for (const DecalSpec& spec : kDecals)
        entries.push_back(game::Pooler::Pool{std::string(spec.name), std::string(spec.name), spec.poolSize, container});
    return entries;
}

}  // namespace content
