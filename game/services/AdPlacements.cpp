/*
 * Forwards each banner and rectangle call straight to the monetization ads manager; no state or
 * condition is kept here.
 */
#include "game/services/AdPlacements.h"

#include "monetization/ads/AdsManager.h"

namespace game::AdPlacements {

void ShowBanner() {
    monetization::AdsManager::ShowBanner();
}
void HideBanner() {
    monetization::AdsManager::HideBanner();
}
void ShowMRec() {
    monetization::AdsManager::ShowMRec();
}
void HideMRec() {
    monetization::AdsManager::HideMRec();
}

}  // namespace game::AdPlacements
