/*
 * Finds a network's unit for a format by linear scan, so of duplicate entries the first one wins.
 */
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

bool AdNetworkInfo::TryGetAdUnitInfo(AdFormat type, AdUnitIdInfo& info) const {
    for (const AdUnitIdInfo& entry : AdUnitsInfo) {
        if (entry.AdType == type) {
            info = entry;
            return true;
        }
    }
    info = {};
    return false;
}

}  // namespace monetization
