#pragma once
// MobileAdTimer (stand-in): the interstitial timer, reached through the static Instance (the copy created
// last). Until the ad subsystem exists it only logs that the timer was started. Replaced, not extended, by
// the interstitial timer.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class MobileAdTimer final : public engine::Behaviour {
public:
    MobileAdTimer() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<MobileAdTimer> Instance;

    // True when an interstitial may be shown now; the stand-in never allows one.
    bool canShowInterNow = false;

    // (Re)starts the countdown to the next interstitial.
    void StartTimer();
    int startCount() const { return _starts; }

protected:
    void Awake() override { Instance = this; }

private:
    int _starts = 0;
};

}  // namespace game
