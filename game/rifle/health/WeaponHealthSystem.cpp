/*
 * Tracks the rifle's health and turns the hit that empties it into a single death. ApplyDamage and
 * RepairWeapon both go through Clamped, and only ApplyDamage can lead to Die. The _isPlayerDead
 * flag then blocks further changes, including the refill in Start.
 */
#include "game/rifle/health/WeaponHealthSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/context/LevelContext.h"
#include "game/rifle/PlayerAudioController.h"
#include "game/rifle/SniperController.h"

namespace game {

void WeaponHealthSystem::Awake() {
    if (!controller) controller = GetComponentInParent<SniperController>(true);
    if (maxHealth <= 0.0f)
        engine::Log::Warning(
            engine::Format("WeaponHealthSystem: maxHealth {0} is not positive; the rifle has no health.", maxHealth));
    // Set when created, so that a display or a hit arriving before the first frame sees a whole rifle.
    _currentHealth = Clamped(maxHealth);
}

void WeaponHealthSystem::Start() {
    // This refill undoes non-fatal damage taken since Awake and picks up a maxHealth changed in
    // between; a rifle already destroyed stays at 0.
    if (!_isPlayerDead) _currentHealth = Clamped(maxHealth);
}

float WeaponHealthSystem::Clamped(float health) const {
    // The outer max wins, so a negative maxHealth still gives 0.
    return std::max(0.0f, std::min(health, maxHealth));
}

LevelContext* WeaponHealthSystem::Context() const {
    if (const SniperController* rifle = controller.Get()) return rifle->Context();
    return LevelContext::Instance.Get();
}

void WeaponHealthSystem::ApplyDamage(float damage) {
    if (_isPlayerDead) return;
    // Listeners get the raw damage before it is subtracted, so one that reads GetCurrentHealth
    // here sees the old value. With 20 health left, a hit of 35 is reported as 35 and then clamps
    // to 0.
    if (LevelContext* context = Context()) context->OnDamaged.Invoke(damage);
    _currentHealth = Clamped(_currentHealth - damage);
    if (_currentHealth <= 0.0f) Die();
}

void WeaponHealthSystem::RepairWeapon(float repairAmount) {
    if (_isPlayerDead) return;
    // Written as a negated comparison so that NaN is refused along with negative amounts.
    if (!(repairAmount >= 0.0f)) {
        engine::Log::Warning(
            engine::Format("WeaponHealthSystem: repair amount {0} ignored; it must be 0 or more.", repairAmount));
        return;
    }
    _currentHealth = Clamped(_currentHealth + repairAmount);
}

void WeaponHealthSystem::Die() {
    // Set first, so a hit or repair arriving during the calls below is ignored and cannot start a
    // second death.
    _isPlayerDead = true;
    const engine::Ref<LevelContext> context(Context());
    // The outcome authority decides: a rifle destroyed after the level was won fails nothing.
    if (context && context->SetPlayerIsDead()) context->RequestPanel(PanelRequest::LevelFail);
    if (const SniperController* rifle = controller.Get())
        if (PlayerAudioController* audio = rifle->weaponAudioController.Get()) audio->OnDeath();
    engine::Log::Info("Weapon destroyed!");
}

}  // namespace game
