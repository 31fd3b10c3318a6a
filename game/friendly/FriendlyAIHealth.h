#pragma once
// FriendlyAIHealth: the health of a friendly character of the defend level. Enemy bullets strike it through the
// "Player"-tagged collider on its object (IEnemyBulletTarget). After each hit it is invincible for
// invincibilityDuration s of game time; it plays "Hit", "Die" and "Revive" on the animator of its object when
// there is one, and raises four events that the scene wires to its reactions (the defend level fails on a
// death, FriendlyDeathFailsLevel) and the indicator item listens to.
//
// Order of events: a hit raises onDamageTaken(damage), then onHealthChanged(new health; negative on a lethal
// hit, with no onHealthChanged(0) after it), then onDeath for a lethal one. Health reads 0 before the first
// frame. Disabling ends a running invincibility (its wait is lost with the object's routines).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemy/weapon/IEnemyBulletTarget.h"

namespace engine {
class Animator;
}

namespace game {

class FriendlyAIHealth final : public engine::Behaviour, public IEnemyBulletTarget {
public:
    FriendlyAIHealth() : Behaviour(engine::FrameHooks::None) {}

    float maxHealth = 100.0f;            // Maximum health points
    float startingHealth = 0.0f;         // Starting health (leave 0 to use Max Health)
    float invincibilityDuration = 0.5f;  // Seconds of invincibility after taking damage (0 = disabled)

    engine::Event<float> onHealthChanged;  // the new current health
    engine::Event<float> onDamageTaken;    // the damage amount
    engine::Event<> onDeath;
    engine::Event<> onRevive;

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return maxHealth; }
    bool IsDead() const { return _isDead; }
    bool IsInvincible() const { return _isInvincible; }
    // Current over maximum; 0 when the maximum is 0 or less.
    float HealthPercent() const { return maxHealth > 0.0f ? _currentHealth / maxHealth : 0.0f; }

    // Ignored while dead or invincible; a damage of 0 or less is refused with a warning.
    void TakeDamage(float damage) override;
    // Ignored for amount <= 0 or while dead; capped at maxHealth.
    void Heal(float amount);
    void InstantKill();
    // Only while dead: back to reviveHealth (maxHealth when it is 0 or less or at least maxHealth).
    void Revive(float reviveHealth);
    // Ignored for newMax <= 0. With scaling the current health keeps its share of the maximum (no scaling when
    // the old maximum was 0 or less); then it is kept within [0, newMax].
    void SetMaxHealth(float newMax, bool scaleCurrentHealth);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Die();
    void Trigger(int id);
    engine::Routine Invincibility();

    float _currentHealth = 0.0f;
    bool _isDead = false;
    bool _isInvincible = false;
    engine::Ref<engine::Animator> _animator;
    engine::RoutineHandle _invincibility;
};

}  // namespace game
