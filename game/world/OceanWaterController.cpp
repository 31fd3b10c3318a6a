/*
 * Feeds wind, sun tint and contact foam to the water's material. Awake holds the fields to their
 * ranges, takes the material copy and records its original colours and foam range. Update computes
 * from those originals, not from what it wrote the frame before, so the tint does not build up.
 * SetWind and the wake list only change inputs, which the next Update picks up. Without a material
 * the wind and foam values still move, but nothing is written.
 */
#include "game/world/OceanWaterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WorldFields.h"

namespace game {

namespace {

struct WaterIds {
    int waveAAmplitude = engine::MaterialPropertyId("_WaveAAmplitude");
    int waveASpeed = engine::MaterialPropertyId("_WaveASpeed");
    int waveADirection = engine::MaterialPropertyId("_WaveADirection");
    int waveBAmplitude = engine::MaterialPropertyId("_WaveBAmplitude");
    int waveBSpeed = engine::MaterialPropertyId("_WaveBSpeed");
    int waveBDirection = engine::MaterialPropertyId("_WaveBDirection");
    int shallowColor = engine::MaterialPropertyId("_ShallowColor");
    int deepColor = engine::MaterialPropertyId("_DeepColor");
    int contactFoamRange = engine::MaterialPropertyId("_ContactFoamRange");
};

const WaterIds& Ids() {
    static const WaterIds ids;  // interned once per process
    return ids;
}

// A unit vector in the horizontal plane: 0 degrees is (1, 0, 0, 0), 30 is about (0.87, 0, 0.5, 0)
// and 90 points along +Z.
engine::Vector4 Direction(float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(radians), 0.0f, std::sin(radians), 0.0f};
}

}  // namespace

void OceanWaterController::Awake() {
    constexpr const char* kName = "OceanWaterController";
    windStrength = world::HeldToRange(kName, "windStrength", windStrength, 0.0f, 1.0f);
    windDirection = world::HeldToRange(kName, "windDirection", windDirection, 0.0f, 360.0f);
    windChangeSpeed = world::HeldToRange(kName, "windChangeSpeed", windChangeSpeed, 0.0f, 2.0f);
    sunTintStrength = world::HeldToRange(kName, "sunTintStrength", sunTintStrength, 0.0f, 1.0f);
    wakeFoamRange = world::HeldToRange(kName, "wakeFoamRange", wakeFoamRange, 0.0f, 5.0f);
    wakeDecaySpeed = world::HeldToRange(kName, "wakeDecaySpeed", wakeDecaySpeed, 0.0f, 5.0f);

    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) _mat = renderer->GetInstanceMaterial(0);
    const WaterIds& ids = Ids();
    // Must be read before the first Update overwrites these same properties, or tinted values
    // would become the base.
    if (_mat) {
        _baseShallowColor = _mat->GetColor(ids.shallowColor);
        _baseDeepColor = _mat->GetColor(ids.deepColor);
        _baseContactFoamRange = _mat->GetFloat(ids.contactFoamRange);
    }
    // Starting at the target strength avoids a ramp up from 0 over the first frames.
    _currentWind = windStrength;
    _currentFoamRange = _baseContactFoamRange;
    ComputeDirections();
}

void OceanWaterController::OnDestroy() {
    _mat.reset();
}

// Only the strength is smoothed afterwards. The direction needs no clamp, since cosine and sine
// repeat every 360 degrees.
void OceanWaterController::SetWind(float strength, float direction) {
    windStrength = engine::Mathf::Clamp01(strength);
    windDirection = direction;
}

void OceanWaterController::AddWakeObject(engine::Transform* object) {
    if (object == nullptr) return;
    const engine::Ref<engine::Transform> ref(object);
    // An object is listed once however often it is added, so a single RemoveWakeObject undoes
    // repeated adds.
    if (std::find(wakeObjects.begin(), wakeObjects.end(), ref) == wakeObjects.end()) wakeObjects.push_back(ref);
}

// Passing null clears out the entries whose reference no longer resolves to an object.
void OceanWaterController::RemoveWakeObject(engine::Transform* object) {
    std::erase_if(wakeObjects, [object](const engine::Ref<engine::Transform>& ref) { return ref.Get() == object; });
}

void OceanWaterController::ComputeDirections() {
    _dirA = Direction(windDirection);
    _dirB = Direction(windDirection + 45.0f);
}

void OceanWaterController::Update() {
    const float dt = engine::Time::deltaTime();
    // At the default 0.3 per second, going from 0.5 to 1 takes about 1.7 s; a frame of 0.02 s
    // moves the wind by 0.006.
    _currentWind = engine::Mathf::MoveTowards(_currentWind, windStrength, windChangeSpeed * dt);
    ComputeDirections();
    engine::Material* mat = _mat.get();
    const WaterIds& ids = Ids();
    if (mat != nullptr) {
        mat->SetFloat(ids.waveAAmplitude, _currentWind * maxAmplitudeA);
        mat->SetFloat(ids.waveASpeed, _currentWind * maxSpeedA);
        mat->SetVector(ids.waveADirection, _dirA);
        mat->SetFloat(ids.waveBAmplitude, _currentWind * maxAmplitudeB);
        mat->SetFloat(ids.waveBSpeed, _currentWind * maxSpeedB);
        mat->SetVector(ids.waveBDirection, _dirB);
    }

    if (const engine::Light* sun = sunLight.Get(); sun != nullptr && mat != nullptr) {
        // Blends from white (k = 0) to the sun's colour (k = 1): a channel of 0.5 at k = 0.4 gives
        // 1 - 0.5 * 0.4 = 0.8. Clamped again here because the public field can change after Awake.
        const float k = engine::Mathf::Clamp01(sunTintStrength);
        const engine::Color c = sun->color;
        const engine::Color factor{1.0f + (c.r - 1.0f) * k, 1.0f + (c.g - 1.0f) * k, 1.0f + (c.b - 1.0f) * k,
                                   1.0f + (c.a - 1.0f) * k};
        mat->SetColor(ids.shallowColor, _baseShallowColor * factor);
        mat->SetColor(ids.deepColor, _baseDeepColor * factor);
    }

    const float waterHeight = transform().position().y;
    float target = _baseContactFoamRange;
    // One object near the surface is enough, so the search stops at the first. Only height is
    // compared, and references that no longer resolve are skipped.
    for (const engine::Ref<engine::Transform>& object : wakeObjects) {
        const engine::Transform* live = object.Get();
        if (live != nullptr && std::abs(live->position().y - waterHeight) < kWakeHeight) {
            target = wakeFoamRange;
            break;
        }
    }
    // `wakeDecaySpeed` sets the pace both ways, widening and shrinking: at 2 per second a gap of 1
    // closes in half a second.
    _currentFoamRange = engine::Mathf::MoveTowards(_currentFoamRange, target, wakeDecaySpeed * dt);
    if (mat != nullptr) mat->SetFloat(ids.contactFoamRange, _currentFoamRange);
}

}  // namespace game
