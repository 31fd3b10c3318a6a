#pragma once
// A button's rewarded ad: CallRewardedAd shows one for the placement and runs the wired reactions when the
// reward is earned (not when the ad is closed early, fails or is not shown).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace monetization {

class RewardedAdAdapter final : public engine::Behaviour {
public:
    RewardedAdAdapter() : Behaviour(engine::FrameHooks::None) {}
    std::string PlacementName;
    std::vector<std::function<void()>> OnRewardComplete;
    void CallRewardedAd();
};

}  // namespace monetization
