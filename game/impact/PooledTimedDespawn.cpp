#include "game/impact/PooledTimedDespawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ballistics/Pooler.h"

namespace game {

void PooledTimedDespawn::StartTimer(Pooler* pooler, float lifetime) {
    const float seconds = std::max(lifetime, 0.0f);
    if (pooler != nullptr) {
        pooler->DespawnAfter(gameObject(), seconds);
    } else {
        engine::Destroy(&gameObject(), seconds);
    }
}

}  // namespace game
