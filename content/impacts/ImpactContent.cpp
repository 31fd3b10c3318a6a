/*
 * Describes impact effects, the explosion and surface marks in two constant tables and turns each
 * row into a pooled template. The registered builders keep a reference to their row: BuildEffect
 * makes one particle burst per used layer, and BuildDecal makes a flat mark that fades. Template
 * names and pool entries are read from the same tables, so a new row reaches registration, names
 * and pools together. Registration belongs before the pools are filled, since their entries refer
 * to templates by name. Every root carries the timed despawn component.
 */
#include "content/impacts/ImpactContent.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/impact/DecalFade.h"
#include "game/impact/PooledTimedDespawn.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

using engine::ParticleLook;

// One burst of particles: a layer of an effect's look (dust, chips, sparks, a flash, smoke).
struct Burst {
    // Zero marks an unused layer. BuildEffect checks this for layers 1 to 4 only, so the first
    // layer must be a real one.
    int count;
    float lifetime;  // s, under the spawner's fixed 2 s
    // Speed and size are values before scaling; ConfigureBurst applies the effect's scale to both,
    // though not equally.
    float speed;     // m/s
    float size;      // m
    Color color;
    ParticleLook look = ParticleLook::Soft;
    float spread = 30.0f;  // degrees around the surface's normal
    // Positive pulls down, negative lets the particles rise, as in Haze.
    float gravity = 0.0f;  // m/s^2
    float growth = 1.5f;   // end size over start size
};

// The default for rows that give no scale of their own. It turns a 0.12 m dust puff into one of
// 0.3 m; the explosion sets 1 and keeps its listed sizes.
constexpr float kImpactScale = 2.5f;

// An effect: its first layer on the root, the others on children. Layers with no particles are unused.
// `scale` enlarges an impact past life size, so a hit 100 m away through the scope still reads.
struct EffectSpec {
    std::string_view name;
    // A row may list fewer than five. The rest are zero-initialised, and their count of 0 makes
    // BuildEffect skip them.
    std::array<Burst, 5> layers;
    int poolSize;
    float scale = kImpactScale;
};

// Unlike an effect, a decal has no scale and is drawn at its listed size.
struct DecalSpec {
    std::string_view name;
    float size;  // m across
    Color color;
    int poolSize;
};

constexpr float kFall = 9.81f;  // m/s^2: solid bits fall as thrown things do

// A haze that hangs in the air after the hit and drifts up.
constexpr Burst Haze(Color color, float size = 0.4f) {
    // With the default size and the impact scale a puff starts at 0.4 * 2.5 = 1 m and swells to 3
    // m across. The negative gravity is what makes it drift up.
    return {5, 1.6f, 0.5f, size, color, ParticleLook::Soft, 60.0f, -0.2f, 3.0f};
}

