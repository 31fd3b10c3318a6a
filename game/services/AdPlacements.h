#pragma once
// The ad calls the game's screens make (banner and rectangle banner), in one place so the screens do not depend
// on how the ads package is reached. For now they go to a stand-in that logs "AdsManager (stand-in): <call>"
// (the package keeps the single "banner wanted" flag); they will forward to the package's ads manager.

namespace game::AdPlacements {

void ShowBanner();
void HideBanner();
void ShowMRec();
void HideMRec();

}  // namespace game::AdPlacements
