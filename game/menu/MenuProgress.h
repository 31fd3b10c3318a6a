#pragma once
// Rules of the menu that read the saved progress, shared by the navigator and the home panel.

namespace game::MenuProgress {

// Global number of the current mission and level: (mission - 1) × 10 + level.
int CurrentGlobalLevel();
// The play-button tutorial stands in for the play button: at global level 2, or at 3 while the default
// rifle's barrel has never been upgraded.
bool ShowsPlayTutorial();

}  // namespace game::MenuProgress
