#pragma once
// TacEnemyBulletPool: the scene's store of enemy bullets. When created it becomes Instance (the last pool
// created wins) and makes initialPoolSize inactive copies of the bullet template under its own object; when
// the queue runs dry it makes one more, so the pool only grows and bullets are never destroyed during play.
// A bullet handed back twice is queued once, so one bullet never serves two shots.
//
// Ownership: the copies are objects of the scene parented to the pool; the pool keeps handles to them.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class TacEnemyBullet;

class TacEnemyBulletPool final : public engine::Behaviour {
public:
    TacEnemyBulletPool() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<TacEnemyBulletPool> Instance;

    std::string bulletPrefab;  // template name; its root carries a TacEnemyBullet. Empty: no bullets
    int initialPoolSize = 25;  // copies made when created, >= 0

    // An idle bullet, activated (made when none is idle); nullptr when none can be made.
    TacEnemyBullet* GetBullet();
    // Deactivates the bullet and queues it; nullptr, and a bullet already queued, are ignored.
    void ReturnBullet(TacEnemyBullet* bullet);

    std::size_t availableCount() const { return _availableBullets.size(); }
    std::size_t totalCount() const { return _allBullets.size(); }
    const std::vector<engine::Ref<TacEnemyBullet>>& allBullets() const { return _allBullets; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One more inactive, queued bullet; nullptr (reported once) when the template is missing or unusable.
    TacEnemyBullet* MakeBullet();

    std::deque<engine::Ref<TacEnemyBullet>> _availableBullets;
    std::vector<engine::Ref<TacEnemyBullet>> _allBullets;
    bool _reportedTemplate = false;
};

}  // namespace game
