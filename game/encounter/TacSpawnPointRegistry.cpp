/*
 * Builds an index from spawn id to transform and answers lookups from it. The index is a snapshot:
 * a point whose id changes later is found under its new id only after BuildLookup runs again.
 */
#include "game/encounter/TacSpawnPointRegistry.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/encounter/TacSpawnPoint.h"

namespace game {

bool IsBlankId(std::string_view id) {
    return id.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void TacSpawnPointRegistry::BuildLookup() {
    _lookup.clear();
    for (const engine::Ref<TacSpawnPoint>& handle : spawnPoints) {
        TacSpawnPoint* point = handle.Get();
        if (point == nullptr || IsBlankId(point->spawnId)) continue;
        if (_lookup.contains(point->spawnId)) {
            engine::Log::Warning("Duplicate spawn point ID found: " + point->spawnId);
            continue;
        }
        _lookup.emplace(point->spawnId, engine::Ref<engine::Transform>(point->transform()));
    }
}

bool TacSpawnPointRegistry::TryGetSpawnPoint(std::string_view id, engine::Transform*& point) const {
    point = nullptr;
    const auto it = _lookup.find(id);
    if (it == _lookup.end()) return false;
    // The handle is resolved on each lookup, since a point can be destroyed after it was indexed;
    // its id then stays in the map but the result is false.
    point = it->second.Get();
    return point != nullptr;
}

}  // namespace game
