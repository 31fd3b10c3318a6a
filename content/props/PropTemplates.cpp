/*
 * Builds breakable props from constant specs, with both the whole and the broken look created up
 * front so that breaking only switches parts over. Explosives hold an intact and an inactive
 * wrecked branch, which the blast component swaps. Destructibles hide a grid of kinematic pieces
 * inside a shell; when the destroy component reports the break, a callback hides the shell and
 * starts the fades. Both kinds share the loose-piece builder, the navigation cut and a root at
 * ground level, so boxes are raised by half their height. Registration ties each spec to a
 * template name.
 */
#include "content/props/PropTemplates.h"

#include <memory>
#include <string>

#include "content/props/ArtModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ballistics/SurfaceTypeProvider.h"
#include "game/blast/AddDestructionForce.h"
#include "game/blast/BlastableObject.h"
#include "game/blast/FadeMaterialAlpha.h"
#include "game/blast/InstantDestroy.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

// Each call makes a new material, so parts that should share one must be passed the same pointer,
// as the stump and the debris are.
std::shared_ptr<engine::Material> Paint(const std::string& name, Color color, std::string_view shader = "Standard") {
    auto material = engine::Material::Create(name, std::string(shader));
    material->SetColor("_Color", color);
    return material;
}

// A visible piece without a collider: a primitive `size` metres across (cylinders: size.y tall) at `position`.
GameObject& Model(const std::string& name, engine::Transform& parent, engine::MeshKind mesh, Vector3 position,
                  Vector3 size, std::shared_ptr<engine::Material> material, engine::Quaternion rotation = {}) {
    // The cylinder primitive is two units tall at scale 1, hence the half: a band 0.18 m tall
    // needs a y scale of 0.09.
    const Vector3 scale = mesh == engine::MeshKind::Cylinder ? Vector3{size.x, size.y * 0.5f, size.z} : size;
    GameObject& object = GameObject::Create(GameObjectDef{
        .name = name, .parent = &parent, .localPosition = position, .localRotation = rotation, .localScale = scale});
    object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(mesh), std::move(material));
    return object;
}

// A loose piece: unit-scale root with a box collider and a body, kinematic (or pushed on enable), and its model.
struct Piece {
    // Plain pointers into the piece just built, meant for wiring it up during the build.
    GameObject* object;
    engine::BoxCollider* collider;
    game::AddDestructionForce* force;
};

// The size goes to the collider and to the child model, never to the root's scale, so the root
// stays at unit scale. With pushOnEnable the body is dynamic from the start and the force acts on
// enable; without it the body is kinematic and waits for the prop's break.
Piece LoosePiece(const std::string& name, engine::Transform& parent, Vector3 position, Vector3 size,
                 std::shared_ptr<engine::Material> material, float mass, float push, float lift, bool pushOnEnable) {
    GameObject& root = GameObject::Create(
        GameObjectDef{.name = name, .parent = &parent, .localPosition = position, .layer = engine::Layers::Ragdoll});
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    // A kinematic body ignores gravity and forces, which keeps an unbroken prop's pieces in place.
    body.SetIsKinematic(!pushOnEnable);
    auto& force = root.AddComponent<game::AddDestructionForce>();
    force.rb = body;
    force.forceStrength = push;
    force.upwardModifier = lift;
    force.destroyOnEnable = pushOnEnable;
    Model("Model", root.transform(), engine::MeshKind::Box, Vector3::Zero(), size, std::move(material));
    return Piece{&root, &collider, &force};
}

// A generated model and its bounds in the art manifest (the art's data check compares them).
struct ArtMesh {
    const char* name;
    Vector3 min;
    Vector3 max;
};

// Enemies walk around a prop rather than through it: the navigation bake (at level start, once the chosen
// layout is shown) cuts its footprint out of the walkable ground. The cut stays after the prop breaks or goes
// off, where its stump and pieces lie.
void BlockPaths(GameObject& root, Vector3 size) {
    auto& source = root.AddComponent<engine::NavMeshSource>();
    source.area = engine::NavMeshArea::NotWalkable;
    // The origin is on the ground, so the volume is centred half its height up, matching the
    // prop's collider.
    source.center = {0.0f, size.y * 0.5f, 0.0f};
    source.size = size;
}

