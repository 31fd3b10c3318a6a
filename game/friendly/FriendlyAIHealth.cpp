/*
 * Keeps one health value and turns its changes into events, animator triggers and log lines. A
 * lethal hit and InstantKill both end in Die, which sets the dead flag that TakeDamage, Heal and
 * InstantKill check first; Revive is what clears it. A hit that leaves health above 0 opens a
 * timed window in which TakeDamage returns early, ended by a routine or by OnDisable.
 */
#include "game/friendly/FriendlyAIHealth.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace game {

namespace {

// Resolved once for the whole program.
int HitId() {
    static const int id = engine::Animator::StringToHash("Hit");
    return id;
}
int DieId() {
    static const int id = engine::Animator::StringToHash("Die");
    return id;
}
int ReviveId() {
    static const int id = engine::Animator::StringToHash("Revive");
    return id;
}

}  // namespace

void FriendlyAIHealth::Awake() {
    _animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
    if (!_animator)
        engine::Log::Warning("[AIHealth] No Animator found on " + gameObject().name +
                             ". Death/hit animations will not play.");
}

void FriendlyAIHealth::Start() {
    // A start value counts only strictly between 0 and the maximum: with a maximum of 100, 60
    // starts at 60, while 0 or 150 starts at 100.
    _currentHealth = startingHealth > 0.0f && startingHealth < maxHealth ? startingHealth : maxHealth;
    onHealthChanged.Invoke(_currentHealth);
}

void FriendlyAIHealth::OnDisable() {
    // The wait dies with the object's routines; the flag must not outlive it.
    if (_invincibility.IsRunning()) StopRoutine(_invincibility);
    _isInvincible = false;
}

void FriendlyAIHealth::Trigger(int id) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

void FriendlyAIHealth::TakeDamage(float damage) {
    if (_isDead || _isInvincible) return;
    if (damage <= 0.0f) {
        engine::Log::Warning("[AIHealth] TakeDamage called with non-positive value. Use Heal() instead.");
        return;
    }
    const float previous = _currentHealth;
    _currentHealth -= damage;
    onDamageTaken.Invoke(damage);
    // Sent before the clamp below: 20 health hit for 35 reports -15, then 0 is stored and Die
    // runs.
    onHealthChanged.Invoke(_currentHealth);
    engine::Log::Info(engine::Format("[AIHealth] {0} took {1} damage. ", gameObject().name, damage) +
                      engine::Format("HP: {0} = {1}", previous, _currentHealth));
    if (_currentHealth <= 0.0f) {
        _currentHealth = 0.0f;
        Die();
        return;
    }
    Trigger(HitId());
    if (invincibilityDuration > 0.0f) {
        // The routine only clears the flag, so it is set here. Waits cannot overlap, because
        // TakeDamage returns while it is set.
        _isInvincible = true;
        _invincibility = StartRoutine(Invincibility());
    }
}

engine::Routine FriendlyAIHealth::Invincibility() {
    co_await engine::WaitGameSeconds{invincibilityDuration};
    _isInvincible = false;
}

void FriendlyAIHealth::Die() {
    // Set before onDeath, so a listener that deals damage or calls InstantKill returns early
    // instead of running Die again.
    _isDead = true;
    onDeath.Invoke();
    Trigger(DieId());
    engine::Log::Info("[AIHealth] " + gameObject().name + " has died.");
}

void FriendlyAIHealth::Heal(float amount) {
    if (amount <= 0.0f || _isDead) return;
    _currentHealth = std::min(_currentHealth + amount, maxHealth);
    onHealthChanged.Invoke(_currentHealth);
    engine::Log::Info(engine::Format("[AIHealth] {0} healed {1}. HP: {2}", gameObject().name, amount, _currentHealth));
}

// Skips the invincibility check and raises no onDamageTaken.
void FriendlyAIHealth::InstantKill() {
    if (_isDead) return;
    _currentHealth = 0.0f;
    onHealthChanged.Invoke(0.0f);
    Die();
}

void FriendlyAIHealth::Revive(float reviveHealth) {
    if (!_isDead) return;
    _isDead = false;
    _currentHealth = reviveHealth > 0.0f && reviveHealth < maxHealth ? reviveHealth : maxHealth;
    onHealthChanged.Invoke(_currentHealth);
    onRevive.Invoke();
    Trigger(ReviveId());
    engine::Log::Info(engine::Format("[AIHealth] {0} was revived with {1} HP.", gameObject().name, _currentHealth));
}

void FriendlyAIHealth::SetMaxHealth(float newMax, bool scaleCurrentHealth) {
    if (newMax <= 0.0f) return;
    // An old maximum of 0 or less has no share to keep (the division would give infinity or NaN).
    if (scaleCurrentHealth && maxHealth > 0.0f) _currentHealth = _currentHealth / maxHealth * newMax;
    // Replaced only after the scaling has read the old value. With scaling, 50 of 100 becomes 100
    // of 200; without it 50 stays 50, and a new maximum of 30 cuts it to 30.
    maxHealth = newMax;
    _currentHealth = std::clamp(_currentHealth, 0.0f, newMax);
    onHealthChanged.Invoke(_currentHealth);
}

}  // namespace game
