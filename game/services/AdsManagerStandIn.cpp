/*
 * Each call lands in a journal held by one engine subsystem, so the journal, the scripted outcome
 * and the queued callbacks belong to the current Engine. The show calls only queue their callbacks
 * and OnAfterRoutines drains the queue, so a callback does not run inside the call that asked for
 * the ad.
 */
#include "game/services/AdsManagerStandIn.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/log/Log.h"

namespace game {

namespace {

struct AdsStandInState final : engine::EngineSubsystem {
    AdsManagerStandIn::RewardedOutcome outcome = AdsManagerStandIn::RewardedOutcome::Complete;
    std::vector<AdsManagerStandIn::Call> journal;
    std::vector<std::function<void()>> pending;  // delivered in the next frame's routine step
    std::function<void()> lastReward;

    void OnAfterRoutines() override {
        std::vector<std::function<void()>> due;
        // Swapping first empties pending, so a callback that shows another ad queues into it
        // without disturbing this loop, and waits for the next pass.
        due.swap(pending);
        for (std::function<void()>& action : due)
            if (action) action();
    }
};

AdsStandInState& State() {
    return engine::Engine::Current().GetOrAddSubsystem<AdsStandInState>();
}

void Record(std::string what, std::string placement) {
    engine::Log::Info("AdsManager (stand-in): " + what + (placement.empty() ? "" : " \"" + placement + "\""));
    State().journal.push_back({std::move(what), std::move(placement)});
}

}  // namespace

void AdsManagerStandIn::ShowRewarded(const std::string& placementName, std::function<void()> onReward,
                                     bool reportEvent) {
    static_cast<void>(reportEvent);
    Record("rewarded", placementName);
    AdsStandInState& state = State();
    // The outcome is read at show time: changing it later does not cancel a queued reward, and
    // NotCompleted leaves lastReward as it was.
    if (state.outcome != RewardedOutcome::Complete) return;
    state.lastReward = onReward;
    state.pending.push_back(std::move(onReward));
}

void AdsManagerStandIn::ShowInterstitial(const std::string& placementName, std::function<void()> onClosed,
                                         bool reportEvent) {
    static_cast<void>(reportEvent);
    Record("interstitial", placementName);
    if (onClosed) State().pending.push_back(std::move(onClosed));
}

void AdsManagerStandIn::ShowBanner() {
    Record("banner", "");
}
void AdsManagerStandIn::HideBanner() {
    Record("hide banner", "");
}
void AdsManagerStandIn::ShowMRec() {
    Record("mrec", "");
}
void AdsManagerStandIn::HideMRec() {
    Record("hide mrec", "");
}

void AdsManagerStandIn::SetRewardedOutcome(RewardedOutcome outcome) {
    State().outcome = outcome;
}

const std::vector<AdsManagerStandIn::Call>& AdsManagerStandIn::Journal() {
    return State().journal;
}

void AdsManagerStandIn::RepeatLastReward() {
    // Runs a copy immediately, bypassing the queue, so a reward that replaces lastReward does not
    // destroy the function being run.
    if (std::function<void()> reward = State().lastReward) reward();
}

}  // namespace game
