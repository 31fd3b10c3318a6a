#include "content/friendly/FriendlyTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
    auto material = engine::Material::Create(name, "Standard");
    material->SetColor("_Color", color);
    return material;
}

void Piece(const std::string& name, engine::Transform& parent, engine::MeshKind mesh, Vector3 position, Vector3 scale,
           const std::shared_ptr<engine::Material>& material) {
    GameObject& object = GameObject::Create(GameObjectDef{.name = name,
                                                          .parent = &parent,
                                                          .localPosition = position,
                                                          .localScale = scale,
                                                          .layer = parent.gameObject().layer()});
    object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(mesh), material);
}

}  // namespace

void BuildFriendlySoldier(GameObject& root) {
    root.SetLayer(engine::Layers::Friendly);
    root.tag = game::TacEnemyBullet::kPlayerTag;
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    capsule.SetDirection(1);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    root.AddComponent<game::FriendlyAIHealth>().maxHealth = 150.0f;
    root.AddComponent<game::FriendlyDeathFailsLevel>();
    root.AddComponent<game::FriendlyAIIndicatorItem>();

    const auto uniform = Paint("Friendly Uniform", engine::Color{0.16f, 0.32f, 0.7f, 1.0f});
    const auto skin = Paint("Friendly Skin", engine::Color{0.78f, 0.6f, 0.47f, 1.0f});
    const auto helmet = Paint("Friendly Helmet", engine::Color{0.1f, 0.2f, 0.45f, 1.0f});
    engine::Transform& t = root.transform();
    Piece("Legs", t, engine::MeshKind::Box, {0.0f, 0.47f, 0.0f}, {0.34f, 0.94f, 0.22f}, uniform);
    Piece("Torso", t, engine::MeshKind::Box, {0.0f, 1.25f, 0.0f}, {0.44f, 0.62f, 0.26f}, uniform);
    Piece("Head", t, engine::MeshKind::Sphere, {0.0f, 1.68f, 0.0f}, {0.23f, 0.23f, 0.23f}, skin);
    Piece("Helmet", t, engine::MeshKind::Sphere, {0.0f, 1.75f, 0.0f}, {0.27f, 0.14f, 0.27f}, helmet);
    GameObject::Create(GameObjectDef{.name = std::string(kFriendlyAimPointName),
                                     .parent = &t,
                                     .localPosition = {0.0f, 1.25f, 0.0f},
                                     .layer = engine::Layers::Friendly});
}

void BuildCaptive(GameObject& root) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.speed = 3.2f;
    agent.acceleration = 8.0f;
    agent.stoppingDistance = 0.2f;
    root.AddComponent<game::NPCAudioController>();
    root.AddComponent<game::SimpleNPCSequentialEscape>();
    root.AddComponent<game::SimpleNPCDamageReceiver>();

    const auto dress = Paint("Captive Dress", engine::Color{0.93f, 0.45f, 0.1f, 1.0f});
    const auto skin = Paint("Captive Skin", engine::Color{0.85f, 0.66f, 0.52f, 1.0f});
    const auto hair = Paint("Captive Hair", engine::Color{0.25f, 0.15f, 0.08f, 1.0f});
    auto zone = [&root](const std::string& name, Vector3 position, game::EnemyBodyPart part) -> GameObject& {
        GameObject& object = GameObject::Create(GameObjectDef{
            .name = name, .parent = &root.transform(), .localPosition = position, .layer = engine::Layers::Enemy});
        object.AddComponent<game::SimpleNPCHitbox>().bodyPart = part;
        object.AddComponent<game::SurfaceTypeProvider>(game::SurfaceType::EnemyFlesh);
        return object;
    };
    GameObject& body = zone("Body", {0.0f, 0.8f, 0.0f}, game::EnemyBodyPart::Chest);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.28f);
    capsule.SetHeight(1.6f);
    capsule.SetDirection(1);
    Piece("Legs", body.transform(), engine::MeshKind::Box, {0.0f, -0.35f, 0.0f}, {0.3f, 0.9f, 0.2f}, dress);
    Piece("Torso", body.transform(), engine::MeshKind::Box, {0.0f, 0.38f, 0.0f}, {0.4f, 0.56f, 0.24f}, dress);
    GameObject& head = zone("Head", {0.0f, 1.66f, 0.0f}, game::EnemyBodyPart::Head);
    head.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    Piece("Face", head.transform(), engine::MeshKind::Sphere, Vector3::Zero(), {0.22f, 0.24f, 0.22f}, skin);
    Piece("Hair", head.transform(), engine::MeshKind::Sphere, {0.0f, 0.04f, -0.03f}, {0.25f, 0.2f, 0.25f}, hair);
}

void RegisterFriendlyContent() {
    engine::Templates::Register(engine::Template{
        .name = std::string(kFriendlySoldierTemplate), .rootActive = true, .build = BuildFriendlySoldier});
    engine::Templates::Register(
        engine::Template{.name = std::string(kCaptiveTemplate), .rootActive = true, .build = BuildCaptive});
}

}  // namespace content
