/*
 * Adds a map's optional extras to its environment: more props, water, pulsing signs, turning props
 * and a lighting controller. BuildWorldEffects finds the effects file by the map's file name and
 * does nothing when there is none. Each entry becomes a prop through BuildProp and then gets the
 * component that animates it. The map's lights must already be under the environment, because the
 * water looks up its sun there by name.
 */
#include "content/level/WorldEffects.h"

#include <filesystem>
#include <memory>

#include "content/level/EnvironmentBuilder.h"
#include "content/level/WorldEffectsData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/EmissionHSVPulse.h"
#include "game/world/EnvironmentLightingController.h"
#include "game/world/OceanWaterController.h"
#include "game/world/RotateAroundLoop.h"

namespace content {

namespace {

using engine::GameObject;

// Searches inactive objects too, which is essential because the environment is still inactive
// while it is built. An empty or unknown name gives null; if two lights share a name, the first
// one found wins.
engine::Light* FindLight(engine::Transform& environment, const std::string& name) {
    if (name.empty()) return nullptr;
    for (engine::Light* light : environment.gameObject().GetComponentsInChildren<engine::Light>(true)) {
        if (light->gameObject().name == name) return light;
    }
    return nullptr;
}

// The object that draws a prop (the prop's own, or its scaled mesh child): the water and the pulse sit next to
// the renderer whose material they drive.
GameObject& RenderedPart(GameObject& prop) {
    // Falls back to the prop itself when nothing draws it, so callers always have an object to add
    // their component to.
    auto* renderer = prop.GetComponentInChildren<engine::MeshRenderer>(true);
    return renderer != nullptr ? renderer->gameObject() : prop;
}

void BuildWater(const WaterData& data, engine::Transform& environment) {
    // A plane prop with the water material (its base colour the shallow one, for renderers without waves).
    PropData surface;
    surface.name = data.name;
    surface.shape = PropShape::Plane;
    surface.position = data.position;
    surface.size = data.size;
    surface.color = data.shallowColor;
    // The surface neither blocks anything nor takes part in navigation.
    surface.collider = false;
    surface.navigation = PropNavigation::None;
    GameObject& object = RenderedPart(BuildProp(surface, &environment));
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        // Each water gets a material of its own, so its colours and foam range do not change
        // another surface.
        auto material = engine::Material::Create(data.name, "Water");
        material->SetColor("_Color", data.shallowColor);
        material->SetColor("_ShallowColor", data.shallowColor);
        material->SetColor("_DeepColor", data.deepColor);
        material->SetFloat("_ContactFoamRange", data.contactFoamRange);
        renderer->SetSharedMaterial(material);
        renderer->castShadows = false;
    }
    auto& water = object.AddComponent<game::OceanWaterController>();
    water.windStrength = data.windStrength;
    water.windDirection = data.windDirection;
    water.windChangeSpeed = data.windChangeSpeed;
    water.maxAmplitudeA = data.maxAmplitudeA;
    water.maxAmplitudeB = data.maxAmplitudeB;
    water.maxSpeedA = data.maxSpeedA;
    water.maxSpeedB = data.maxSpeedB;
    water.sunTintStrength = data.sunTintStrength;
    water.sunLight = engine::Ref<engine::Light>(FindLight(environment, data.sunLight));
    // Floating props are children of the environment, not of the water, so their positions do not
    // depend on the plane's placement or scale.
    for (const PropData& floating : data.floating) water.AddWakeObject(&BuildProp(floating, &environment).transform());
}

}  // namespace

// Only the file name of the map counts: "maps/harbour.json" looks for "harbour.json" in the
// effects folder. Two maps with the same file name in different folders would therefore share
// their effects.
void BuildWorldEffects(const std::string& mapFile, engine::Transform& environment) {
    const std::string file = kWorldEffectsFolder + std::filesystem::path(mapFile).filename().string();
    // The error code turns a failed lookup into "no file" instead of an exception.
    std::error_code code;
    if (!std::filesystem::is_regular_file(std::filesystem::path(engine::Assets::Root()) / file, code)) return;
    std::shared_ptr<WorldEffectsData> effects = engine::Assets::Load<WorldEffectsData>(file);

    for (const PropData& prop : effects->props) BuildProp(prop, &environment);
    for (const WaterData& water : effects->water) BuildWater(water, environment);
    for (const PulseData& pulse : effects->pulses) {
        // A copy, so that turning off the collider does not alter the loaded data, which is held
        // through a shared pointer.
        PropData prop = pulse.prop;
        prop.collider = false;
        GameObject& sign = RenderedPart(BuildProp(prop, &environment));
        auto& glow = sign.AddComponent<game::EmissionHSVPulse>();
        glow.hue = pulse.hue;
        glow.saturation = pulse.saturation;
        glow.pulseSpeed = pulse.pulseSpeed;
        glow.minValue = pulse.minValue;
        glow.maxValue = pulse.maxValue;
        glow.emissionIntensity = pulse.emissionIntensity;
    }
    for (const RotatorData& rotator : effects->rotators) {
        PropData prop = rotator.prop;
        prop.collider = false;
        // The spin goes on the prop's root, not on its rendered part as with the pulse, so the
        // whole prop turns.
        auto& spin = BuildProp(prop, &environment).AddComponent<game::rotateAroundLoop>();
        spin.SpeedX = rotator.speed.x;
        spin.SpeedY = rotator.speed.y;
        spin.SpeedZ = rotator.speed.z;
    }
    if (effects->lighting) {
        auto& lighting =
            GameObject::Create(engine::GameObjectDef{.name = "Environment Lighting", .parent = &environment})
                .AddComponent<game::EnvironmentLightingController>();
        lighting.ambientColor = effects->lighting->color;
        lighting.ambientIntensity = effects->lighting->intensity;
    }
}

}  // namespace content
