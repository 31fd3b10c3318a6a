/*
 * Works out per-user folders for data and for cache files from environment variables, with a
 * folder under HOME as second choice and a relative name as last resort. Both public functions
 * pass their own names to one shared helper.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

namespace {

// $<variable>/sniper, else $HOME/<fallback>/sniper, else <local> in the working folder.
std::filesystem::path BaseFolder(const char* variable, const std::filesystem::path& fallback, const char* local,
                                 const char* caller) {
    // Relative values are to be ignored, as the base-directory convention says.
    const char* base = std::getenv(variable);
    // XDG_DATA_HOME=/data gives /data/sniper, while "data" or an empty string fails the test for a
    // leading slash and HOME is tried.
    if (base != nullptr && base[0] == '/') return std::filesystem::path(base) / "sniper";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / fallback / "sniper";
    Log::Warning(std::string(caller) + ": neither " + variable + " nor HOME is set; using '" + local +
                 "' in the working folder.");
    return std::filesystem::path(local);
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    return BaseFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share", "sniper-data", "DefaultDataFolder");
}

std::filesystem::path DefaultCacheFolder() {
    return BaseFolder("XDG_CACHE_HOME", ".cache", "sniper-cache", "DefaultCacheFolder");
}

}  // namespace engine
