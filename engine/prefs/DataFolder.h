#pragma once
// Where a program keeps its preference store and other per-user files when no folder is given on the
// command line. The programs decide; the engine only answers.

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/sniper when that is set to an absolute path, else $HOME/.local/share/sniper, else
// "sniper-data" in the working folder (logged as a warning). Creates nothing.
std::filesystem::path DefaultDataFolder();

// Where files that can be rebuilt at any time go (baked navigation meshes): $XDG_CACHE_HOME/sniper when that
// is set to an absolute path, else $HOME/.cache/sniper, else "sniper-cache" in the working folder (logged as a
// warning). Creates nothing.
std::filesystem::path DefaultCacheFolder();

}  // namespace engine
