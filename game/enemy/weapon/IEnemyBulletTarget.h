#pragma once
// IEnemyBulletTarget: what an enemy bullet asks of a "Player"-tagged collider that is not the rifle (the defend
// level's friendly characters). Their health component derives from it and sits on the struck collider's
// object; the bullet finds it by interface, so it never depends on the friendly characters' classes.

namespace game {

class IEnemyBulletTarget {
public:
    virtual ~IEnemyBulletTarget() = default;
    // One bullet's damage (>= 0 as authored).
    virtual void TakeDamage(float damage) = 0;
};

// The player's rifle as enemy bullets see it: the rifle's root component derives from it, so a bullet that
// strikes the rifle hurts it without depending on the rifle's classes.
class IPlayerBulletTarget {
public:
    virtual ~IPlayerBulletTarget() = default;
    // One bullet's damage (>= 0 as authored).
    virtual void TakeBulletHit(float damage) = 0;
};

}  // namespace game
