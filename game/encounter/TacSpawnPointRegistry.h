#pragma once
// TacSpawnPointRegistry: the named points of one level layout, and the layout's shared cover and patrol points.
// When created it indexes the spawn points by id (first one wins; a repeated id is warned about once per
// repeat); the encounter spawner looks points up here and hands every spawned enemy the same cover and patrol
// arrays, so all enemies of a layout compete for the same points. Authoring convention: the last two spawn
// points are the van start and van drop points.
//
// Ownership: one per layout, on the layout's objects; it holds handles to points the layout owns.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class TacCoverPoint;
class TacPatrolPoint;
class TacSpawnPoint;

// True for an empty id or one of spaces only: such ids name no point.
bool IsBlankId(std::string_view id);

class TacSpawnPointRegistry final : public engine::Behaviour {
public:
    TacSpawnPointRegistry() : Behaviour(engine::FrameHooks::None) {}

    static constexpr const char* kSpawnPointsTooltip = "Always Use Last 2 Points as Van Start And Van Drop Points";

    std::vector<engine::Ref<TacSpawnPoint>> spawnPoints;
    std::vector<engine::Ref<TacCoverPoint>> coverPoints;
    std::vector<engine::Ref<TacPatrolPoint>> patrolPoints;

    // True, with the point's object, when `id` names a live point; otherwise false and `point` is null.
    bool TryGetSpawnPoint(std::string_view id, engine::Transform*& point) const;
    // Rebuilds the index from spawnPoints (done when created; call again after changing the array).
    void BuildLookup();
    std::size_t LookupCount() const { return _lookup.size(); }

protected:
    void Awake() override { BuildLookup(); }

private:
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _lookup;
};

}  // namespace game
