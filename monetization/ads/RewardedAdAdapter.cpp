/*
 * Requests a rewarded ad and, once the reward is earned, runs the adapter's reactions in order,
 * skipping empty ones and doing nothing if the adapter has gone.
 */
#include "monetization/ads/RewardedAdAdapter.h"

#include "monetization/ads/AdsManager.h"

namespace monetization {

void RewardedAdAdapter::CallRewardedAd() {
    engine::Ref<RewardedAdAdapter> self(this);
    AdsManager::ShowRewarded(
        PlacementName,
        [self] {
            if (RewardedAdAdapter* adapter = self.Get()) {
                for (const auto& reaction : adapter->OnRewardComplete) {
                    if (reaction) reaction();
                }
            }
        },
        false, engine::OwnerRef(self));
}

}  // namespace monetization
