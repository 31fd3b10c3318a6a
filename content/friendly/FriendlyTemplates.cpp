#include "content/friendly/FriendlyTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/weapon/TacEnemyBullet.h"
#include "game/friendly/FriendlyAIHealth.h"
#include "game/friendly/FriendlyDeathFailsLevel.h"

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
    GameObject& object = GameObject::Create(GameObjectDef{
        .name = name, .parent = &parent, .localPosition = position, .localScale = scale, .layer = parent.gameObject().layer()});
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

void RegisterFriendlyContent() {
    engine::Templates::Register(engine::Template{
        .name = std::string(kFriendlySoldierTemplate), .rootActive = true, .build = BuildFriendlySoldier});
}

}  // namespace content
