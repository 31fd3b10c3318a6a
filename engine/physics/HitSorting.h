#pragma once
// Internal to the physics module: the ordering rule shared by every multi-hit query. Bullet reports hits in
// traversal order and may report one collider several times (a mesh once per crossed triangle, a body once per
// part); the contract is one hit per collider, its nearest, ordered by distance with ties broken by instance id.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

struct HitCandidate {
    void* collider = nullptr;   // the Collider component (borrowed for the length of one query)
    std::int64_t id = 0;        // its instance id: the tie-breaker and the identity used to merge repeats
    float distance = 0.0f;      // metres along the query from its start
    btVector3 point{0, 0, 0};   // world space
    btVector3 normal{0, 1, 0};  // world space, unit length
};

// Keeps each collider's nearest candidate and orders the rest by (distance, id). Works in place, no allocation.
void SortAndDeduplicate(std::vector<HitCandidate>& hits);

// The same order for two single candidates: true when a comes first.
inline bool HitBefore(const HitCandidate& a, const HitCandidate& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.id < b.id);
}

}  // namespace engine::physics_detail
