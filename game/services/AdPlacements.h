#pragma once
// The ad calls the game's screens make (banner and rectangle banner), in one place so the screens reach the
// package's ads manager one way. The manager keeps the single "banner wanted" flag and refuses the banner when
// ads are removed.

namespace game::AdPlacements {

void ShowBanner();
void HideBanner();
void ShowMRec();
void HideMRec();

}  // namespace game::AdPlacements
