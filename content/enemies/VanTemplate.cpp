/*
 * Assembles the van from box and cylinder primitives and wires the drop controller to its parts.
 * BuildVan puts a single box collider on the root, hangs the body, cab, door, wheels and passenger
 * anchors from it, and hands the wheel and anchor transforms to the controller. Part creates each
 * child and Mesh gives it something to draw. The reference component goes on last because it
 * points at the controller.
 */
#include "content/enemies/VanTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/encounter/TacVanDropController.h"
#include "game/encounter/TacVanReference.h"

namespace content {

namespace {

using engine::GameObject;
using engine::GameObjectDef;
using engine::Vector3;

// Shared by the collider, the body mesh and the placing of cab and door, so these follow a change
// here. The wheels, seats and exits have positions of their own and must be adjusted by hand.
constexpr Vector3 kBodySize{2.2f, 2.2f, 5.0f};  // m: width, height, length
constexpr float kGroundClearance = 0.35f;
// Seats are 0.9 m apart from z -1.5, so a fifth would land at z 2.1, the centre of the cab.
constexpr int kSlots = 4;

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
    auto material = engine::Material::Create(name, "Standard");
    material->SetColor("_Color", color);
    return material;
}

GameObject& Part(const std::string& name, engine::Transform& parent, Vector3 position,
                 engine::Quaternion rotation = engine::Quaternion::Identity()) {
    return GameObject::Create(GameObjectDef{.name = name,
                                            .parent = &parent,
                                            .localPosition = position,
                                            .localRotation = rotation,
                                            .layer = engine::Layers::Vehicle});
}

// The scale goes on a child of its own, so the object's transform, which the controller may hold,
// stays unscaled.
void Mesh(GameObject& object, engine::MeshKind kind, Vector3 scale, const std::shared_ptr<engine::Material>& paint) {
    GameObject& mesh = Part(object.name + " Mesh", object.transform(), Vector3::Zero());
    mesh.transform().SetLocalScale(scale);
    mesh.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(kind), paint);
}

}  // namespace

bool IsVanTemplate(std::string_view templateName) {
    return templateName == kVanTemplate;
}

void BuildVan(GameObject& root) {
    root.SetLayer(engine::Layers::Vehicle);
    const auto body = Paint("Van Body", engine::Color{0.36f, 0.38f, 0.3f, 1.0f});
    const auto dark = Paint("Van Trim", engine::Color{0.12f, 0.12f, 0.12f, 1.0f});
    const auto glass = Paint("Van Glass", engine::Color{0.35f, 0.45f, 0.55f, 1.0f});

    // 0.35 + 2.2 / 2 = 1.45, so the body spans 0.35 to 2.55 m above the root.
    const float bodyY = kGroundClearance + kBodySize.y / 2.0f;
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(kBodySize);
    collider.SetCenter({0.0f, bodyY, 0.0f});

    GameObject& shell = Part("Body", root.transform(), {0.0f, bodyY, 0.0f});
    Mesh(shell, engine::MeshKind::Box, kBodySize, body);
    // Its front reaches 2.5 - 0.4 + 0.45 = 2.55, 5 cm past the body's face; the rest is buried in
    // the body.
    GameObject& cab = Part("Cab", root.transform(), {0.0f, bodyY + 0.2f, kBodySize.z / 2.0f - 0.4f});
    Mesh(cab, engine::MeshKind::Box, {2.0f, 1.0f, 0.9f}, glass);
    GameObject& door = Part("Door", root.transform(), {kBodySize.x / 2.0f + 0.02f, bodyY - 0.1f, -0.6f});
    Mesh(door, engine::MeshKind::Box, {0.05f, 1.8f, 1.6f}, dark);

    auto& van = root.AddComponent<game::TacVanDropController>();
    // The ground, other vans, characters and bullets never stop a van; walls, cover and props do.
    van.obstacleMask = engine::LayerMask::GetMask("Default", "Cover", "Blastable");
    van.wheelRollAxis = game::TacVanDropController::WheelRollAxis::Y;    // the cylinder's own axis
    van.wheelSteerAxis = game::TacVanDropController::WheelSteerAxis::X;  // up, once the wheel is laid on its side
    // The front pair must come first, here and in the names: the loop makes indices 0 and 1 the
    // steering wheels.
    constexpr std::array<Vector3, 4> kWheels = {Vector3{-1.05f, 0.4f, 1.6f}, Vector3{1.05f, 0.4f, 1.6f},
                                                Vector3{-1.05f, 0.4f, -1.6f}, Vector3{1.05f, 0.4f, -1.6f}};
    constexpr std::array<const char*, 4> kWheelNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (std::size_t i = 0; i < kWheels.size(); ++i) {
        // The quarter turn about Z lays the cylinder's Y axis along the axle.
        GameObject& wheel = Part(kWheelNames[i], root.transform(), kWheels[i], engine::Quaternion::Euler(0, 0, 90));
        Mesh(wheel, engine::MeshKind::Cylinder, {0.8f, 0.15f, 0.8f}, dark);
        game::TacVanDropController::WheelVisual visual;
        visual.wheelTransform = wheel.transform();
        visual.isSteeringWheel = i < 2;
        van.wheels.push_back(visual);
    }
    for (int i = 0; i < kSlots; ++i) {
        // Gives z -1.5, -0.6, 0.3 and 1.2 for the four seats.
        const float along = -1.5f + 0.9f * static_cast<float>(i);
        const engine::Quaternion outward = engine::Quaternion::Euler(0, 90, 0);
        GameObject& seat = Part("Seat " + std::to_string(i), root.transform(), {0.0f, kGroundClearance, along});
        // All slots share one exit point, level with the door's centre and 0.8 m out from the
        // body's side. The landing points spread to z -2.1, -0.84, 0.42 and 1.68, so passengers
        // end up apart.
        GameObject& exit = Part("Exit " + std::to_string(i), root.transform(), {1.9f, 0.0f, -0.6f}, outward);
        GameObject& landing =
            Part("Landing " + std::to_string(i), root.transform(), {3.6f, 0.0f, along * 1.4f}, outward);
        game::TacVanDropController::PassengerSlot slot;
        slot.seatAnchor = seat.transform();
        slot.exitMovePoint = exit.transform();
        slot.exitLandingPoint = landing.transform();
        van.passengerSlots.push_back(slot);
    }
    root.AddComponent<game::TacVanReference>().van = engine::Ref<game::ITacVanDropController>(&van);
}

}  // namespace content
