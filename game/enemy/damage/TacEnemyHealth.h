#pragma once
// TacEnemyHealth: the single health of one enemy, fed by the hit zones (TacEnemyHitbox) on its body segments.
// A hit becomes final damage through the one-shot rules (global level 1, a bullet-camera shot: 1000 for any
// ordinary enemy) or the body part's factor of the health configuration; the hit then drives the feedback
// (vibration, hit banner, outcome and damage texts, sounds) and raises, in this order, OnDamaged and then
// either OnDied or (first hit on parts 2 to 10 of a non-boss) OnInjured. Dead is final: later hits are ignored
// entirely. At death it starts the enemy's fade timer; the enemy controller, which subscribes first, switches
// the ragdoll on inside OnDied, so the body goes limp in the same frame.
//
// Ownership: lives on the enemy's root next to its TacEnemy, to which it hands its three events when created
// (TacEnemy::BindHealth), so the controller is always their first subscriber; the configuration is a shared
// data asset (a missing one falls back to the defaults with one warning). Events run synchronously inside
// ApplyDamage, in subscription order, over a snapshot (handlers may unsubscribe or spawn enemies meanwhile).

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/EnemyBodyPart.h"
#include "game/context/AudioEventType.h"
#include "game/enemy/damage/TacEnemyHealthConfig.h"

namespace engine {
class Rigidbody;
}

namespace game {

class LevelContext;
class TacEnemy;

class TacEnemyHealth final : public engine::Behaviour {
public:
    TacEnemyHealth() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kOneShotDamage = 1000.0f;

    // Authored start value; when created: negative -> maxHealth, else capped at maxHealth, and 0 -> maxHealth.
    float currentHealth = 100.0f;
    std::shared_ptr<TacEnemyHealthConfig> healthConfig;  // shared asset; null falls back to the defaults
    engine::Ref<TacEnemy> enemy;                         // the enemy on the same root; filled when created if unset

    // (bodyPart, final damage, hit point (world m), bullet direction (unit), distance to shooter (m), the hit
    // segment's body or empty). Raised after the health went down, before death or injury is decided.
    engine::Event<EnemyBodyPart, float, engine::Vector3, engine::Vector3, float, engine::Ref<engine::Rigidbody>>
        OnDamaged;
    // (bodyPart, hit point): the first hit on parts 2 to 10 that did not kill; never for a boss.
    engine::Event<EnemyBodyPart, engine::Vector3> OnInjured;
    // Once, at the hit that brought the health to 0.
    engine::Event<> OnDied;

    float MaxHealth() const;
    float CurrentHealth() const { return currentHealth; }
    bool IsDead() const { return _isDead; }
    bool IsInjured() const { return _isInjured; }
    bool IsBoss() const;
    // The configuration in use: the assigned one, or the defaults (warned about once) when none is assigned.
    const TacEnemyHealthConfig& Config() const;

    // Applies one hit (baseDamage >= 0 before the part's factor); ignored once dead. isExplosiveDamage marks a
    // blast (banner "Explosion", outcome "Explosive Kill", never a headshot).
    void ApplyDamage(float baseDamage, EnemyBodyPart bodyPart, engine::Vector3 hitPoint,
                     engine::Vector3 bulletDirection, float distanceToShooter,
                     engine::Ref<engine::Rigidbody> hitBodyPart, bool isExplosiveDamage);
    // The damage a hit would deal: kOneShotDamage under the one-shot rules for a non-boss, else base x factor.
    float PredictFinalDamage(float baseDamage, EnemyBodyPart bodyPart, bool willBeCinematicShot) const;
    // False when already dead; else whether that hit would bring the health to 0 or below. Changes nothing.
    bool WillDieFromDamage(float baseDamage, EnemyBodyPart bodyPart, bool willBeCinematicShot) const;

    // The configuration's factor for the part; 1 for a value outside the enumeration.
    float GetBodyPartMultiplier(EnemyBodyPart bodyPart) const;
    // "Head", "Torso", "Left Upper Arm", ...; "" outside the enumeration.
    static std::string_view GetBodyPartName(EnemyBodyPart bodyPart);
    // "Perfect Shot", "Target Down", "Target Injured", "Disarm Hit", "Mobility Hit", "Slow Down"; "" outside.
    static std::string_view GetInjuredBodyPartName(EnemyBodyPart bodyPart);
    // True for parts 2 to 10 (hips, arms and legs): the parts that injure.
    static bool IsLegBodyPart(EnemyBodyPart bodyPart);

protected:
    void Awake() override;

private:
    LevelContext* Handler() const;
    void PlaySound(AudioEventType sound) const;
    bool DoingCinematic() const;
    int GlobalLevel() const;

    mutable bool _warnedNoConfig = false;
    bool _isDead = false;
    bool _isInjured = false;
};

}  // namespace game
