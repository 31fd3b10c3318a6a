#pragma once
// BlastableObject: an explosive prop (a barrel, a gas tank). A plain bullet that arrives at it calls Blast:
// the bullet's impact and the explosion show, the blast sound plays, everything on enemyDamageMask within
// blastRadius of the hit point takes damage with linear fall-off to minimumDamageMultiplier at the edge, the
// intact and wrecked models swap, onBlasted fires, its colliders go off and, when asked, the whole object goes
// away after a delay of game time.
//
// Who is damaged: every collider in range, however many, in the physics query's order (nearest first, then by
// id). A destructible prop (InstantDestroy on the collider's object) is triggered instead; a non-combatant's zone
// damages its character (INpcDamageReceiver above it) once per blast; each enemy hit zone on the collider is
// damaged once, so an enemy with several zones in range takes several blows. Colliders are held by checked
// handle through the loop: a blow may end the level or free what comes next.
//
// Authoring: this component sits on the object of the collider the bullet strikes (the rifle looks only there
// before it fires); the data check warns otherwise. Main thread only.

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/ballistics/BallisticsInterfaces.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class BlastableObject final : public engine::Behaviour, public IBlastable {
public:
    BlastableObject() : Behaviour(engine::FrameHooks::None) {}

    bool spawnBulletImpactEffect = true;
    SurfaceType bulletImpactSurface = SurfaceType::Metal;
    bool spawnBlastEffect = true;
    SurfaceType blastEffectSurface = SurfaceType::Blast;
    bool damageNearbyEnemies = true;
    engine::LayerMask enemyDamageMask{};
    float blastDamage = 100.0f;
    float blastRadius = 5.0f;  // m
    bool useDistanceFalloff = true;
    float minimumDamageMultiplier = 0.25f;  // 0..1, at the edge
    float upwardDirectionAmount = 0.25f;
    bool canBlastOnlyOnce = true;
    bool disableCollidersAfterBlast = true;
    bool hideRenderersAfterBlast = false;
    float deactivateWholeObjectAfter = -1.0f;  // s of game time; negative keeps the object
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
    std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
    // Filled from the object and its children (inactive ones too) when created, unless authored.
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    engine::Event<> onBlasted;

    bool CanBlast() const override { return !canBlastOnlyOnce || !_hasBlasted; }
    SurfaceType BulletImpactSurface() const override { return bulletImpactSurface; }
    SurfaceType ImpactSurface() const { return bulletImpactSurface; }
    bool HasBlasted() const { return _hasBlasted; }
    // Refused (nothing happens) when it may blast only once and has. spawner may be null: no effects.
    void Blast(const engine::RaycastHit& hit, IImpactSpawner* impactSpawner) override;
    // Not blasted, colliders and renderers on again, a pending deactivation cancelled. The models stay swapped.
    void ResetBlastable();

protected:
    void Awake() override;

private:
    void DamageAround(engine::Vector3 centre, IImpactSpawner* impactSpawner);
    engine::Routine DeactivateAfter(float seconds);

    bool _hasBlasted = false;
    engine::RoutineHandle _deactivation;
    std::vector<engine::Ref<engine::Collider>> _enemyBuffer;  // growable: every collider in range is seen
    std::unordered_set<const void*> _damagedHitboxes;
    std::unordered_set<const void*> _damagedNPCReceivers;
};

}  // namespace game
