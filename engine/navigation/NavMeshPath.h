#pragma once
// A path over the navigation mesh as the corners an agent walks through, first corner at the start point and
// last at the end point. Filled by NavMesh::CalculatePath and by agents; reusable (its vector keeps its
// capacity between queries).

#include "engine/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // the end point is reached
    Partial,   // the end point cannot be reached: the path ends at the reachable point nearest to it
    Invalid,   // no path: a point is off the mesh, or the mesh is empty
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;  // world space; empty when Invalid

    void Clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
    // Sum of the straight distances between consecutive corners, in metres (0 with fewer than two).
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
