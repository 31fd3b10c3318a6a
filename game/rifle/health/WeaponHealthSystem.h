#pragma once
// WeaponHealthSystem: the health of the player's rifle, the only thing enemy bullets can hurt. It starts at
// maxHealth when created (and again on its first frame), is kept within 0..maxHealth (negative damage heals),
// flashes the heads-up display's hit image on every hit, and at 0 destroys the rifle once: the player is
// marked dead through the level's outcome authority, the fail panel opens when that decided the failure (not
// when the level was already won), the death sound plays and "Weapon destroyed!" is logged. Nothing revives
// it: later damage and repairs are ignored.
//
// Ownership: lives on the rifle copy; the SniperController (and through it the gameplay handler and display)
// is held by handle; without one the current level context (LevelContext::Instance) is used. The flash, the
// failure panel and the death sound are the level's feedback, raised on its context.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LevelContext;
class SniperController;

class WeaponHealthSystem final : public engine::Behaviour {
public:
    WeaponHealthSystem() : Behaviour(engine::FrameHooks::None) {}

    float maxHealth = 100.0f;                  // > 0 for a rifle that can take a hit
    engine::Ref<SniperController> controller;  // the rifle's; filled from this object or above when unset

    // One hit of `damage` (negative heals); ignored once dead.
    void ApplyDamage(float damage);
    // Adds health (>= 0), kept within 0..maxHealth; ignored once dead.
    void RepairWeapon(float repairAmount);
    float GetCurrentHealth() const { return _currentHealth; }
    bool IsPlayerDead() const { return _isPlayerDead; }

protected:
    void Awake() override;
    void Start() override;

private:
    LevelContext* Context() const;
    void Die();
    float Clamped(float health) const;

    float _currentHealth = 0.0f;
    bool _isPlayerDead = false;
};

}  // namespace game
