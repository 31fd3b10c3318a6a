/*
 * Keeps idle bullets in a first-in, first-out queue and lends them out one at a time. MakeBullet
 * creates a bullet and queues it, GetBullet takes the front one and activates it, and ReturnBullet
 * puts it back. The _queued flag mirrors membership of the queue, so it must change together with
 * every push and pop.
 */
#include "game/enemy/weapon/TacEnemyBulletPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/enemy/weapon/TacEnemyBullet.h"

namespace game {

void TacEnemyBulletPool::Awake() {
    Instance = this;
    for (int i = 0; i < initialPoolSize; ++i)
        if (MakeBullet() == nullptr) break;
}

void TacEnemyBulletPool::OnDestroy() {
    // Clears the shared handle only while it still names this pool, so a newer pool stays
    // reachable.
    if (Instance.Get() == this) Instance.Reset();
}

TacEnemyBullet* TacEnemyBulletPool::MakeBullet() {
    if (bulletPrefab.empty()) return nullptr;
    if (!engine::Templates::Has(bulletPrefab)) {
        if (!_reportedTemplate)
            engine::Log::Error("TacEnemyBulletPool: bullet template '" + bulletPrefab + "' is not registered.");
        _reportedTemplate = true;
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(bulletPrefab, &transform());
    if (copy == nullptr) return nullptr;
    TacEnemyBullet* bullet = copy->GetComponent<TacEnemyBullet>();
    if (bullet == nullptr) {
        if (!_reportedTemplate)
            engine::Log::Error("TacEnemyBulletPool: bullet template '" + bulletPrefab +
                               "' has no TacEnemyBullet on its root.");
        _reportedTemplate = true;
        engine::Destroy(copy);
        return nullptr;
    }
    bullet->SetPool(this);
    copy->SetActive(false);
    bullet->_queued = true;
    _allBullets.emplace_back(bullet);
    _availableBullets.emplace_back(bullet);
    return bullet;
}

TacEnemyBullet* TacEnemyBulletPool::GetBullet() {
    while (true) {
        // MakeBullet has already queued its new bullet, so front() is valid after either branch.
        if (_availableBullets.empty() && MakeBullet() == nullptr) return nullptr;
        TacEnemyBullet* bullet = _availableBullets.front().Get();
        _availableBullets.pop_front();
        if (bullet == nullptr) continue;  // destroyed by someone else: skip it
        bullet->_queued = false;
        bullet->gameObject().SetActive(true);
        return bullet;
    }
}

void TacEnemyBulletPool::ReturnBullet(TacEnemyBullet* bullet) {
    // Without the _queued test a second return would queue the bullet twice, and two later shots
    // would share it.
    if (bullet == nullptr || bullet->_queued) return;
    bullet->gameObject().SetActive(false);
    bullet->_queued = true;
    _availableBullets.emplace_back(bullet);
}

}  // namespace game
