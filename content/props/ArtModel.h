#pragma once
// A generated model (app/artgen's meshes, drawn by the desktop renderer) stretched over a box: the child's
// scale and offset map the model's bounds, as the art manifest lists them, onto a box of `size` centred on
// `centre` in the parent's space. Colliders stay with the caller, sized to the same box, so a run without
// the art (headless) behaves exactly as one with it.

#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content {

struct ArtModelDef {
    std::string mesh;     // the generated mesh's name ("prop_barrel_red")
    engine::Vector3 min;  // its bounds in the manifest
    engine::Vector3 max;
    engine::Vector3 centre;  // of the box it fills, in the parent's space
    engine::Vector3 size;    // of that box
};

// The model as a child "Model" of `parent` on the parent's layer. `material` gives the parts' shader and,
// when it has a colour, the colour their own tints are multiplied by.
engine::GameObject& AddArtModel(const ArtModelDef& def, engine::Transform& parent,
                                std::shared_ptr<engine::Material> material);

}  // namespace content
