#include "game/services/AdPlacements.h"

#include "engine/log/Log.h"

namespace game::AdPlacements {

void ShowBanner() {
    engine::Log::Info("AdsManager (stand-in): ShowBanner");
}
void HideBanner() {
    engine::Log::Info("AdsManager (stand-in): HideBanner");
}
void ShowMRec() {
    engine::Log::Info("AdsManager (stand-in): ShowMRec");
}
void HideMRec() {
    engine::Log::Info("AdsManager (stand-in): HideMRec");
}

}  // namespace game::AdPlacements
