#pragma once
// EnemyRoot: a marker without data on the top object of every enemy template. A ray that crosses several hit
// zones of one enemy finds the same EnemyRoot above each of them, so callers count distinct enemies rather than
// colliders. Owned by the enemy's root object.

#include "engine/core/Component.h"

namespace game {

class EnemyRoot final : public engine::Component {
public:
    EnemyRoot() = default;
};

}  // namespace game
