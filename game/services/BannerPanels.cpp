#include "game/services/BannerPanels.h"

#include "game/services/AdPlacements.h"
#include "game/state/GlobalConstant.h"

namespace game {

void BannerADOnPanels::OnEnable() {
    if (!GlobalConstant::Current().ShowBanner) return;
    if (showOnEnable)
        AdPlacements::ShowBanner();
    else
        AdPlacements::HideBanner();
}

void BannerADOnPanels::OnDisable() {
    if (GlobalConstant::Current().ShowBanner) AdPlacements::HideBanner();
}

void MRecBannerADOnPanels::OnEnable() {
    if (GlobalConstant::Current().ShowRectBanner) AdPlacements::ShowMRec();
}

void MRecBannerADOnPanels::OnDisable() {
    if (GlobalConstant::Current().ShowRectBanner) AdPlacements::HideMRec();
}

}  // namespace game
