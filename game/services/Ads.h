#pragma once
// The one seam between the game and the ads layer: game code calls `Ads::ShowRewarded`, `Ads::ShowInterstitial`
// and the banner calls through this name only. It names the stand-in until the package's ads manager is on hand.

#include "game/services/AdsManagerStandIn.h"

namespace game {

using Ads = AdsManagerStandIn;

}  // namespace game
