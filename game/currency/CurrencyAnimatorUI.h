#pragma once
// CurrencyAnimatorUI: the cash and gold counters. They count from the number on screen to the balance the
// store holds, with a smooth step over `duration` seconds of real time (so they run while the result screen
// has stopped game time), each shown value rounded half to even. A count started mid-way goes on from the
// number on screen. When created the counters show the stored balances at once, so an object built active
// with the scene shows the balance before any reward stored later. A balance changed by a path that asked for
// no count (a purchase confirmed by the store, say) is caught up with a count once it has differed for
// `resyncAfter` seconds of real time with nothing counting. Either label may be absent.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyAnimatorUI final : public engine::Behaviour {
public:
    CurrencyAnimatorUI() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    float duration = 0.35f;    // s of real time; <= 0 jumps
    float resyncAfter = 1.5f;  // s of real time; < 0 never

    // Both labels from the store, at once.
    void RefreshInstant();
    void AnimateCashToCurrent();
    void AnimateGoldToCurrent();

    int shownCash() const { return _shownCash; }
    int shownGold() const { return _shownGold; }

protected:
    void Awake() override { RefreshInstant(); }
    void Update() override;

private:
    enum class Currency { Cash, Gold };
    void AnimateToCurrent(Currency currency);
    void Show(Currency currency, int value);
    engine::Routine Count(Currency currency, int from, int to);

    int _shownCash = 0;
    int _shownGold = 0;
    engine::RoutineHandle _cashCo;
    engine::RoutineHandle _goldCo;
    float _cashMismatchSince = -1.0f;
    float _goldMismatchSince = -1.0f;
};

}  // namespace game
