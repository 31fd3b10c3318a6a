#pragma once
// The data check of the mission map's data, over the gameplay data file (levels/gameplay.json) and the
// missions it lists: every level entry names a listed rifle in `requiredWeaponID` and an existing map scene
// (or the menu) in `SceneName`; and the number of entries should equal the number of layouts, since the
// menu loops over the entries while play loops over the smaller of the two (a warning: the game still runs,
// but the menu may then describe another level than the one played).

#include <cstddef>
#include <string>

namespace content {

// Reports through engine::AssetProblems; returns the number of errors.
std::size_t CheckMissionMenuData(const std::string& gameplayFile);

}  // namespace content
