#pragma once
// Navigation: static facade of the navigation mesh of the current Engine (its NavigationSystem), for game code
// that asks for points and paths without an agent. Without a NavigationSystem every query logs an error and
// answers with no result.

#include "engine/navigation/NavMesh.h"

namespace engine {

class Navigation {
public:
    // See NavMesh::SamplePosition.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = NavMesh::AllAreas);
    // See NavMesh::CalculatePath.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
        return CalculatePath(from, to, NavMesh::AllAreas, path);
    }
};

}  // namespace engine