// Each row gives the name, the layers, the pool size and, if it differs from the default, the
// scale. Lifetimes must stay below the spawner's 2 s or particles vanish in mid-flight; the
// longest is the explosion's smoke at 1.9 s.
const std::array<EffectSpec, 9> kEffects = {{
    {"Impact Dust",
     {{{12, 0.9f, 2.5f, 0.12f, {0.62f, 0.6f, 0.56f, 0.8f}, ParticleLook::Soft, 35.0f, -0.3f, 3.0f},
       {8, 0.6f, 4.0f, 0.025f, {0.4f, 0.38f, 0.35f, 1.0f}, ParticleLook::Chunk, 40.0f, kFall, 1.0f},
       Haze({0.7f, 0.68f, 0.64f, 0.45f})}},
     24},
    {"Impact Concrete",
     {{{14, 0.8f, 3.0f, 0.1f, {0.6f, 0.6f, 0.6f, 0.85f}, ParticleLook::Soft, 30.0f, 0.0f, 3.0f},
       {10, 0.7f, 5.0f, 0.03f, {0.52f, 0.52f, 0.5f, 1.0f}, ParticleLook::Chunk, 45.0f, kFall, 1.0f},
       Haze({0.66f, 0.66f, 0.66f, 0.5f})}},
     24},
    {"Impact Sparks",
     {{{18, 0.3f, 9.0f, 0.02f, {1.0f, 0.8f, 0.35f, 1.0f}, ParticleLook::Spark, 50.0f, kFall, 1.0f},
       {2, 0.07f, 0.0f, 0.25f, {1.0f, 0.85f, 0.5f, 1.0f}, ParticleLook::Glow, 0.0f, 0.0f, 1.2f},
       Haze({0.4f, 0.4f, 0.42f, 0.5f}, 0.2f)}},
     24},
    {"Impact Splinters",
     {{{12, 0.9f, 4.5f, 0.045f, {0.58f, 0.4f, 0.2f, 1.0f}, ParticleLook::Chunk, 45.0f, kFall, 1.0f},
       {6, 0.7f, 2.0f, 0.1f, {0.62f, 0.5f, 0.36f, 0.6f}, ParticleLook::Soft, 35.0f, 0.0f, 2.5f},
       Haze({0.62f, 0.52f, 0.4f, 0.45f}, 0.3f)}},
     16},
    {"Impact Sand",
     {{{18, 1.0f, 3.0f, 0.14f, {0.86f, 0.74f, 0.5f, 0.9f}, ParticleLook::Soft, 40.0f, 0.5f, 3.0f},
       {12, 0.7f, 4.0f, 0.02f, {0.75f, 0.62f, 0.4f, 1.0f}, ParticleLook::Chunk, 35.0f, kFall, 1.0f},
       Haze({0.88f, 0.8f, 0.62f, 0.45f}, 0.5f)}},
     16},
    {"Impact Snow",
     {{{18, 1.0f, 2.8f, 0.14f, {0.96f, 0.97f, 1.0f, 0.95f}, ParticleLook::Soft, 40.0f, 0.6f, 3.0f},
       {10, 0.8f, 3.5f, 0.035f, {0.92f, 0.94f, 1.0f, 1.0f}, ParticleLook::Chunk, 40.0f, kFall, 1.0f},
       Haze({0.94f, 0.96f, 1.0f, 0.5f}, 0.45f)}},
     24},
    {"Impact Glass",
     {{{14, 0.8f, 4.0f, 0.03f, {0.8f, 0.92f, 1.0f, 0.9f}, ParticleLook::Chunk, 50.0f, kFall, 1.0f},
       {6, 0.2f, 6.0f, 0.012f, {0.9f, 0.95f, 1.0f, 1.0f}, ParticleLook::Spark, 40.0f, kFall, 1.0f}}},
     8},
    {"Impact Blood",
     {{{14, 0.6f, 2.8f, 0.035f, {0.5f, 0.02f, 0.02f, 1.0f}, ParticleLook::Drop, 35.0f, kFall, 1.0f},
       {6, 0.7f, 1.0f, 0.18f, {0.55f, 0.05f, 0.05f, 0.6f}, ParticleLook::Soft, 45.0f, 0.0f, 2.5f}}},
     32},
    // Flash, fireball, smoke, debris and embers.
    {"Explosion",
     {{{3, 0.15f, 0.0f, 3.5f, {1.0f, 0.9f, 0.7f, 1.0f}, ParticleLook::Glow, 0.0f, 0.0f, 1.3f},
       {24, 0.7f, 5.0f, 1.2f, {1.0f, 0.55f, 0.15f, 1.0f}, ParticleLook::Glow, 180.0f, -1.5f, 2.2f},
       {16, 1.9f, 2.5f, 1.8f, {0.2f, 0.19f, 0.18f, 0.75f}, ParticleLook::Soft, 70.0f, -1.2f, 2.8f},
       {24, 1.6f, 13.0f, 0.12f, {0.15f, 0.13f, 0.12f, 1.0f}, ParticleLook::Chunk, 70.0f, kFall, 1.0f},
       {16, 0.8f, 15.0f, 0.05f, {1.0f, 0.7f, 0.3f, 1.0f}, ParticleLook::Spark, 80.0f, kFall, 1.0f}}},
     6,
     1.0f},
}};

// Each row gives the name, the width, the colour and the pool size. The busiest marks, bullet
// holes and blood, have the largest pools.
const std::array<DecalSpec, 7> kDecals = {{
    {"Decal Bullet Hole", 0.09f, {0.1f, 0.1f, 0.1f, 0.9f}, 48},
    {"Decal Metal Hole", 0.07f, {0.2f, 0.2f, 0.22f, 0.95f}, 24},
    {"Decal Wood Hole", 0.08f, {0.22f, 0.14f, 0.07f, 0.9f}, 16},
    {"Decal Sand Mark", 0.16f, {0.6f, 0.5f, 0.32f, 0.6f}, 16},
    {"Decal Snow Mark", 0.16f, {0.7f, 0.74f, 0.8f, 0.6f}, 24},
    {"Decal Glass Crack", 0.18f, {0.85f, 0.92f, 1.0f, 0.55f}, 8},
    {"Decal Blood", 0.22f, {0.42f, 0.02f, 0.02f, 0.85f}, 32},
}};

