#pragma once
// OceanWaterController: drives a water surface's material from a smoothed wind. Every frame of game time the
// current wind moves toward `windStrength` (at most `windChangeSpeed` per second) and scales the amplitude and
// speed of two wave sets, the second running 45 degrees off the first (`windDirection`, 0 = world +X, follows at
// once). An optional sun light tints the shallow and deep colours (alpha included); contact foam widens toward
// `wakeFoamRange` while a registered object is less than 2 m above or below the water's origin.
//
// Works on the renderer's own copy of its material, taken when created, so the shared material never changes.
// Out-of-range fields are held to their ranges when created (a negative smoothing speed would push away from
// the target and diverge), each with a logged warning.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace game {

class OceanWaterController final : public engine::Behaviour {
public:
    OceanWaterController() : Behaviour(engine::FrameHooks::Update) {}

    static constexpr float kWakeHeight = 2.0f;  // m from the water's origin, excluded

    float windStrength = 0.5f;     // 0..1
    float windDirection = 30.0f;   // degrees, 0..360
    float windChangeSpeed = 0.3f;  // per second, 0..2
    float maxAmplitudeA = 0.55f, maxAmplitudeB = 0.28f;
    float maxSpeedA = 2.0f, maxSpeedB = 1.4f;
    engine::Ref<engine::Light> sunLight;
    float sunTintStrength = 0.4f;  // 0..1
    std::vector<engine::Ref<engine::Transform>> wakeObjects;
    float wakeFoamRange = 1.8f;   // 0..5
    float wakeDecaySpeed = 2.0f;  // per second, 0..5

    // strength clamped to 0..1; the direction as given.
    void SetWind(float strength, float direction);
    void AddWakeObject(engine::Transform* object);
    void RemoveWakeObject(engine::Transform* object);

    float currentWind() const { return _currentWind; }
    float currentFoamRange() const { return _currentFoamRange; }
    const std::shared_ptr<engine::Material>& material() const { return _mat; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ComputeDirections();

    engine::Color _baseShallowColor, _baseDeepColor;
    float _baseContactFoamRange = 0.0f;
    std::shared_ptr<engine::Material> _mat;
    float _currentWind = 0.0f, _currentFoamRange = 0.0f;
    engine::Vector4 _dirA, _dirB;
};

}  // namespace game
