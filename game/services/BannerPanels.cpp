/*
 * Both components turn enable and disable into ad calls, and both read their switch again on
 * disable: if it went off while the panel was open, closing the panel sends no hide call.
 */
#include "game/services/BannerPanels.h"

#include "game/services/Ads.h"
#include "game/state/GlobalConstant.h"

namespace game {

void BannerADOnPanels::OnEnable() {
    if (!GlobalConstant::Current().ShowBanner) return;
    if (showOnEnable)
        Ads::ShowBanner();
    else
        Ads::HideBanner();
}

void BannerADOnPanels::OnDisable() {
    if (GlobalConstant::Current().ShowBanner) Ads::HideBanner();
}

void MRecBannerADOnPanels::OnEnable() {
    if (GlobalConstant::Current().ShowRectBanner) Ads::ShowMRec();
}

void MRecBannerADOnPanels::OnDisable() {
    if (GlobalConstant::Current().ShowRectBanner) Ads::HideMRec();
}

}  // namespace game
