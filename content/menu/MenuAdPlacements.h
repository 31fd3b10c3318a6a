#pragma once
// Where the menu shows its banner: on every main panel (the bars stay clear of it); dialogs carry none.

namespace content::menu {

struct MenuBuild;

// Call once every panel is built.
void AttachMenuAdPlacements(MenuBuild& build);

}  // namespace content::menu