struct ExplosiveSpec {
    Vector3 size;  // m, the collider (a box around the cylinder)
    ArtMesh model;
    Color band;
    float radius;  // m
    float damage;
    // Number of pieces thrown out by the wreck; 0 leaves only the stump and the scorch mark.
    int debris;
};

void BuildExplosive(GameObject& root, const ExplosiveSpec& spec) {
    // The rifle's obstacle and aim masks include this layer, so a prop moved off it would drop out
    // of both unless its new layer is in them.
    root.SetLayer(engine::Layers::Blastable);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(spec.size);
    collider.SetCenter({0.0f, spec.size.y * 0.5f, 0.0f});
    root.AddComponent<game::SurfaceTypeProvider>(game::SurfaceType::Metal);
    BlockPaths(root, spec.size);

    GameObject& intact = GameObject::Create(GameObjectDef{.name = "Intact", .parent = &root.transform()});
    // The model fills the same box as the collider, so what the player sees and what a shot hits
    // have the same bounds.
    AddArtModel({spec.model.name, spec.model.min, spec.model.max, {0.0f, spec.size.y * 0.5f, 0.0f}, spec.size},
                intact.transform(), engine::Material::Create("Explosive Paint"));
    // A warning band, painted on the model's own colours.
    Model("Band", intact.transform(), engine::MeshKind::Cylinder, {0.0f, spec.size.y * 0.62f, 0.0f},
          {spec.size.x * 1.03f, spec.size.y * 0.12f, spec.size.z * 1.03f}, Paint("Explosive Band", spec.band));

    // The wreck: a burst, blackened stump, and pieces thrown out as it appears.
    GameObject& wrecked =
        GameObject::Create(GameObjectDef{.name = "Wrecked", .active = false, .parent = &root.transform()});
    // Shared by the stump and all the debris.
    auto scorched = Paint("Scorched Metal", Color{0.09f, 0.08f, 0.07f, 1.0f});
    Model("Stump", wrecked.transform(), engine::MeshKind::Cylinder, {0.0f, spec.size.y * 0.18f, 0.0f},
          {spec.size.x * 1.1f, spec.size.y * 0.36f, spec.size.z * 1.1f}, scorched);
    // A disc 0.02 m thick centred at 0.01, so it rests on the ground; for the barrel it is 0.6 * 4
    // = 2.4 m across.
    Model("Scorch", wrecked.transform(), engine::MeshKind::Cylinder, {0.0f, 0.01f, 0.0f},
          {spec.size.x * 4.0f, 0.02f, spec.size.z * 4.0f}, Paint("Scorch Mark", Color{0.05f, 0.05f, 0.05f, 1.0f}));
    for (int i = 0; i < spec.debris; ++i) {
        // Alternates the sides: even pieces start at x 0.15 and z 0.075, odd ones at x -0.15 and z
        // -0.075.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * 0.15f;
        // These pieces push themselves on enable, which works because their parent is created
        // inactive: nothing flies until the blast switches the wreck on.
        LoosePiece("Debris " + std::to_string(i + 1), wrecked.transform(), {side, spec.size.y * 0.6f, side * 0.5f},
                   {0.22f, 0.05f, 0.3f}, scorched, 10.0f, 70.0f, 90.0f, true);
    }

    auto& blastable = root.AddComponent<game::BlastableObject>();
    // Covers Enemy, Friendly and Cover; the explosives' own Blastable layer is not part of this
    // mask.
    blastable.enemyDamageMask = PropDamageMask();
    blastable.blastRadius = spec.radius;
    blastable.blastDamage = spec.damage;
    blastable.objectsToDisable = {engine::Ref<GameObject>(&intact)};
    blastable.objectsToEnable = {engine::Ref<GameObject>(&wrecked)};
    // Only the barrel's own collider goes off: the thrown pieces keep theirs.
    blastable._colliders = {engine::Ref<engine::Collider>(&collider)};
}

