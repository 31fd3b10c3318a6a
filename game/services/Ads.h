#pragma once
// The one seam between the game and the ads layer: game code reaches ads through `Ads` only, and every call goes
// to the monetization package's ads manager. Full-screen callbacks are bound to their owner (skipped once the
// owner is gone), and callers check their own state again when one runs, so a late or repeated callback changes
// nothing. The banner and the rectangle keep the manager's single "wanted" flag each, and are refused while ads
// are removed.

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
    static void ShowBanner() { monetization::AdsManager::ShowBanner(); }
    static void HideBanner() { monetization::AdsManager::HideBanner(); }
    static void ShowMRec() { monetization::AdsManager::ShowMRec(); }
    static void HideMRec() { monetization::AdsManager::HideMRec(); }
};

}  // namespace game
