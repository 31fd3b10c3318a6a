#pragma once
// The answer of a nearest-point query on the navigation mesh.

#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit {
    bool hit = false;       // false: nothing within the radius, the other fields are left at their defaults
    Vector3 position;       // the point on the mesh, world space
    float distance = 0.0f;  // m, from the query point to position
    int mask = 0;           // area bit of the polygon found (1 << area)
};

}  // namespace engine
