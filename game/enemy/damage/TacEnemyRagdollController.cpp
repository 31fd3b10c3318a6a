/*
 * Holds an enemy's segment bodies still while it is animated and hands them to physics once when
 * it dies. Awake subscribes to the enemy's request and puts the listed bodies at rest; the request
 * then leads to EnableRagdoll, which releases the same list. Both work on ragdollRigidbodies, so a
 * body missing from it is never switched by this code.
 */
#include "game/enemy/damage/TacEnemyRagdollController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/TacEnemy.h"

namespace game {

void TacEnemyRagdollController::Awake() {
    // The enemy hands over its last hit when it dies; the subscription ends with this component.
    if (TacEnemy* enemy = GetComponentInParent<TacEnemy>(true)) {
        enemy->onRagdollRequested.Subscribe(engine::OwnerRef(this), [this](const TacEnemyDeathInfo& death) {
            EnableRagdoll(death.bulletDirection, death.hitBodyPart, death.distanceToShooter, death.hitPoint,
                          death.bodyPart);
        });
    }
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollRigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

void TacEnemyRagdollController::EnableRagdoll(engine::Vector3 bulletDirection,
                                              engine::Ref<engine::Rigidbody> hitBodyPart, float distanceToShooter,
                                              engine::Vector3 hitPoint, EnemyBodyPart bodyPart) {
    // The body falls limp where it stands: the hit is not turned into an impulse.
    static_cast<void>(bulletDirection);
    static_cast<void>(hitBodyPart);
    static_cast<void>(distanceToShooter);
    static_cast<void>(hitPoint);
    static_cast<void>(bodyPart);

    // The dead test precedes the configuration test, and the flag is set only after both. A call
    // refused for lack of a configuration therefore leaves the switch open, and a later call can
    // still succeed.
    if (_isDead) return;
    if (!ragdollConfig) {
        engine::Log::Warning(gameObject().name + ": Ragdoll config is missing.");
        return;
    }
    _isDead = true;
    // The animator stops before the bodies turn dynamic; left running, it would go on posing the
    // bones that physics now has to move.
    if (engine::Animator* controller = animator.Get()) controller->SetEnabled(false);

    for (const engine::Ref<engine::Rigidbody>& ref : ragdollRigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }

    const int deadLayer = engine::LayerMask::NameToLayer(deadLayerNameForEnemy);
    // A negative index means the layer name is unknown. The body still goes limp then and only
    // keeps its old layers.
    if (deadLayer >= 0) {
        SetLayerRecursively(transform(), deadLayer);
    } else {
        engine::Log::Warning(gameObject().name + ": Layer '" + deadLayerNameForEnemy +
                             "' not found. Layer not switched.");
    }

    // A second pass, after every body is dynamic, clears any motion they carry, so the fall starts
    // from rest under gravity alone.
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollRigidbodies) {
        engine::Rigidbody* body = ref.Get();
        if (body == nullptr) continue;
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

void TacEnemyRagdollController::AutoGetAllRagdollParts() {
    // Emptied first, so a repeated call does not list a body twice.
    ragdollRigidbodies.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        // A body on this object itself is no limb; listed, it would be switched between kinematic
        // and dynamic along with the segments.
        if (&body->gameObject() == &gameObject()) continue;
        ragdollRigidbodies.emplace_back(body);
    }
    engine::Log::Info(engine::Format("{0}: Found {1} ragdoll rigidbodies.", gameObject().name,
                                     static_cast<int>(ragdollRigidbodies.size())));
}

void TacEnemyRagdollController::SetLayerRecursively(engine::Transform& root, int layer) {
    root.gameObject().SetLayer(layer);
    for (engine::Transform* child : root.children()) SetLayerRecursively(*child, layer);
}

}  // namespace game
