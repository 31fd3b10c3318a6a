#pragma once
// TacSpawnPoint: a named spot of a level layout where the encounter places enemies, centres waves, or starts,
// steers and stops vans. Its object's world pose is the spawn pose. Owned by the layout; the layout's
// TacSpawnPointRegistry finds points by id.

#include <string>

#include "engine/core/Component.h"

namespace game {

class TacSpawnPoint final : public engine::Component {
public:
    TacSpawnPoint() = default;

    // Debug drawing: a cyan sphere of this radius (m) at the point.
    static constexpr float kGizmoRadius = 0.25f;

    std::string spawnId;

    const std::string& SpawnId() const { return spawnId; }
};

}  // namespace game
