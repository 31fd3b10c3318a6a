#pragma once
// IndicatorItem: the data source of one character's indicator: the marked point (its position plus worldOffset),
// whether it can be shown, and its hits. It registers with its kind's manager as soon as one exists (retrying
// after every frame's updates until then; an item counts as registered even when the manager refused it, so it
// does not retry) and unregisters when disabled.
//
// TacEnemyIndicatorItem listens to the enemy's health (damaged: report the health share, set hitOnce; died: hide
// the bar); FriendlyAIIndicatorItem to the friendly's (onDamageTaken and onDeath). Both subscribe when enabled,
// first removing their own handlers, so they never subscribe twice.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class FriendlyAIHealth;
class IndicatorManager;
class TacEnemy;
class TacEnemyHealth;

class IndicatorItem : public engine::Behaviour {
public:
    IndicatorItem() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Vector3 worldOffset{0.0f, 1.0f, 0.0f};

    engine::Vector3 GetWorldPosition() const;
    virtual bool CanShowIndicator() const = 0;
    virtual bool IsBoss() const { return false; }
    bool IsRegistered() const { return _isRegistered; }
    bool HitOnce() const { return _hitOnce; }
    void TryRegister();

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    virtual IndicatorManager* Manager() const = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // A hit: tells the manager the health share and remembers the hit.
    void ReportHit(float current, float maximum);
    void ReportDeath();

    bool _isRegistered = false;
    bool _hitOnce = false;
};

class TacEnemyIndicatorItem final : public IndicatorItem {
public:
    engine::Ref<TacEnemy> linkedEnemy;  // on this object or above when unassigned
    bool isBoss = false;

    bool CanShowIndicator() const override;
    bool IsBoss() const override { return isBoss; }

protected:
    void Awake() override;
    IndicatorManager* Manager() const override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    engine::Ref<TacEnemyHealth> _linkedHealth;
    engine::SubscriptionToken _damaged, _died;
};

class FriendlyAIIndicatorItem final : public IndicatorItem {
public:
    FriendlyAIIndicatorItem() { worldOffset = {0.0f, 2.0f, 0.0f}; }

    // The friendly AI that owns this indicator. Auto-resolved from parent if left empty.
    engine::Ref<FriendlyAIHealth> linkedFriendly;

    bool CanShowIndicator() const override;

protected:
    void Awake() override;
    IndicatorManager* Manager() const override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    engine::SubscriptionToken _damaged, _died;
};

}  // namespace game
