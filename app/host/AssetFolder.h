#pragma once
// Where the game's data files are, for every program and benchmark that runs the game.

#include <string>

namespace host {

// $SNIPER_ASSETS when set, else the source tree's assets/.
std::string AssetFolder();

}  // namespace host
