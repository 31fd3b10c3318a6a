/*
 * Links a character's health events and position to the indicator manager of its kind. The base
 * class runs the lifecycle and the reporting, while the derived kinds supply the manager and the
 * event hooks. A hit travels from the health event through ReportHit to the manager, which passes
 * it to the item's widget. The manager is looked up anew at each use, so an item may exist before
 * its manager does.
 */
#include "game/hud/indicators/IndicatorItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/friendly/FriendlyAIHealth.h"
#include "game/hud/indicators/IndicatorManager.h"

namespace game {

engine::Vector3 IndicatorItem::GetWorldPosition() const {
    return transform().position() + worldOffset;
}

void IndicatorItem::TryRegister() {
    if (_isRegistered) return;
    IndicatorManager* manager = Manager();
    if (manager == nullptr) return;
    manager->RegisterItem(this);
    _isRegistered = true;  // also when the manager refused it: no retry every frame
}

void IndicatorItem::OnEnable() {
    Unsubscribe();
    Subscribe();
    TryRegister();
}

void IndicatorItem::Start() {
    TryRegister();
}

// Covers items enabled before their manager existed; once the flag is set this costs one test a
// frame.
void IndicatorItem::LateUpdate() {
    if (!_isRegistered) TryRegister();
}

// Clearing the flag lets the next OnEnable register again and get a new widget. If the manager is
// already gone, only the flag is cleared.
void IndicatorItem::OnDisable() {
    Unsubscribe();
    if (_isRegistered) {
        if (IndicatorManager* manager = Manager()) manager->UnregisterItem(this);
        _isRegistered = false;
    }
}

void IndicatorItem::ReportHit(float current, float maximum) {
    // Set even when no manager exists, since the manager reads it through HitOnce on each
    // placement. Disabling the item does not clear it.
    _hitOnce = true;
    if (IndicatorManager* manager = Manager())
        manager->UpdateHealthForItem(this, maximum > 0.0f ? current / maximum : 0.0f);
}

void IndicatorItem::ReportDeath() {
    if (IndicatorManager* manager = Manager()) manager->HideHealthForItem(this);
}

// ---- enemies ----

void TacEnemyIndicatorItem::Awake() {
    // Must run before Subscribe, which reads _linkedHealth. The health is looked up on the enemy's
    // own object, not on this one, as the indicator may sit on a child.
    if (!linkedEnemy) linkedEnemy = engine::Ref<TacEnemy>(gameObject().GetComponentInParent<TacEnemy>());
    if (TacEnemy* enemy = linkedEnemy.Get())
        _linkedHealth = engine::Ref<TacEnemyHealth>(enemy->gameObject().GetComponent<TacEnemyHealth>());
}

IndicatorManager* TacEnemyIndicatorItem::Manager() const {
    return TacEnemyIndicatorManager::Instance.Get();
}

// A dead, destroyed or inactive enemy gives false; the manager then hides the widget but keeps the
// item registered.
bool TacEnemyIndicatorItem::CanShowIndicator() const {
    const TacEnemy* enemy = linkedEnemy.Get();
    return enemy != nullptr && !enemy->IsDead() && enemy->gameObject().activeInHierarchy();
}

void TacEnemyIndicatorItem::Subscribe() {
    TacEnemyHealth* health = _linkedHealth.Get();
    if (health == nullptr) return;
    const engine::OwnerRef owner(engine::Ref<TacEnemyIndicatorItem>(this));
    // The event's own arguments are ignored: the share comes from the health component's current
    // values, such as 30 of 120 giving 0.25.
    _damaged = health->OnDamaged.Subscribe(
        owner, [this](EnemyBodyPart, float, engine::Vector3, engine::Vector3, float, engine::Ref<engine::Rigidbody>) {
            if (const TacEnemyHealth* h = _linkedHealth.Get()) ReportHit(h->CurrentHealth(), h->MaxHealth());
        });
    _died = health->OnDied.Subscribe(owner, [this] { ReportDeath(); });
}

void TacEnemyIndicatorItem::Unsubscribe() {
    if (TacEnemyHealth* health = _linkedHealth.Get()) {
        health->OnDamaged.Unsubscribe(_damaged);
        health->OnDied.Unsubscribe(_died);
    }
    // Empty tokens keep a second Unsubscribe from reusing old ones.
    _damaged = _died = {};
}

// ---- friendlies ----

void FriendlyAIIndicatorItem::Awake() {
    if (!linkedFriendly)
        linkedFriendly = engine::Ref<FriendlyAIHealth>(gameObject().GetComponentInParent<FriendlyAIHealth>());
}

IndicatorManager* FriendlyAIIndicatorItem::Manager() const {
    return FriendlyIndicatorManager::Instance.Get();
}

bool FriendlyAIIndicatorItem::CanShowIndicator() const {
    const FriendlyAIHealth* friendly = linkedFriendly.Get();
    return friendly != nullptr && !friendly->IsDead() && friendly->gameObject().activeInHierarchy();
}

// Needs no separate health handle as the enemy kind does, because linkedFriendly is itself the
// health component.
void FriendlyAIIndicatorItem::Subscribe() {
    FriendlyAIHealth* health = linkedFriendly.Get();
    if (health == nullptr) return;
    const engine::OwnerRef owner(engine::Ref<FriendlyAIIndicatorItem>(this));
    _damaged = health->onDamageTaken.Subscribe(owner, [this](float) {
        if (const FriendlyAIHealth* h = linkedFriendly.Get()) ReportHit(h->CurrentHealth(), h->MaxHealth());
    });
    _died = health->onDeath.Subscribe(owner, [this] { ReportDeath(); });
}

void FriendlyAIIndicatorItem::Unsubscribe() {
    if (FriendlyAIHealth* health = linkedFriendly.Get()) {
        health->onDamageTaken.Unsubscribe(_damaged);
        health->onDeath.Unsubscribe(_died);
    }
    _damaged = _died = {};
}

}  // namespace game
