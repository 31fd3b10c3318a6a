/*
 * Picks the asset folder, falling back to a build-time path when the variable is unset or empty.
 */
#include "app/host/AssetFolder.h"

#include <cstdlib>

namespace host {

std::string AssetFolder() {
    const char* fromEnvironment = std::getenv("SNIPER_ASSETS");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return SNIPER_ASSET_DIR;
}

}  // namespace host
