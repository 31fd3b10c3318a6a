/*
 * Builds the two friendly characters and registers their builders as templates under the names in
 * the header. The soldier carries its collider and health on the root, while the captive's root
 * has no collider and she is hit through two child zones. Both get their visible body from Figure,
 * a separate child that plays no part in collision, coloured by materials from Paint.
 */
#include "content/friendly/FriendlyTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ballistics/SurfaceTypeProvider.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/friendly/FriendlyAIHealth.h"
#include "game/friendly/FriendlyDeathFailsLevel.h"
#include "game/friendly/NPCAudioController.h"
#include "game/friendly/SimpleNPCDamageReceiver.h"
#include "game/friendly/SimpleNPCHitbox.h"
#include "game/friendly/SimpleNPCSequentialEscape.h"
#include "game/hud/indicators/IndicatorItem.h"

namespace content {

namespace {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

// `surface` is the generated art material of the body's part the colour goes to.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color, std::string surface) {
    auto material = engine::Material::Create(name, "Standard");
    material->SetColor("_Color", color);
    // The string was taken by value, so it can be moved out here; nothing may read it afterwards.
    material->texture = std::move(surface);
    return material;
}

// The body the player sees: the generated character standing in its bind pose (these characters have no
// skeleton), on the root's layer.
void Figure(engine::Transform& root, const std::string& mesh, std::vector<std::shared_ptr<engine::Material>> paints) {
    // The layer is read from the root at this moment, so a caller that wants a certain layer must
    // set it first. The soldier's builder does; the captive's root keeps the layer it came with,
    // and only her hit zones are put on Enemy.
    GameObject& object =
        GameObject::Create(GameObjectDef{.name = "Figure", .parent = &root, .layer = root.gameObject().layer()});
    auto& figure = object.AddComponent<engine::SkinnedMeshRenderer>(engine::MeshRef::Named(mesh));
    // The distant mesh is found by naming alone: "character_captive" needs a
    // "character_captive_far" beside it.
    figure.farMesh = engine::MeshRef::Named(mesh + "_far");
    // Materials are assigned by position, so each caller's list has to follow the order of the
    // mesh's parts.
    figure.SetSharedMaterials(std::move(paints));
}

}  // namespace

void BuildFriendlySoldier(GameObject& root) {
    root.SetLayer(engine::Layers::Friendly);
    // Using the bullet's own constant keeps this tag in step with the one the bullet code uses.
    root.tag = game::TacEnemyBullet::kPlayerTag;
    // Direction 1 is the Y axis. The centre at 0.9 is half the 1.8 m height, so the capsule stands
    // on the root and ends at the top of the head.
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    capsule.SetDirection(1);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    root.AddComponent<game::FriendlyAIHealth>().maxHealth = 150.0f;
    root.AddComponent<game::FriendlyDeathFailsLevel>();
    root.AddComponent<game::FriendlyAIIndicatorItem>();

    engine::Transform& t = root.transform();
    Figure(t, "character_friendly",
           {Paint("Friendly Uniform", engine::Color{0.16f, 0.32f, 0.7f, 1.0f}, "uniform_blue"),
            Paint("Friendly Vest", engine::Color{0.12f, 0.2f, 0.42f, 1.0f}, "vest"),
            Paint("Friendly Skin", engine::Color{0.78f, 0.6f, 0.47f, 1.0f}, "skin"),
            Paint("Friendly Cap", engine::Color{0.1f, 0.2f, 0.45f, 1.0f}, "cap"),
            Paint("Friendly Boots", engine::Color{0.12f, 0.12f, 0.14f, 1.0f}, "boots")});
    // A bare transform without collider or mesh. At 1.25 m it lies inside the capsule, so a shot
    // aimed at it meets the soldier's collider.
    GameObject::Create(GameObjectDef{.name = std::string(kFriendlyAimPointName),
                                     .parent = &t,
                                     .localPosition = {0.0f, 1.25f, 0.0f},
                                     .layer = engine::Layers::Friendly});
}

void BuildCaptive(GameObject& root) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    // At 8 m/s^2 she reaches her full 3.2 m/s in 0.4 s.
    agent.speed = 3.2f;
    agent.acceleration = 8.0f;
    agent.stoppingDistance = 0.2f;
    root.AddComponent<game::NPCAudioController>();
    root.AddComponent<game::SimpleNPCSequentialEscape>();
    root.AddComponent<game::SimpleNPCDamageReceiver>();

    // Makes a zone with its body part and surface but no shape. The caller has to add a collider
    // to the returned object, or nothing can hit the zone.
    auto zone = [&root](const std::string& name, Vector3 position, game::EnemyBodyPart part) -> GameObject& {
        GameObject& object = GameObject::Create(GameObjectDef{
            .name = name, .parent = &root.transform(), .localPosition = position, .layer = engine::Layers::Enemy});
        object.AddComponent<game::SimpleNPCHitbox>().bodyPart = part;
        object.AddComponent<game::SurfaceTypeProvider>(game::SurfaceType::EnemyFlesh);
        return object;
    };
    // The zone sits at 0.8 m, half the capsule's height, so the capsule needs no centre of its own
    // and covers 0 to 1.6 m. Hits on the legs therefore count as Chest too.
    GameObject& body = zone("Body", {0.0f, 0.8f, 0.0f}, game::EnemyBodyPart::Chest);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.28f);
    capsule.SetHeight(1.6f);
    capsule.SetDirection(1);
    // The sphere spans 1.54 to 1.78 m and overlaps the body capsule by 6 cm, which leaves no gap
    // at the neck.
    GameObject& head = zone("Head", {0.0f, 1.66f, 0.0f}, game::EnemyBodyPart::Head);
    head.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    Figure(root.transform(), "character_captive",
           {Paint("Captive Dress", engine::Color{0.93f, 0.45f, 0.1f, 1.0f}, "uniform_orange"),
            Paint("Captive Skin", engine::Color{0.85f, 0.66f, 0.52f, 1.0f}, "skin"),
            Paint("Captive Boots", engine::Color{0.25f, 0.15f, 0.08f, 1.0f}, "boots")});
}

// Each entry pairs a name constant from the header with its builder; a further character needs
// both.
void RegisterFriendlyContent() {
    engine::Templates::Register(engine::Template{
        .name = std::string(kFriendlySoldierTemplate), .rootActive = true, .build = BuildFriendlySoldier});
    engine::Templates::Register(
        engine::Template{.name = std::string(kCaptiveTemplate), .rootActive = true, .build = BuildCaptive});
}

}  // namespace content
