#pragma once
// CinematicDoF: the background blur of a bullet-camera shot. It drives the depth-of-field effect of a global
// post-processing volume: Enable() activates the volume and fades the aperture in to targetAperture, Disable()
// deactivates it and fades the aperture out to 0, switching the effect off at the end. Fades run on real time
// at speed × 32 aperture units per second (about 0.022 s in with the defaults, in slow motion too); each call
// replaces the running fade. Disabling this component puts the effect back to off with aperture 0.
//
// The aperture's meaning is this game's own: the blur grows with it and 0 blurs nothing (not an optical
// f-number), so the fades read as written and nothing divides by 0.
//
// Inert, with a warning when created, without a volume ("[CinematicDoF] No volume assigned.") or when the
// volume's profile has no depth-of-field effect ("[CinematicDoF] Volume profile has no depth of field
// override."). It must not sit on the volume's own object: deactivating the volume would end the fade with it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class DepthOfField;
class PostProcessVolume;
}  // namespace engine

namespace game {

class CinematicDoF final : public engine::Behaviour {
public:
    static constexpr float kFadeRateScale = 32.0f;  // aperture units per second per unit of speed

    CinematicDoF() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<engine::PostProcessVolume> cinematicVolume;
    float targetFocusDistance = 10.0f;  // m from the camera to the sharp plane
    float targetAperture = 5.6f;        // 1..32, more blurs the background more
    float targetFocalLength = 135.0f;   // mm, 1..300
    float fadeInSpeed = 8.0f;
    float fadeOutSpeed = 5.0f;

    void Enable();
    void Disable();

    // The effect driven (null while inert).
    const std::shared_ptr<engine::DepthOfField>& effect() const { return _dof; }
    bool IsFading() const { return _fading; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartFade(float target, float speed, bool switchOffWhenDone);
    // True when the fade has reached its target (and finished).
    bool FinishIfThere();

    std::shared_ptr<engine::DepthOfField> _dof;
    bool _fading = false;
    float _fadeTarget = 0.0f;
    float _fadeSpeed = 0.0f;
    bool _switchOffWhenDone = false;
};

}  // namespace game
