/*
 * Records the return time for readers such as DecalFade, then passes the same delay to the pool,
 * or to Destroy when there is none.
 */
#include "game/impact/PooledTimedDespawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ballistics/Pooler.h"

namespace game {

void PooledTimedDespawn::StartTimer(Pooler* pooler, float lifetime) {
    const float seconds = std::max(lifetime, 0.0f);
    _returnTime = engine::Time::time() + seconds;
    if (pooler != nullptr) {
        pooler->DespawnAfter(gameObject(), seconds);
    } else {
        engine::Destroy(&gameObject(), seconds);
    }
}

}  // namespace game
