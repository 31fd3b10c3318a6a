/*
 * Answers whether an enemy may be filmed now, and supplies the point to look at and its health
 * facts, with fallbacks where references are unset.
 */
#include "game/cinematic/EnemyActionCamTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"

namespace game {

void EnemyActionCamTarget::Awake() {
    if (!enemy) enemy = engine::Ref<TacEnemy>(gameObject().GetComponentInParent<TacEnemy>(true));
}

// A yes has a side effect, the cooldown, so ask once per shot.
bool EnemyActionCamTarget::AllowActionCam() {
    if (!allowActionCam) return false;
    const float now = engine::Time::time();
    if (now - _last < cooldown) return false;
    // Comes before _last is set, so a random refusal starts no cooldown. At a chance of 0.3, a
    // draw of 0.5 refuses. A chance of 1 or more draws nothing.
    if (triggerChance < 1.0f && engine::Engine::Current().random().Value() > triggerChance) return false;
    _last = now;
    return true;
}

// Never null: the last fallback is this object's own transform.
engine::Transform* EnemyActionCamTarget::FocusPoint() {
    if (engine::Transform* point = focusPoint.Get()) return point;
    if (TacEnemy* owner = enemy.Get()) return &owner->transform();
    return &transform();
}

float EnemyActionCamTarget::currentHealth() const {
    const TacEnemy* owner = enemy.Get();
    const TacEnemyHealth* health = owner != nullptr ? owner->GetComponent<TacEnemyHealth>() : nullptr;
    // Without a health component the answer is 0, the same as for no health left.
    return health != nullptr ? health->CurrentHealth() : 0.0f;
}

bool EnemyActionCamTarget::BossStatus() const {
    const TacEnemy* owner = enemy.Get();
    const TacEnemyHealth* health = owner != nullptr ? owner->GetComponent<TacEnemyHealth>() : nullptr;
    return health != nullptr && health->IsBoss();
}

}  // namespace game
