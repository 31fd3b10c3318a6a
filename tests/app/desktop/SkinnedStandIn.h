#pragma once
// A skinned soldier for the desktop tests: the generated enemy character on bone objects built from the
// mesh's own skeleton (each named as its bone, at its joint, in the bind pose), under a root at `position`,
// its vest slot painted `vest`. What the enemy template builds, without the game around it.
#include <string>
#include <vector>

#include "app/art/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace desktop::testing {

inline engine::SkinnedMeshRenderer& SkinnedSoldier(const art::MeshData& mesh, const std::string& name,
                                                   engine::Vector3 position, engine::Color vest) {
    engine::GameObject& root =
        engine::GameObject::Create(engine::GameObjectDef{.name = name, .localPosition = position});
    std::vector<engine::Transform*> bones;
    for (const art::MeshBone& bone : mesh.bones) {
        engine::Transform& parent = bone.parent < 0 ? root.transform() : *bones[static_cast<std::size_t>(bone.parent)];
        engine::Vector3 local{bone.joint[0], bone.joint[1], bone.joint[2]};
        if (bone.parent >= 0) {
            const auto& up = mesh.bones[static_cast<std::size_t>(bone.parent)].joint;
            local = local - engine::Vector3{up[0], up[1], up[2]};
        }
        bones.push_back(&engine::GameObject::Create(
                             engine::GameObjectDef{.name = bone.name, .parent = &parent, .localPosition = local})
                             .transform());
    }
    engine::GameObject& figure =
        engine::GameObject::Create(engine::GameObjectDef{.name = name + " Body", .parent = &root.transform()});
    auto& body = figure.AddComponent<engine::SkinnedMeshRenderer>(engine::MeshRef::Named("character_enemy"));
    auto paint = engine::Material::Create(name + " Vest");
    paint->SetColor("_Color", vest);
    paint->texture = "vest";
    body.SetSharedMaterials({paint});
    for (engine::Transform* bone : bones) body.bones.emplace_back(*bone);
    return body;
}

}  // namespace desktop::testing