struct DestructibleSpec {
    Vector3 size;          // m, the whole prop
    // Borrowed and read only during the build; the crate's points at a namespace constant.
    const ArtMesh* model;  // drawn over the shell while it stands; null: the shell itself shows
    Color paint;
    Color broken;
    game::SurfaceType surface;
    // Both divide the prop's size, so they must be at least 1. The crate's 3 by 2 gives 6 pieces,
    // the glass's 4 by 3 gives 12.
    int columns;  // pieces across (x) and up (y)
    int rows;
    bool fadePieces;
    bool transparent;
};

void BuildDestructible(GameObject& root, const DestructibleSpec& spec) {
    root.SetLayer(engine::Layers::Cover);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(spec.size);
    collider.SetCenter({0.0f, spec.size.y * 0.5f, 0.0f});
    root.AddComponent<game::SurfaceTypeProvider>(spec.surface);
    BlockPaths(root, spec.size);
    // Glass has an alpha of 0.35, which needs the transparent shader to show.
    const std::string_view shader = spec.transparent ? "Transparent" : "Standard";
    GameObject& shell = Model("Shell", root.transform(), engine::MeshKind::Box, {0.0f, spec.size.y * 0.5f, 0.0f},
                              spec.size, Paint("Prop Shell", spec.paint, shader));
    if (spec.model != nullptr) {
        // The model hangs under the shell, so it goes when the shell goes; the shell's own box is hidden.
        const Vector3 unit = Vector3::One();
        // The shell is already scaled to the prop's size, so in its space the box to fill is a
        // unit cube at zero. Passing spec.size here would apply the size twice.
        AddArtModel({spec.model->name, spec.model->min, spec.model->max, Vector3::Zero(), unit}, shell.transform(),
                    engine::Material::Create("Prop Model"));
        // Disables the renderer, not the object: deactivating the shell would hide the model
        // beneath it too.
        shell.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    }

    auto& destroy = root.AddComponent<game::InstantDestroy>();
    // Narrower than the explosives' mask: the Enemy layer alone.
    destroy.enemyDamageMask = engine::LayerMask::FromLayer(engine::Layers::Enemy);
    destroy.damageRadius = 2.5f;
    destroy.instantDamage = 60.0f;
    // The whole prop's box, the one collider in use while it stands; the pieces' own start
    // disabled.
    destroy.mainCollider = collider;
    // The shell goes dark and see-through-thin; the pieces carry the look of the broken prop.
    destroy.rendererMaterialSwaps.push_back(
        {shell.GetComponent<engine::MeshRenderer>(), Paint("Prop Broken", spec.broken, "Transparent")});

    // The grid splits width and height only; each piece spans the full depth. Crate: 1.2 / 3 = 0.4
    // wide, 1.0 / 2 = 0.5 high.
    const Vector3 piece{spec.size.x / static_cast<float>(spec.columns), spec.size.y / static_cast<float>(spec.rows),
                        spec.size.z};
    // One material for all pieces, transparent when they fade because the fade works on alpha.
    auto pieceMaterial = Paint("Prop Piece", spec.paint, spec.fadePieces ? "Transparent" : "Standard");
    std::vector<engine::Ref<game::FadeMaterialAlpha>> fades;
    for (int row = 0; row < spec.rows; ++row) {
        for (int column = 0; column < spec.columns; ++column) {
            // Cell centres, with x measured from the prop's middle and y from the ground. For the
            // crate, x is -0.4, 0 and 0.4, and y is 0.25 and 0.75.
            const Vector3 at{-spec.size.x * 0.5f + piece.x * (static_cast<float>(column) + 0.5f),
                             piece.y * (static_cast<float>(row) + 0.5f), 0.0f};
            // Numbered from 1, row by row from the bottom: the crate's row 1, column 2 is 1 * 3 +
            // 2 + 1 = 6.
            const std::string name = "Piece " + std::to_string(row * spec.columns + column + 1);
            // Shrinking to 96% leaves a gap between neighbours (0.016 m across the crate's
            // columns) and keeps the pieces within the shell's faces.
            Piece loose =
                LoosePiece(name, root.transform(), at, piece * 0.96f, pieceMaterial, 8.0f, 40.0f, 30.0f, false);
            // Kept off while the prop stands, since the pieces lie inside the main collider and
            // would overlap it.
            loose.collider->SetEnabled(false);
            destroy.destructionParts.push_back({name, loose.collider, loose.force});
            if (spec.fadePieces) {
                // Child 0 is the "Model" object, the only child LoosePiece adds and the one with
                // the renderer. Giving the piece another child ahead of it would break this.
                GameObject& model = loose.object->transform().GetChild(0)->gameObject();
                auto& fade = model.AddComponent<game::FadeMaterialAlpha>();
                fade.defaultAlpha = 1.0f;
                fade.targetAlpha = 0.0f;
                fade.duration = 3.0f;
                fade.playOnStart = true;
                // Held back until the break callback enables it; otherwise playOnStart would fade
                // the shards while the pane is whole.
                fade.SetEnabled(false);
                fades.emplace_back(&fade);
            }
        }
    }
    // The pieces hide inside the shell until it breaks; then the shell itself goes.
    engine::Ref<GameObject> shellRef(&shell);
    // Captures copies because the locals are gone when the event fires, and checks each reference
    // in case its object has been destroyed. The pieces hang under the root, not the shell, so
    // hiding the shell leaves them visible. For the crate the fade list is empty.
    destroy.onDestroyed.Subscribe(engine::OwnerRef(engine::Ref<game::InstantDestroy>(&destroy)), [shellRef, fades] {
        if (GameObject* object = shellRef.Get()) object->SetActive(false);
        for (const engine::Ref<game::FadeMaterialAlpha>& fade : fades) {
            if (game::FadeMaterialAlpha* component = fade.Get()) component->SetEnabled(true);
        }
    });
}

