/*
 * Lays out a fixed scene in one call and hands back pointers into it. BuildStandInLevel first
 * writes the current RenderSettings, then creates sun, camera, ground, buildings, props, soldiers,
 * smoke and HUD in that order. Its boxes and other primitives go through Solid with a material
 * from Paint; StandInSoldier uses the same two for body parts hung on bone objects. Positions and
 * sizes come from loop indices and remainders, not random numbers, so two builds with the same
 * enemy count match. After that, StandInWalker moves its soldiers on game time. The renderer count
 * is kept by hand beside the Solid calls and must change with them.
 */
#pragma once
// StandInLevel: a scene with what the first level shows, for the desktop renderer's tests and benchmarks
// while they cannot rely on the game's content: a snowy city block seen from a rifle tower (buildings with
// window strips and roofs, streets, crates, barrels and cars), a sun with shadows, fog, smoke, a small HUD,
// and enemies built as the game builds them (segmented humanoids whose bones are posed by name), half of
// them walking a route. Objects are made in the current Engine, which needs its modules installed.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace desktop::testing {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Makes a new material on each call, so sharing one means keeping the returned pointer, as the
// roofs and window strips do.
inline std::shared_ptr<engine::Material> Paint(Color color, const char* shader = "Standard") {
    auto material = engine::Material::Create("Stand-in", shader);
    material->SetColor("_Color", color);
    return material;
}

// Position and scale are local to `parent`; with no parent they are scene coordinates. The scale
// sits on the object that carries the mesh, so anything later parented to it would be stretched
// too.
inline GameObject& Solid(const std::string& name, engine::MeshKind kind, Vector3 position, Vector3 scale,
                         const std::shared_ptr<engine::Material>& material, engine::Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(
        engine::GameObjectDef{.name = name, .parent = parent, .localPosition = position, .localScale = scale});
    object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(kind), material);
    return object;
}

// Walks its object back and forth along X at a walking pace, on game time.
class StandInWalker final : public engine::Behaviour {
public:
    StandInWalker() : Behaviour(engine::FrameHooks::Update) {}
    // Full width of the walk: 8 gives 4 units either side of the start. It divides the phase step,
    // so it must not be zero.
    float span = 8.0f;

protected:
    void Update() override {
        // One unit of phase is half a swing cycle. With span 8 the phase gains 0.175 a second, so
        // a full cycle of 2 takes about 11.4 s and covers 16 units, which averages 1.4 units a
        // second.
        _phase += engine::Time::deltaTime() * 1.4f / span;
        const float x = std::sin(_phase * 3.14159265f) * span * 0.5f;
        // Only X is replaced, and it is worked out from the origin rather than added to the last
        // position, so rounding does not build up into drift.
        Vector3 p = transform().localPosition();
        transform().SetLocalPosition({_origin + x, p.y, p.z});
        // The cosine has the sign of the velocity along X, so the turn comes at the ends of the
        // walk: at phase 0.5 the sine peaks and the cosine changes sign.
        transform().SetLocalRotation(Quaternion::Euler(0, std::cos(_phase * 3.14159265f) >= 0 ? 90.0f : -90.0f, 0));
    }
    // Takes the placed X as the middle of the walk, so the object must be in position before Start
    // runs.
    void Start() override { _origin = transform().localPosition().x; }

private:
    float _phase = 0.0f;
    float _origin = 0.0f;
};

// One layer with four states that carry just a name and a loop flag; no transitions are described.
// `defaultState` should be one of the four names in the list.
inline std::shared_ptr<const engine::AnimatorController> StandInController(const std::string& defaultState) {
    engine::AnimatorControllerDesc desc;
    desc.name = "stand-in " + defaultState;
    engine::AnimatorLayerDesc base;
    base.name = "Base";
    base.defaultState = defaultState;
    for (const char* state : {"Idle", "Walk", "Aim", "Death"}) {
        engine::AnimatorStateDesc stateDesc;
        stateDesc.name = state;
        // Death plays once and the other states repeat. The std::string makes this compare text;
        // two char pointers would compare addresses.
        stateDesc.loop = std::string(state) != "Death";
        base.states.push_back(stateDesc);
    }
    desc.layers.push_back(base);
    return engine::AnimatorController::Build(desc, "stand-in controller");
}

