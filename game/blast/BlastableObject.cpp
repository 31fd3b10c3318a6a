/*
 * Blast runs a fixed sequence: mark the object as blasted, show the effects, hurt what is in
 * range, swap the models, raise onBlasted, then switch off colliders, renderers or the whole
 * object. DamageAround makes one overlap query and treats each collider as a destructible, an NPC
 * zone or an enemy zone, in that order of preference. Other objects' code runs in the middle of
 * the sequence, so a checked handle to this object decides whether the rest may go on. Awake fills
 * the lists that Blast switches off and ResetBlastable switches on again.
 */
#include "game/blast/BlastableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/blast/BlastDamage.h"
#include "game/blast/InstantDestroy.h"
#include "game/blast/NpcDamageReceiver.h"
#include "game/context/LevelContext.h"

namespace game {

using engine::Vector3;

void BlastableObject::Awake() {
    // A single authored entry is enough to skip the search, so a list filled by hand has to name
    // every collider that should go off.
    if (_colliders.empty()) {
        for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
            _colliders.emplace_back(collider);
    }
    if (_renderers.empty()) {
        for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            _renderers.emplace_back(renderer);
    }
}

void BlastableObject::Blast(const engine::RaycastHit& hit, IImpactSpawner* impactSpawner) {
    if (!CanBlast()) return;
    // Set before any effect or damage, so a call that leads back here is refused while
    // canBlastOnlyOnce is on.
    _hasBlasted = true;
    const engine::Ref<BlastableObject> self(this);

    if (impactSpawner != nullptr) {
        if (spawnBulletImpactEffect) impactSpawner->SpawnImpact(hit, bulletImpactSurface);
        if (spawnBlastEffect) {
            impactSpawner->SpawnImpact(hit, blastEffectSurface);
            if (LevelContext* context = LevelContext::Instance.Get()) context->PlaySound(AudioEventType::Blast);
        }
    }
    if (damageNearbyEnemies) DamageAround(hit.point, impactSpawner);
    // A blow may have destroyed this object. The handle lives on the stack, so it can be asked
    // without touching a member.
    if (!self) return;

    for (const engine::Ref<engine::GameObject>& object : objectsToDisable) {
        if (engine::GameObject* target = object.Get()) target->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>& object : objectsToEnable) {
        if (engine::GameObject* target = object.Get()) target->SetActive(true);
    }
    onBlasted.Invoke();
    if (!self) return;

    if (disableCollidersAfterBlast) {
        for (const engine::Ref<engine::Collider>& collider : _colliders) {
            if (engine::Collider* target = collider.Get()) target->SetEnabled(false);
        }
    }
    if (hideRenderersAfterBlast) {
        for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers) {
            if (engine::MeshRenderer* target = renderer.Get()) target->SetEnabled(false);
        }
    }
    // Exactly 0 acts at once and a negative value does nothing. A positive delay starts only while
    // the object is still active, since objectsToDisable or a listener may have switched it off by
    // now.
    if (deactivateWholeObjectAfter == 0.0f) {
        gameObject().SetActive(false);
    } else if (deactivateWholeObjectAfter > 0.0f && gameObject().activeInHierarchy()) {
        // Without canBlastOnlyOnce a second blast can arrive during the wait; stopping the first
        // routine restarts the countdown instead of leaving two.
        _deactivation.Stop();
        _deactivation = StartRoutine(DeactivateAfter(deactivateWholeObjectAfter));
    }
}

engine::Routine BlastableObject::DeactivateAfter(float seconds) {
    co_await engine::WaitGameSeconds{seconds};
    gameObject().SetActive(false);
}

void BlastableObject::ResetBlastable() {
    _hasBlasted = false;
    // A countdown left running would switch the object off again after the reset.
    _deactivation.Stop();
    _deactivation = {};
    for (const engine::Ref<engine::Collider>& collider : _colliders) {
        if (engine::Collider* target = collider.Get()) target->SetEnabled(true);
    }
    for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers) {
        if (engine::MeshRenderer* target = renderer.Get()) target->SetEnabled(true);
    }
}

void BlastableObject::DamageAround(Vector3 centre, IImpactSpawner* impactSpawner) {
    _damagedHitboxes.clear();
    _damagedNPCReceivers.clear();
    _enemyBuffer =
        engine::Physics::OverlapSphere(centre, blastRadius, enemyDamageMask, engine::QueryTriggerInteraction::Ignore);
    for (const engine::Ref<engine::Collider>& handle : _enemyBuffer) {
        engine::Collider* collider = handle.Get();
        if (collider == nullptr) continue;
        const Vector3 colliderPosition = collider->transform().position();
        // This branch ends with continue, so a hit zone on the same object as a destructible takes
        // no direct damage from this blast.
        if (InstantDestroy* destructible = collider->GetComponent<InstantDestroy>()) {
            engine::RaycastHit at;
            at.point = colliderPosition;
            at.normal = blast::PushDirection(centre, colliderPosition, 0.0f);
            at.collider = handle;
            destructible->TriggerInstantDestroy(at, impactSpawner);
            continue;
        }
        IEnemyHitZone* enemyZone = nullptr;
        INpcHitZone* npcZone = collider->GetComponent<INpcHitZone>();
        if (npcZone != nullptr) {
            const INpcDamageReceiver* receiver = collider->GetComponentInParent<INpcDamageReceiver>();
            // insert yields false for a receiver already in the set, so the first of a character's
            // zones in query order decides its damage and the others are skipped.
            if (receiver == nullptr || !_damagedNPCReceivers.insert(receiver).second) continue;
        } else {
            enemyZone = collider->GetComponent<IEnemyHitZone>();
            if (enemyZone == nullptr || !_damagedHitboxes.insert(enemyZone).second) continue;
        }
        // Distance runs to this point on the collider, while the push aims at the collider's
        // position. With blastDamage 100, radius 5 and minimum 0.25, a point 2 m away takes 100 ×
        // 0.7 = 70.
        const Vector3 point = collider->ClosestPoint(centre);
        const float distance = Vector3::Distance(centre, point);
        const float multiplier =
            useDistanceFalloff ? blast::FalloffMultiplier(distance, blastRadius, minimumDamageMultiplier) : 1.0f;
        const float damage = blastDamage * multiplier;
        const Vector3 direction = blast::PushDirection(centre, colliderPosition, upwardDirectionAmount);
        if (impactSpawner != nullptr) {
            engine::RaycastHit flesh;
            flesh.point = point;
            flesh.normal = -direction;
            flesh.collider = handle;
            impactSpawner->SpawnImpact(flesh, SurfaceType::EnemyFlesh);
        }
        if (enemyZone != nullptr) {
            enemyZone->ApplyDamage(damage, point, direction, distance, true);
        } else if (npcZone != nullptr && handle) {
            npcZone->ApplyDamage(damage, point, direction, distance);
        }
    }
    // The sets hold bare addresses for comparison only; kept longer, one could match a new object
    // placed at the same address.
    _damagedHitboxes.clear();
    _damagedNPCReceivers.clear();
    _enemyBuffer.clear();
}

}  // namespace game
