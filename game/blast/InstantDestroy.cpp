/*
 * The two short overloads supply the prop's own position and pass control to the third, which does
 * the work. It sets the trigger flag, shows the explosion, damages enemies, frees the loose parts,
 * swaps materials, raises onDestroyed and lastly switches off the listed scripts. Damage and
 * listeners run code outside this class that may destroy the prop, so its own handle is checked
 * after both.
 */
#include "game/blast/InstantDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/blast/AddDestructionForce.h"
#include "game/blast/BlastDamage.h"
#include "game/context/LevelContext.h"

namespace game {

using engine::Vector3;

void InstantDestroy::TriggerInstantDestroy(IImpactSpawner* impactSpawner) {
    TriggerInstantDestroy(transform().position(), Vector3::Up(), impactSpawner);
}

void InstantDestroy::TriggerInstantDestroy(const engine::RaycastHit& hit, IImpactSpawner* impactSpawner) {
    TriggerInstantDestroy(transform().position(), hit.normal, impactSpawner);
}

bool InstantDestroy::TriggerInstantDestroy(Vector3 worldPosition, Vector3 normal, IImpactSpawner* impactSpawner) {
    if (!CanTrigger()) return false;
    // Set first, so a trigger that comes back through the damage or an event is refused while
    // canTriggerOnlyOnce is on.
    _hasTriggered = true;
    const engine::Ref<InstantDestroy> self(this);

    if (spawnExplosionEffect && impactSpawner != nullptr) {
        engine::RaycastHit hit;
        hit.point = worldPosition;
        // The test is on the squared length, so 1e-6 means a normal shorter than 0.001.
        hit.normal = normal.SqrMagnitude() < 1e-6f ? Vector3::Up() : normal.Normalized();
        impactSpawner->SpawnImpact(hit, explosionSurface);
        if (LevelContext* context = LevelContext::Instance.Get()) context->PlaySound(AudioEventType::Blast);
    }
    if (damageNearbyEnemies) DamageEnemies(worldPosition);
    // Still true, because the trigger was accepted even though the prop is gone.
    if (!self) return true;

    if (!destructionParts.empty()) {
        if (engine::Collider* main = mainCollider.Get()) main->SetEnabled(false);
        for (DestructionParts& part : destructionParts) {
            if (engine::Collider* collider = part.collider.Get()) collider->SetEnabled(true);
            AddDestructionForce* force = part.destructionForce.Get();
            if (force == nullptr) continue;
            // The body must be dynamic before the push, as a kinematic one does not respond to
            // forces.
            if (engine::Rigidbody* body = force->rb.Get()) body->SetIsKinematic(false);
            force->LetsAddDestructionForce();
        }
    }
    for (RendererMaterialSwap& swap : rendererMaterialSwaps) {
        engine::MeshRenderer* renderer = swap.targetRenderer.Get();
        if (renderer == nullptr || !swap.destroyedMaterial) continue;
        // A renderer with three slots gets three pointers to the same material; one that reports
        // none still gets one.
        const std::size_t slots = std::max<std::size_t>(renderer->materialCount(), 1);
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(slots, swap.destroyedMaterial));
    }
    onDestroyed.Invoke();
    if (!self) return true;
    if (disableOtherScriptsOnThisObject || disableScriptsInChildren) {
        // This comes after onDestroyed, so listeners run while the listed scripts are still on.
        // The prop skips itself if it is in the list.
        for (const engine::Ref<engine::Behaviour>& script : scriptsToDisable) {
            engine::Behaviour* behaviour = script.Get();
            if (behaviour != nullptr && behaviour != this) behaviour->SetEnabled(false);
        }
    }
    return true;
}

void InstantDestroy::DamageEnemies(Vector3 centre) {
    _damagedHitboxes.clear();
    _enemyBuffer =
        engine::Physics::OverlapSphere(centre, damageRadius, enemyDamageMask, engine::QueryTriggerInteraction::Ignore);
    // A hit can end the level or free the zone: every entry is a checked handle, read afresh.
    for (const engine::Ref<engine::Collider>& handle : _enemyBuffer) {
        engine::Collider* collider = handle.Get();
        if (collider == nullptr) continue;
        IEnemyHitZone* zone = collider->GetComponentInParent<IEnemyHitZone>();
        // Several colliders can lead up to the same zone; the first in query order sets the hit
        // point and direction, and the rest are skipped.
        if (zone == nullptr || !_damagedHitboxes.insert(zone).second) continue;
        const Vector3 point = collider->ClosestPoint(centre);
        const Vector3 direction = blast::PushDirection(centre, collider->transform().position(), upwardDirectionAmount);
        zone->ApplyDamage(instantDamage, point, direction, Vector3::Distance(centre, point), true);
    }
    _damagedHitboxes.clear();
    _enemyBuffer.clear();
}

}  // namespace game