// A segmented soldier, 1.8 m, feet at the root, facing +Z; bones at the joints, meshes hanging from them.
inline GameObject& StandInSoldier(const std::string& name, Vector3 position, const std::string& state, Color uniform) {
    GameObject& root = GameObject::Create(engine::GameObjectDef{.name = name, .localPosition = position});
    // Each soldier gets a controller of its own, whose default state is the one it was asked to
    // start in.
    root.AddComponent<engine::Animator>(StandInController(state));
    auto cloth = Paint(uniform), skin = Paint({0.85f, 0.68f, 0.55f, 1}), band = Paint({0.75f, 0.08f, 0.06f, 1});
    // Offsets are from the parent joint, and the returned transform is what the next bone hangs
    // on, so parents have to be made first.
    auto bone = [](const std::string& boneName, engine::Transform& parent, Vector3 at) -> engine::Transform& {
        return GameObject::Create(engine::GameObjectDef{.name = boneName, .parent = &parent, .localPosition = at})
            .transform();
    };
    // The mesh is a child of the bone instead of part of it, so its scale stays off the bones
    // below: the head hangs from an unscaled chest bone, not from a squashed box.
    auto mesh = [](engine::Transform& b, engine::MeshKind kind, Vector3 at, Vector3 size,
                   const std::shared_ptr<engine::Material>& material) {
        Solid(b.gameObject().name + " Mesh", kind, at, size, material, &b);
    };
    // Heights add up down the chain: the head joint is at 0.95 + 0.1 + 0.52 = 1.57 and the knee at
    // 0.95 - 0.05 - 0.45 = 0.45.
    engine::Transform& hips = bone("Hips", root.transform(), {0, 0.95f, 0});
    mesh(hips, engine::MeshKind::Box, {0, 0, 0}, {0.36f, 0.2f, 0.22f}, cloth);
    engine::Transform& chest = bone("Chest", hips, {0, 0.1f, 0});
    mesh(chest, engine::MeshKind::Box, {0, 0.25f, 0}, {0.42f, 0.5f, 0.25f}, cloth);
    engine::Transform& head = bone("Head", chest, {0, 0.52f, 0});
    mesh(head, engine::MeshKind::Sphere, {0, 0.12f, 0}, {0.22f, 0.25f, 0.24f}, skin);
    // The sign mirrors the X offsets, which puts the left shoulder at -0.27 and the right one at
    // 0.27.
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "Left" : "Right";
        engine::Transform& upperArm = bone(s + "UpperArm", chest, {0.27f * side, 0.45f, 0});
        mesh(upperArm, engine::MeshKind::Capsule, {0, -0.15f, 0}, {0.11f, 0.16f, 0.11f}, cloth);
        if (side < 0) mesh(upperArm, engine::MeshKind::Box, {0, -0.1f, 0}, {0.12f, 0.06f, 0.12f}, band);
        engine::Transform& forearm = bone(s + "Forearm", upperArm, {0, -0.3f, 0});
        mesh(forearm, engine::MeshKind::Capsule, {0, -0.14f, 0}, {0.09f, 0.15f, 0.09f}, skin);
        engine::Transform& upperLeg = bone(s + "UpperLeg", hips, {0.1f * side, -0.05f, 0});
        mesh(upperLeg, engine::MeshKind::Capsule, {0, -0.22f, 0}, {0.15f, 0.23f, 0.15f}, cloth);
        engine::Transform& lowerLeg = bone(s + "LowerLeg", upperLeg, {0, -0.45f, 0});
        mesh(lowerLeg, engine::MeshKind::Capsule, {0, -0.22f, 0}, {0.12f, 0.23f, 0.12f}, cloth);
    }
    return root;
}

// What a caller needs after the build. The pointers refer to objects created in the scene, and
// this struct does not delete them.
struct StandInLevel {
    engine::Camera* camera = nullptr;
    std::vector<GameObject*> enemies;
    // Mesh renderers made through Solid; the smoke effects and the HUD are not counted.
    int renderers = 0;
};

