#pragma once
// The menu's settings screen: music, sound and the frame-rate counter as on/off pairs, language and graphics
// level with previous / next, the aim-sensitivity slider, and the rate, privacy and terms links.

namespace content::menu {

struct MenuBuild;

void BuildSettingsPanel(MenuBuild& build);

}  // namespace content::menu
