/*
 * Builds the scope view as a post-processing volume that carries one lens mask, and hands its
 * object back switched off, so the holder shows or hides the whole effect through the object's
 * active flag.
 */
#include "content/rifles/ScopeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

namespace content {

engine::GameObject& BuildScopeOverlay(engine::Transform& parent, const ScopeOverlayDef& def) {
    engine::GameObjectDef objectDef;
    objectDef.name = "Scope Overlay";
    objectDef.parent = &parent;
    objectDef.active = false;
    engine::GameObject& object = engine::GameObject::Create(objectDef);
    auto profile = engine::PostProcessProfile::Create();
    auto lens = profile->Add<engine::LensMask>();
    lens->aperture = def.aperture;
    lens->reticle = def.reticleColor;
    lens->outside = def.vignetteColor;
    engine::PostProcessVolume& volume = object.AddComponent<engine::PostProcessVolume>(profile);
    // Global, so the mask covers the view wherever the camera stands.
    volume.isGlobal = true;
    volume.priority = 100.0f;  // over the map's own volumes
    return object;
}

}  // namespace content