// Copies one table layer into a particle component, for the root and the child layers alike.
void ConfigureBurst(engine::ParticleEffect& effect, const Burst& burst, float scale) {
    effect.duration = 0.1f;
    effect.loop = false;
    effect.playOnAwake = true;  // plays again each time the pooled copy is activated
    // No steady emission: the burst is all the effect gives out, once per activation.
    effect.emission.rate = 0.0f;
    effect.emission.burstCount = burst.count;
    effect.emission.lifetime = burst.lifetime;
    // The reach of a thrown particle grows with the square of its speed. The root therefore keeps
    // arcs in proportion to the enlarged particles: at scale 2.5 speed rises about 1.58 times and
    // reach 2.5 times, where the full factor would throw them 6.25 times as far.
    effect.emission.speed = burst.speed * std::sqrt(scale);
    effect.emission.size = burst.size * scale;
    effect.emission.color = burst.color;
    effect.emission.look = burst.look;
    effect.emission.spread = burst.spread;
    effect.emission.gravity = burst.gravity;
    effect.emission.growth = burst.growth;
}

// The root needs an effect of its own, so layer 0 is built without a check. Each further layer
// gets a child, because every burst has its own component and settings.
void BuildEffect(GameObject& root, const EffectSpec& spec) {
    root.AddComponent<game::PooledTimedDespawn>();
    ConfigureBurst(root.AddComponent<engine::ParticleEffect>(), spec.layers[0], spec.scale);
    for (std::size_t i = 1; i < spec.layers.size(); ++i) {
        if (spec.layers[i].count <= 0) continue;
        GameObject& layer = GameObject::Create(
            engine::GameObjectDef{.name = "Layer " + std::to_string(i), .parent = &root.transform()});
        // A child starts through its own playOnAwake, so nothing here has to trigger it from the
        // root.
        ConfigureBurst(layer.AddComponent<engine::ParticleEffect>(), spec.layers[i], spec.scale);
    }
}

// The turn and the size sit on the child, which leaves the root's rotation free for whoever places
// the decal. A bullet hole of 0.09 m gets scale 0.009, and 0.009 * 10 m gives 0.09 m again.
void BuildDecal(GameObject& root, const DecalSpec& spec) {
    root.AddComponent<game::PooledTimedDespawn>();
    // The plane primitive is 10 m across and faces +Y; turned to face back along -Z, out of the surface.
    GameObject& mark =
        GameObject::Create(engine::GameObjectDef{.name = "Mark",
                                                 .parent = &root.transform(),
                                                 .localRotation = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f),
                                                 .localScale = Vector3{spec.size * 0.1f, 1.0f, spec.size * 0.1f}});
    // The table's alphas run from 0.55 to 0.95, so the mark needs a blending shader to let the
    // surface show through.
    auto material = engine::Material::Create(std::string(spec.name), "Transparent Decal");
    material->SetColor("_Color", spec.color);
    auto& renderer =
        mark.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(engine::MeshKind::Plane), material);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    root.AddComponent<game::DecalFade>();  // after the mark: it fades the renderers below it
}

}  // namespace

// The lambdas capture a reference to the table row itself, not to the loop variable. This holds
// because both tables live for the whole run; moved into a function, they would leave the builders
// with dangling references.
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

// Lists the nine effects, then the seven decals. The views point at string literals in the tables,
// so they stay valid after the vector is gone.
std::vector<std::string_view> ImpactTemplateNames() {
    std::vector<std::string_view> names;
    for (const EffectSpec& spec : kEffects) names.push_back(spec.name);
    for (const DecalSpec& spec : kDecals) names.push_back(spec.name);
    return names;
}

// One pool per template, with the template's name in both name fields, so the pool is asked for by
// the same name. As listed, the sizes add up to 174 effects and 168 decals, 342 pooled objects in
// all. Every entry gets the same container pointer, passed on unchecked.
std::vector<game::Pooler::Pool> ImpactPoolEntries(engine::Transform* container) {
    std::vector<game::Pooler::Pool> entries;
    for (const EffectSpec& spec : kEffects)
        entries.push_back(game::Pooler::Pool{std::string(spec.name), std::string(spec.name), spec.poolSize, container});
    for (const DecalSpec& spec : kDecals)
        entries.push_back(game::Pooler::Pool{std::string(spec.name), std::string(spec.name), spec.poolSize, container});
    return entries;
}

}  // namespace content
