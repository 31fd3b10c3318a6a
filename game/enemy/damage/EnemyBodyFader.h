#pragma once
// EnemyBodyFader: fades a dead body out and then deactivates it. The fade runs over `fadeDuration` seconds of
// game time, driving each renderer's "_Fade" (1 visible, 0 gone) and, optionally, "_EmissionStrength" through
// per-renderer, per-slot property overrides written from one reused block, so no material is ever copied.
// With resetFadeOnEnable a body that is enabled again is whole again (pooled or reused bodies).
//
// Ownership: the renderers and the object to disable are objects of the same enemy, held by handle; when none
// are set they default, when created, to every renderer below the fader (inactive ones included) and to the
// fader's own object. The fade is a routine owned by this component. When created it answers its enemy's
// fade request (TacEnemy::onFadeRequested, 4 s of game time after the death).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class EnemyBodyFader final : public engine::Behaviour {
public:
    EnemyBodyFader() : Behaviour(engine::FrameHooks::None) {}

    float fadeDuration = 1.0f;  // s of game time; <= 0 fades at once
    bool fadeEmissionStrength = true;
    float startEmissionStrength = 1.0f;                              // at full visibility
    float endEmissionStrength = 0.0f;                                // when faded out
    std::vector<engine::Ref<engine::MeshRenderer>> renderersToFade;  // empty: all below the fader
    engine::Ref<engine::GameObject> objectToDisable;                 // empty: the fader's own object
    bool resetFadeOnEnable = true;

    // Ids of the two shader inputs, resolved once for the program.
    static int FadePropertyId();
    static int EmissionStrengthPropertyId();

    // Stops a running fade and starts a new one; at its end the target object is deactivated.
    void FadeOutAndDisable();
    // Stops a running fade, leaving the current look.
    void StopFade();
    // Stops a running fade and restores full visibility with the start emission.
    void ResetFade();
    // Writes "_Fade" (0..1) and, when enabled, "_EmissionStrength" into every slot of every renderer.
    void SetFade(float fadeValue, float emissionStrength);
    bool IsFading() const { return _fadeRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine FadeRoutine();

    engine::MaterialPropertyBlock _propertyBlock;  // reused for every write
    engine::RoutineHandle _fadeRoutine;
};

}  // namespace game
