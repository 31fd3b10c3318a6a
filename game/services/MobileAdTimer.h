#pragma once
// MobileAdTimer: paces timed interstitials. A run counts real time (so slow motion and paused play still count,
// and time the game spends in the background, where frames stop, does not) from StartTimer() until the delay of
// the run has passed, then allows one interstitial (`canShowInterNow`) and resets itself so the next
// StartTimer() begins a fresh run. The very first run waits `intertimerFirst`, every later one
// `intertimersecond` (GlobalConstant, read at the moment of use; nothing runs while `intertimerstatus` is off).
// Whether the first delay has been used is kept in the store ("FirstADShownWithTimerString").
//
// One per run: created in the first scene and kept across scene loads; a later copy destroys its own object.
// Reached through the static Instance. Starting a level starts a run (which drops an interstitial earned
// earlier); the level-complete screen reads canShowInterNow and restarts the run.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class MobileAdTimer final : public engine::Behaviour {
public:
    MobileAdTimer() : Behaviour(engine::FrameHooks::Update) {}

    static inline engine::Ref<MobileAdTimer> Instance;

    bool showDebugLogs = true;  // the timer's log lines and its debug label
    float currentTime = 0.0f;   // s of real time into the run
    bool isRunning = false;
    bool hasTriggered = false;
    bool canShowInterNow = true;            // an interstitial may follow the level now
    engine::Ref<engine::Text> AdTimerText;  // optional debug label
    bool useFirstTimerAd = false;           // this run waits the first delay

    // Begins a run; nothing while running, just triggered, or with timed interstitials off.
    void StartTimer();
    void StopTimer();
    void ResetTimer();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Trigger();
    void DebugLog(const char* text) const;
};

}  // namespace game
