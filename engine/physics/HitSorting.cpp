#include "engine/physics/HitSorting.h"

#include <algorithm>

namespace engine::physics_detail {

void SortAndDeduplicate(std::vector<HitCandidate>& hits) {
    if (hits.size() < 2) return;
    // Group repeats of one collider with its nearest first, keep that one, then order by distance.
    std::sort(hits.begin(), hits.end(), [](const HitCandidate& a, const HitCandidate& b) {
        return a.id < b.id || (a.id == b.id && a.distance < b.distance);
    });
    const auto last = std::unique(hits.begin(), hits.end(),
                                  [](const HitCandidate& a, const HitCandidate& b) { return a.id == b.id; });
    hits.erase(last, hits.end());
    std::sort(hits.begin(), hits.end(), HitBefore);
}

}  // namespace engine::physics_detail
