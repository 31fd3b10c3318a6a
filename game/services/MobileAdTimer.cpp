/*
 * Adds up frame time while a run is active and grants the interstitial once the run's delay is
 * reached. StartTimer() withdraws the grant and picks the delay, Update() counts, and Trigger()
 * followed by ResetTimer() ends the run with the grant left standing.
 */
#include "game/services/MobileAdTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {

void MobileAdTimer::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // A child object is left to its parent's lifetime; only a root is marked as persistent.
    if (gameObject().transform().parent() == nullptr) engine::DontDestroyOnLoad(&gameObject());
}

void MobileAdTimer::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void MobileAdTimer::StartTimer() {
    if (isRunning || hasTriggered || !GlobalConstant::Current().intertimerstatus) return;
    // The mark is stored at the start of the first run, so stopping that run early still uses up
    // the first delay.
    if (DataSaver::FirstADShownWithTimer() == 0) {
        DataSaver::SetFirstADShownWithTimer(1);
        useFirstTimerAd = true;
    } else {
        useFirstTimerAd = false;
    }
    canShowInterNow = false;
    currentTime = 0.0f;
    isRunning = true;
    hasTriggered = false;
    DebugLog("Timer started.");
}

void MobileAdTimer::Update() {
    if (!isRunning || hasTriggered) return;
    currentTime += engine::Time::unscaledDeltaTime();
    if (showDebugLogs) {
        if (engine::Text* label = AdTimerText.Get()) label->SetText(engine::Format("{0:0.0}", currentTime));
    }
    const GlobalConstant& constants = GlobalConstant::Current();
    if (useFirstTimerAd && currentTime >= constants.intertimerFirst) {
        Trigger();
        DataSaver::SetFirstADShownWithTimer(1);
        useFirstTimerAd = false;
        // Clears the hasTriggered that Trigger() set; while it stays true StartTimer() refuses a
        // new run.
        ResetTimer();
    } else if (!useFirstTimerAd && currentTime >= constants.intertimersecond &&
               DataSaver::FirstADShownWithTimer() == 1) {
        Trigger();
        ResetTimer();
    }
}

void MobileAdTimer::Trigger() {
    isRunning = false;
    hasTriggered = true;
    DebugLog("Timer reached target!");
    canShowInterNow = true;
}

void MobileAdTimer::ResetTimer() {
    currentTime = 0.0f;
    hasTriggered = false;
    DebugLog("Timer reset.");
}

void MobileAdTimer::StopTimer() {
    // Elapsed time and canShowInterNow stay as they are, but there is no resuming: StartTimer()
    // counts from zero again.
    if (isRunning) isRunning = false;
    DebugLog("Timer stopped.");
}

void MobileAdTimer::DebugLog(const char* text) const {
    if (showDebugLogs) engine::Log::Info(text);
}

}  // namespace game
