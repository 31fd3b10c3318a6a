#pragma once
// AdsManagerStandIn: the game's ad calls until the monetization package's ads manager is on hand. It offers
// the same static calls, records each one in a journal (for tests and the trace) and answers as scripted for
// the current Engine: a rewarded ad completes (its reward callback runs on the main thread in the next frame,
// as the real service's does, before the ad has closed), or never completes; an interstitial only closes.
// Callers reach it through the seam in game/services/Ads.h, so the real manager replaces it in one line.

#include <functional>
#include <string>
#include <vector>

namespace game {

class AdsManagerStandIn {
public:
    AdsManagerStandIn() = delete;

    enum class RewardedOutcome { Complete, NotCompleted };

    struct Call {
        std::string what;       // "rewarded", "interstitial", "banner", "hide banner", "mrec", "hide mrec"
        std::string placement;  // empty for the banner calls
    };

    static void ShowRewarded(const std::string& placementName, std::function<void()> onReward, bool reportEvent);
    static void ShowInterstitial(const std::string& placementName, std::function<void()> onClosed, bool reportEvent);
    static void ShowBanner();
    static void HideBanner();
    static void ShowMRec();
    static void HideMRec();

    // ---- scripting and inspection (the current Engine's) ----
    static void SetRewardedOutcome(RewardedOutcome outcome);
    static const std::vector<Call>& Journal();
    // Runs the reward callback of the last completed rewarded ad once more (a duplicated callback).
    static void RepeatLastReward();
};

}  // namespace game
