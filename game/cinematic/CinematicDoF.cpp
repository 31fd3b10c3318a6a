/*
 * Fades a depth-of-field effect in and out by moving its aperture. Enable and Disable both set up
 * a fade through StartFade, Update advances it on unscaled time, and FinishIfThere decides when it
 * is over. Awake must have found the effect first; until then the other steps do nothing.
 */
#include "game/cinematic/CinematicDoF.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"

namespace game {

void CinematicDoF::Awake() {
    engine::PostProcessVolume* volume = cinematicVolume.Get();
    if (volume == nullptr) {
        engine::Log::Warning("[CinematicDoF] No volume assigned.");
        return;
    }
    if (&volume->gameObject() == &gameObject())
        engine::Log::Warning("[CinematicDoF] Sits on its volume's object: switching the volume off ends its fades.");
    // Stays null on each early return, and the public calls, Update and OnDisable test it before
    // use.
    _dof = volume->TryGetEffect<engine::DepthOfField>();
    if (!_dof) {
        engine::Log::Warning("[CinematicDoF] Volume profile has no depth of field override.");
        return;
    }
    _dof->enabled = false;
    _dof->aperture = 0.0f;
    _dof->focalLength = targetFocalLength;
    _dof->focusDistance = targetFocusDistance;
}

void CinematicDoF::Enable() {
    if (!_dof) return;
    if (engine::PostProcessVolume* volume = cinematicVolume.Get()) volume->gameObject().SetActive(true);
    StartFade(targetAperture, fadeInSpeed, false);
}

void CinematicDoF::Disable() {
    if (!_dof) return;
    if (engine::PostProcessVolume* volume = cinematicVolume.Get()) volume->gameObject().SetActive(false);
    // The fade runs in this component's Update, so it goes on although the volume's object is
    // already inactive.
    StartFade(0.0f, fadeOutSpeed, true);
}

// Needs a non-null _dof. The aperture is not reset, so a reversal midway continues from the
// current blur.
void CinematicDoF::StartFade(float target, float speed, bool switchOffWhenDone) {
    _fadeTarget = target;
    _fadeSpeed = speed;
    _switchOffWhenDone = switchOffWhenDone;
    // The first step switches the effect on with its lens, from the aperture it has now.
    _dof->enabled = true;
    _dof->focusDistance = targetFocusDistance;
    _dof->focalLength = targetFocalLength;
    // Already at the target, the fade ends here without waiting for an Update.
    _fading = !FinishIfThere();
}

bool CinematicDoF::FinishIfThere() {
    // The tolerance absorbs float error; the exact target is then written.
    if (std::abs(_dof->aperture - _fadeTarget) > 1e-5f) return false;
    _dof->aperture = _fadeTarget;
    if (_switchOffWhenDone) _dof->enabled = false;
    return true;
}

void CinematicDoF::Update() {
    if (!_fading || !_dof) return;
    const float step = _fadeSpeed * kFadeRateScale * engine::Time::unscaledDeltaTime();
    // MoveTowards does not overshoot. At speed 8 and 1/60 s a step is about 4.27, so 0 to 5.6
    // takes two frames.
    _dof->aperture = engine::Mathf::MoveTowards(_dof->aperture, _fadeTarget, step);
    if (FinishIfThere()) _fading = false;
}

void CinematicDoF::OnDisable() {
    _fading = false;
    if (!_dof) return;
    _dof->aperture = 0.0f;
    _dof->enabled = false;
}

}  // namespace game
