/*
 * Fits a named mesh into a caller's box by scaling each axis on its own and shifting the scaled
 * bounds onto the box's centre.
 */
#include "content/props/ArtModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject& AddArtModel(const ArtModelDef& def, engine::Transform& parent,
                                std::shared_ptr<engine::Material> material) {
    using engine::Vector3;
    const Vector3 extent = def.max - def.min;
    // A flat axis (extent of 1e-4 or less) keeps scale 1 instead of dividing by almost nothing.
    const auto fit = [](float want, float have) { return have > 1e-4f ? want / have : 1.0f; };
    const Vector3 scale{fit(def.size.x, extent.x), fit(def.size.y, extent.y), fit(def.size.z, extent.z)};
    // The bounds' midpoint is scaled before it is subtracted, since the child's scale applies
    // ahead of its offset. Height 0 to 0.88 into 0.9 centred at 0.45: 0.45 - 0.44 * 1.0227 = 0, so
    // the base stays on the ground.
    const Vector3 offset = def.centre + Vector3::Scale((def.min + def.max) * -0.5f, scale);
    engine::GameObject& model = engine::GameObject::Create(engine::GameObjectDef{.name = "Model",
                                                                                 .parent = &parent,
                                                                                 .localPosition = offset,
                                                                                 .localScale = scale,
                                                                                 .layer = parent.gameObject().layer()});
    model.AddComponent<engine::MeshRenderer>(engine::MeshRef::Named(def.mesh), std::move(material));
    return model;
}

}  // namespace content
