/*
 * Forwards point and path queries to the mesh of the current NavigationSystem, looked up anew on
 * each call.
 */
#include "engine/navigation/Navigation.h"

#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

const NavMesh* CurrentMesh(const char* query) {
    if (NavigationSystem* system = NavigationSystem::Current()) return &system->navMesh();
    Log::Error(std::string("Navigation.") + query + ": the Engine has no NavigationSystem; no result.");
    return nullptr;
}

}  // namespace

bool Navigation::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Reset before the lookup, so a caller that reuses hit never sees an earlier answer when there
    // is no system.
    hit = NavMeshHit{};
    const NavMesh* mesh = CurrentMesh("SamplePosition");
    return mesh && mesh->SamplePosition(source, hit, maxDistance, areaMask);
}

bool Navigation::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.Clear();
    const NavMesh* mesh = CurrentMesh("CalculatePath");
    return mesh && mesh->CalculatePath(from, to, path, areaMask);
}

}  // namespace engine