// An `enemyCount` of zero or less gives the same scene without enemies.
inline StandInLevel BuildStandInLevel(int enemyCount = 12) {
    StandInLevel level;
    // A reference to the live settings: the writes below take effect in place, and nothing here
    // puts the former values back.
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientMode = engine::AmbientMode::Trilight;
    settings.ambientLight = {0.55f, 0.62f, 0.72f, 1};
    settings.ambientEquatorColor = {0.42f, 0.45f, 0.5f, 1};
    settings.ambientGroundColor = {0.3f, 0.3f, 0.32f, 1};
    settings.skyColor = {0.58f, 0.7f, 0.84f, 1};
    settings.fog = true;
    settings.fogMode = engine::FogMode::ExponentialSquared;
    settings.fogColor = {0.8f, 0.84f, 0.9f, 1};
    // By the usual squared-exponential formula, exp(-(density * distance)^2), about 82% of a
    // surface's colour is left at 100 units and about 16% at 300.
    settings.fogDensity = 0.0045f;

    GameObject& sun =
        GameObject::Create(engine::GameObjectDef{.name = "Sun", .localRotation = Quaternion::Euler(48, -35, 0)});
    engine::Light& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
    light.color = {1.0f, 0.96f, 0.88f, 1};
    light.intensity = 0.85f;
    light.shadows = true;

    GameObject& eye = GameObject::Create(engine::GameObjectDef{.name = "Main Camera",
                                                               .localPosition = {0, 22, -5},
                                                               .localRotation = Quaternion::Euler(9, 0, 0),
                                                               .tag = engine::Camera::kMainCameraTag});
    level.camera = &eye.AddComponent<engine::Camera>();

    Solid("Snow", engine::MeshKind::Plane, {0, 0, 150}, {40, 1, 40}, Paint({0.92f, 0.94f, 0.97f, 1}));
    // Centred at z 150 and 300 long, it covers z 0 to 300. Its top is at 0.02, just above the
    // snow, so the two surfaces do not coincide.
    Solid("Street", engine::MeshKind::Box, {0, 0.01f, 150}, {14, 0.02f, 300}, Paint({0.35f, 0.36f, 0.4f, 1}));
    Solid("Cross Street", engine::MeshKind::Box, {0, 0.01f, 90}, {300, 0.02f, 12}, Paint({0.35f, 0.36f, 0.4f, 1}));
    level.renderers += 3;
    const Color walls[] = {
        {0.62f, 0.36f, 0.3f, 1}, {0.66f, 0.66f, 0.68f, 1}, {0.78f, 0.72f, 0.6f, 1}, {0.5f, 0.55f, 0.6f, 1}};
    auto glass = Paint({0.16f, 0.2f, 0.26f, 1}), roof = Paint({0.95f, 0.96f, 0.98f, 1});
    // Counts grid cells, including those skipped for the street, because the loop header advances
    // it even after `continue`.
    int n = 0;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column, ++n) {
            // Columns stand 30 apart with a shift of -2 to 2. Row 0, column 3 gives -105 + 90 + 4
            // - 2 = -13, which is within 14 of the middle and is left out.
            const float x = -105.0f + column * 30.0f + ((row * 7 + column * 3) % 5) - 2.0f;
            if (std::abs(x) < 14.0f) continue;  // the street
            const float z = 45.0f + row * 38.0f;
            // Remainders vary the sizes: width 12 to 18, height 8 to 30. Depth is only ever 10 or
            // 13, as n * 3 leaves 0 or 3 on division by 6. Building 1 is 17 wide, 19 high and 13
            // deep.
            const float w = 12.0f + static_cast<float>((n * 5) % 7), h = 8.0f + static_cast<float>((n * 11) % 23),
                        d = 10.0f + static_cast<float>((n * 3) % 6);
            GameObject& building = Solid("Building " + std::to_string(n), engine::MeshKind::Box, {x, h / 2, z},
                                         {w, h, d}, Paint(walls[n % 4]));
            static_cast<void>(building);
            Solid("Roof " + std::to_string(n), engine::MeshKind::Box, {x, h + 0.2f, z}, {w + 0.6f, 0.4f, d + 0.6f},
                  roof);
            // Strips start at height 2 and stop a unit short of the top: a building 8 high gets
            // them at 2.0 and 5.2. They sit on the side towards the camera, the back of each flush
            // with the wall.
            for (float floor = 2.0f; floor < h - 1.0f; floor += 3.2f) {
                Solid("Windows", engine::MeshKind::Box, {x, floor, z - d / 2 - 0.05f}, {w - 2.0f, 1.2f, 0.1f}, glass);
                ++level.renderers;
            }
            level.renderers += 2;
        }
    }
    auto wood = Paint({0.55f, 0.4f, 0.25f, 1}), steel = Paint({0.3f, 0.38f, 0.33f, 1}),
         car = Paint({0.55f, 0.1f, 0.1f, 1});
    for (int i = 0; i < 30; ++i) {
        // Side follows i % 2 and kind follows i % 3, so each kind turns up on both sides of the
        // street.
        const float x = (i % 2 == 0 ? -5.5f : 5.5f) + static_cast<float>(i % 3) * 0.4f, z = 50.0f + i * 6.5f;
        if (i % 3 == 0) {
            Solid("Barrel", engine::MeshKind::Cylinder, {x, 0.5f, z}, {0.6f, 0.5f, 0.6f}, steel);
        } else if (i % 3 == 1) {
            Solid("Crate", engine::MeshKind::Box, {x, 0.5f, z}, {1, 1, 1}, wood);
        } else {
            Solid("Car", engine::MeshKind::Box, {x, 0.6f, z}, {1.8f, 0.8f, 4.2f}, car);
            Solid("Car Top", engine::MeshKind::Box, {x, 1.25f, z - 0.2f}, {1.6f, 0.5f, 2.2f}, car);
            // A car is two boxes; this counts the second, and the increment after the branches
            // counts the first.
            ++level.renderers;
        }
        ++level.renderers;
    }
    for (int i = 0; i < enemyCount; ++i) {
        const bool walks = i % 2 == 0;
        // Four lanes at x -4, -1.3, 1.4 and 4.1, each enemy 9 units beyond the last; the default
        // twelve stand from z 55 to 154.
        const Vector3 at{-4.0f + static_cast<float>(i % 4) * 2.7f, 0, 55.0f + static_cast<float>(i) * 9.0f};
        GameObject& enemy =
            StandInSoldier("Enemy " + std::to_string(i), at, walks ? "Walk" : "Aim", {0.26f, 0.3f, 0.18f, 1});
        if (walks) enemy.AddComponent<StandInWalker>();
        level.enemies.push_back(&enemy);
        // Meshes per soldier: three on the trunk, four for each side's limbs and one arm band.
        // Change it together with StandInSoldier.
        level.renderers += 12;
    }
    for (float x : {-30.0f, 40.0f}) {
        GameObject& smoke = GameObject::Create(engine::GameObjectDef{
            .name = "Smoke", .localPosition = {x, 10, 120}, .localRotation = Quaternion::Euler(-80, 0, 0)});
        engine::ParticleEffect& effect = smoke.AddComponent<engine::ParticleEffect>();
        effect.loop = true;
        effect.duration = 2.0f;
        // At 25 particles a second living 4 seconds each, a plume settles at about 100 alive.
        effect.emission = {.rate = 25.0f,
                           .burstCount = 0,
                           .lifetime = 4.0f,
                           .speed = 2.5f,
                           .size = 3.0f,
                           .color = {0.35f, 0.35f, 0.38f, 0.55f}};
        effect.Play();
    }

    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("HUD");
    // Dereferenced without a check, so this relies on CreateCanvas giving its object a
    // RectTransform.
    auto& root = *canvas.gameObject().GetComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
        // Panels are 280 wide and 300 apart, which leaves gaps of 20.
        engine::RectTransform& panel = engine::UiBuild::CreateElement("Panel " + std::to_string(i), root, {0, 1},
                                                                      {170.0f + i * 300.0f, -60}, {280, 80});
        engine::Image& image = panel.gameObject().AddComponent<engine::Image>();
        image.SetColor({0.05f, 0.06f, 0.08f, 0.72f});
        engine::RectTransform& label = engine::UiBuild::CreateStretched("Label", panel);
        engine::Text& text = label.gameObject().AddComponent<engine::Text>();
        // Two labels carry colour markup and the third is plain, so both kinds of text get drawn.
        text.SetText(i == 0 ? "<color=#3CE05A>$ 1250</color>"
                            : (i == 1 ? "<color=#FFD21E>Gold 35</color>" : "AMMO 5/5"));
        text.SetFontSize(40);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    return level;
}

}  // namespace desktop::testing
