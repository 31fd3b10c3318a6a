#pragma once
// The van template that encounter parts drive in (TacVanDropController): a boxy body on the Vehicle layer, a cab,
// a side door on the right, four wheels (the front pair steers) and four passenger slots, each with a seat
// inside the load bay, an exit point just outside the door and a landing point two metres further out. Built
// facing +Z with its wheels on the ground at the root; the spawner places it at the van start point.
//
//   <root>  TacVanReference, TacVanDropController, BoxCollider (body)
//     Body Mesh, Cab, Door, Wheel FL / FR / RL / RR, Seat 0..3, Exit 0..3, Landing 0..3

#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr std::string_view kVanTemplate = "Van";

// True when `templateName` names a van template.
bool IsVanTemplate(std::string_view templateName);
// Adds the van's components and parts under `root` (a template builder).
void BuildVan(engine::GameObject& root);

}  // namespace content
