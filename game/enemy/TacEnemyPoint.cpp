/*
 * Keeps a single-holder reservation on a point. There is no release on death here: the methods
 * that read or change the holder first call CleanUp, which drops a stale one on demand.
 */
#include "game/enemy/TacEnemyPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemy/TacEnemy.h"

namespace game {

// Const so that the read methods can call it, which is why _occupier is mutable.
void TacEnemyPoint::CleanUp() const {
    const TacEnemy* occupier = _occupier.Get();
    if (occupier == nullptr) {
        _occupier.Reset();
        return;
    }
    if (!occupier->gameObject().activeInHierarchy() || occupier->IsDead()) _occupier.Reset();
}

bool TacEnemyPoint::IsOccupied() const {
    CleanUp();
    return _occupier.IsAlive();
}

TacEnemy* TacEnemyPoint::Occupier() const {
    CleanUp();
    return _occupier.Get();
}

bool TacEnemyPoint::TryOccupy(TacEnemy* enemy) {
    if (enemy == nullptr) return false;
    CleanUp();
    TacEnemy* holder = _occupier.Get();
    if (holder != nullptr && holder != enemy) return false;
    _occupier = engine::Ref<TacEnemy>(enemy);
    return true;
}

bool TacEnemyPoint::Release(TacEnemy* enemy) {
    CleanUp();
    TacEnemy* holder = _occupier.Get();
    if (holder == nullptr) return true;
    // An enemy whose claim has lapsed cannot free the point from under its new holder.
    if (holder != enemy) return false;
    _occupier.Reset();
    return true;
}

engine::Vector3 TacEnemyPoint::Position() const {
    return transform().position();
}

}  // namespace game
