/*
 * Chooses the per-user data folder from the environment, taking the first usable variable and
 * ending at a relative path.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

std::filesystem::path DefaultDataFolder() {
    // Relative values are to be ignored, as the base-directory convention says.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too, because its first character is the terminator, and HOME
    // is tried next.
    if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / "sniper";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "sniper";
    Log::Warning(
        "DefaultDataFolder: neither XDG_DATA_HOME nor HOME is set; using 'sniper-data' in the working folder.");
    return std::filesystem::path("sniper-data");
}

}  // namespace engine