constexpr ArtMesh kCrateModel{"prop_crate", {-0.5f, 0.0f, -0.515f}, {0.5f, 1.0f, 0.515f}};

constexpr ExplosiveSpec kBarrel{{0.6f, 0.9f, 0.6f},
                                {"prop_barrel_red", {-0.3f, 0.0f, -0.3f}, {0.3f, 0.88f, 0.3f}},
                                {0.95f, 0.8f, 0.1f, 1.0f},
                                5.0f,
                                100.0f,
                                3};
constexpr ExplosiveSpec kGasTank{{0.8f, 1.5f, 0.8f},
                                 {"prop_gas_cylinder", {-0.164f, 0.0f, -0.164f}, {0.164f, 1.31f, 0.164f}},
                                 {0.15f, 0.35f, 0.7f, 1.0f},
                                 7.0f,
                                 140.0f,
                                 4};
constexpr DestructibleSpec kCrate{{1.2f, 1.0f, 1.0f},
                                  &kCrateModel,
                                  {0.6f, 0.44f, 0.24f, 1.0f},
                                  {0.3f, 0.2f, 0.1f, 0.0f},
                                  game::SurfaceType::Wood,
                                  3,
                                  2,
                                  false,
                                  false};
// With no model the shell box itself is the visible pane.
constexpr DestructibleSpec kGlass{{2.0f, 1.8f, 0.06f},
                                  nullptr,
                                  {0.7f, 0.85f, 0.95f, 0.35f},
                                  {0.7f, 0.85f, 0.95f, 0.0f},
                                  game::SurfaceType::Glass,
                                  4,
                                  3,
                                  true,
                                  true};

}  // namespace

engine::LayerMask PropDamageMask() {
    return engine::LayerMask::GetMask("Enemy", "Friendly", "Cover");
}

// The builders capture nothing, as the specs are constants. Unlike the rifles' templates, these
// have active roots.
void RegisterPropTemplates() {
    engine::Templates::Register(engine::Template{std::string(kExplosiveBarrelTemplate), true,
                                                 [](GameObject& root) { BuildExplosive(root, kBarrel); }});
    engine::Templates::Register(engine::Template{std::string(kGasTankTemplate), true,
                                                 [](GameObject& root) { BuildExplosive(root, kGasTank); }});
    engine::Templates::Register(engine::Template{std::string(kWoodenCrateTemplate), true,
                                                 [](GameObject& root) { BuildDestructible(root, kCrate); }});
    engine::Templates::Register(engine::Template{std::string(kGlassPaneTemplate), true,
                                                 [](GameObject& root) { BuildDestructible(root, kGlass); }});
}

}  // namespace content
