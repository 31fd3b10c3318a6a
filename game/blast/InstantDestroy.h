#pragma once
// InstantDestroy: a destructible prop (a crate, a wall segment, a glass pane). Triggered by a blast around it
// (BlastableObject) or by code, it shows an explosion, damages the enemy hit zones within damageRadius (full
// damage, no fall-off, each zone once, explosive), lets its loose parts fly (their colliders on, their bodies
// dynamic, each pushed by its AddDestructionForce), swaps its renderers to their broken material, raises
// onDestroyed and switches the listed components off. It never triggers another destructible or an explosive:
// a chain is one level deep.
//
// Authoring: this component sits on the same object as the collider a blast finds (the blast looks only
// there); the data check warns otherwise. Hit zones are looked up on the struck collider or above it.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/ballistics/SurfaceType.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class AddDestructionForce;
class IImpactSpawner;

class InstantDestroy final : public engine::Behaviour {
public:
    struct RendererMaterialSwap {
        engine::Ref<engine::MeshRenderer> targetRenderer;
        std::shared_ptr<engine::Material> destroyedMaterial;  // goes into every slot
    };
    struct DestructionParts {
        std::string Name;
        engine::Ref<engine::Collider> collider;  // disabled until the prop breaks
        engine::Ref<AddDestructionForce> destructionForce;
    };

    InstantDestroy() : Behaviour(engine::FrameHooks::None) {}

    bool spawnExplosionEffect = true;
    SurfaceType explosionSurface = SurfaceType::Blast;
    bool damageNearbyEnemies = true;
    engine::LayerMask enemyDamageMask{};
    float instantDamage = 100.0f;
    float damageRadius = 5.0f;  // m
    float upwardDirectionAmount = 0.25f;
    std::vector<RendererMaterialSwap> rendererMaterialSwaps;
    engine::Ref<engine::Collider> mainCollider;
    std::vector<DestructionParts> destructionParts;
    bool canTriggerOnlyOnce = true;
    bool disableOtherScriptsOnThisObject = true;
    bool disableScriptsInChildren = false;
    std::vector<engine::Ref<engine::Behaviour>> scriptsToDisable;
    engine::Event<> onDestroyed;

    bool CanTrigger() const { return !canTriggerOnlyOnce || !_hasTriggered; }
    bool HasTriggered() const { return _hasTriggered; }
    // At its own position, facing up.
    void TriggerInstantDestroy(IImpactSpawner* impactSpawner);
    // At its own position with the hit's normal.
    void TriggerInstantDestroy(const engine::RaycastHit& hit, IImpactSpawner* impactSpawner);
    // At a world position with a normal (straight up when it is almost zero). False when refused.
    bool TriggerInstantDestroy(engine::Vector3 worldPosition, engine::Vector3 normal, IImpactSpawner* impactSpawner);
    // May trigger again (the broken look and loose parts stay as they are).
    void ResetInstantDestroyer() { _hasTriggered = false; }

private:
    void DamageEnemies(engine::Vector3 centre);

    bool _hasTriggered = false;
    std::vector<engine::Ref<engine::Collider>> _enemyBuffer;  // growable: every collider in range is seen
    std::unordered_set<const void*> _damagedHitboxes;         // within one trigger
};

}  // namespace game
