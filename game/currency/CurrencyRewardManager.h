#pragma once
// CurrencyRewardManager: a scene's entry point for showing a currency gain (the menu and the gameplay scene
// each have one). It never changes a balance: callers store the new balance first, then ask for the effect.
// Asking activates that currency's coin effect (whose activation starts a burst) and, after `delayInEffect`
// seconds of real time, starts the counter and a sine punch of the counter's icon.
//
// The static Instance is the live manager of the scene; a second manager in the same scene destroys its own
// object, and the instance reads as absent once its object is gone, so the next scene's manager takes over.
// References are scene objects set by the builder (not owned); a missing one skips its step.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace game {

class CoinFlyEffect;
class CurrencyAnimatorUI;

class CurrencyRewardManager final : public engine::Behaviour {
public:
    CurrencyRewardManager() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<CurrencyRewardManager> Instance;

    engine::Ref<CoinFlyEffect> cashFlyEffect;
    engine::Ref<CoinFlyEffect> goldFlyEffect;
    float delayInEffect = 1.0f;  // s of real time
    engine::Ref<CurrencyAnimatorUI> currencyUI;
    float punchScaleAmount = 1.2f;  // 1..1.5
    float punchDuration = 0.15f;    // s, 0.1..2
    float punchScaleSpeed = 6.0f;   // cycles per second
    engine::Ref<engine::RectTransform> targetImageCash;
    engine::Ref<engine::RectTransform> targetGoldCash;

    // Plays the cash (gold) effect and, a moment later, counts up. False, with nothing shown, when there is no
    // such effect.
    bool AddCashWithEffect();
    bool AddGoldWithEffect();
    void OnCashArrived();
    void OnGoldArrived();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Currency { Cash, Gold };
    void Arrived(Currency currency);
    engine::Routine PunchIcon(Currency currency);

    engine::RoutineHandle _punchCashRoutine;
    engine::RoutineHandle _punchGoldRoutine;
    bool _duplicate = false;
};

}  // namespace game
