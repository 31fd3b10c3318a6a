#pragma once
// The one seam between the game and the ads layer for full-screen ads: game code calls `Ads::ShowRewarded` and
// `Ads::ShowInterstitial` through this name only; they go to the monetization package's ads manager. Every
// callback is bound to its owner (skipped once the owner is gone), and callers check their own state again
// when it runs, so a late or repeated callback changes nothing. Banners go through AdPlacements.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "monetization/ads/AdsManager.h"

namespace game {

struct Ads {
    // `onReward` runs at most once, on the main thread, when the viewer earned the reward. True when an ad showed.
    static bool ShowRewarded(const std::string& placementName, std::function<void()> onReward, bool reportEvent,
                             engine::OwnerRef owner) {
        return monetization::AdsManager::ShowRewarded(placementName, std::move(onReward), reportEvent, owner);
    }
    static void ShowInterstitial(const std::string& placementName, std::function<void()> onAdClosed, bool reportEvent,
                                 engine::OwnerRef owner = {}) {
        monetization::AdsManager::ShowInterstitial(placementName, std::move(onAdClosed), reportEvent, owner);
    }
};

}  // namespace game
