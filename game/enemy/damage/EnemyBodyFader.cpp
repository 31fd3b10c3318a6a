/*
 * Drives a material fade over time on a set of renderers and switches a target object off at the
 * end. An event from the enemy, a direct call or re-enabling leads to one of two paths: a routine
 * that writes new values each frame, or a reset that writes the starting values. Both stop the
 * running routine first, so two fades never write over each other.
 */
#include "game/enemy/damage/EnemyBodyFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/TacEnemy.h"

namespace game {

int EnemyBodyFader::FadePropertyId() {
    static const int id = engine::MaterialPropertyId("_Fade");
    return id;
}

int EnemyBodyFader::EmissionStrengthPropertyId() {
    static const int id = engine::MaterialPropertyId("_EmissionStrength");
    return id;
}

// References set beforehand are kept; just the empty ones get defaults. Without an enemy at or
// above this object nothing is subscribed, and a fade then starts only by a direct call.
void EnemyBodyFader::Awake() {
    if (renderersToFade.empty())
        for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
            renderersToFade.emplace_back(renderer);
    if (!objectToDisable) objectToDisable = &gameObject();
    // The enemy asks for the fade 4 s after its death; the subscription ends with this component.
    if (TacEnemy* enemy = GetComponentInParent<TacEnemy>(true))
        enemy->onFadeRequested.Subscribe(engine::OwnerRef(this), [this] { FadeOutAndDisable(); });
}

void EnemyBodyFader::OnEnable() {
    if (resetFadeOnEnable) ResetFade();
}

void EnemyBodyFader::FadeOutAndDisable() {
    StopFade();
    _fadeRoutine = StartRoutine(FadeRoutine());
}

void EnemyBodyFader::StopFade() {
    _fadeRoutine.Stop();
    _fadeRoutine = {};
}

void EnemyBodyFader::ResetFade() {
    StopFade();
    SetFade(1.0f, startEmissionStrength);
}

void EnemyBodyFader::SetFade(float fadeValue, float emissionStrength) {
    const int fadeId = FadePropertyId();
    const int emissionId = EmissionStrengthPropertyId();
    for (const engine::Ref<engine::MeshRenderer>& ref : renderersToFade) {
        engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr) continue;
        const std::size_t slots = renderer->sharedMaterials().size();
        for (std::size_t slot = 0; slot < slots; ++slot) {
            // The slot's present overrides are read into the shared block first, so its other
            // properties survive the write and values of the previous slot don't carry over.
            renderer->GetPropertyBlock(_propertyBlock, slot);
            _propertyBlock.SetFloat(fadeId, fadeValue);
            if (fadeEmissionStrength) _propertyBlock.SetFloat(emissionId, emissionStrength);
            renderer->SetPropertyBlock(_propertyBlock, slot);
        }
    }
}

engine::Routine EnemyBodyFader::FadeRoutine() {
    float elapsed = 0.0f;
    while (elapsed < fadeDuration) {
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed / fadeDuration);
        // With a duration of 2 s and 0.5 s elapsed, t is 0.25: the fade value is 0.75, and
        // emission going from 1 to 0 is also 0.75.
        SetFade(1.0f - t, startEmissionStrength + (endEmissionStrength - startEmissionStrength) * t);
        co_await engine::NextFrame{};
    }
    // Also the whole fade when the duration is zero or negative, as the loop is then never
    // entered.
    SetFade(0.0f, endEmissionStrength);
    _fadeRoutine = {};
    // Deactivation comes last, after the final values and the cleared handle, because the target
    // may be the fader's own object.
    if (engine::GameObject* target = objectToDisable.Get()) target->SetActive(false);
}

}  // namespace game
