/*
 * Builds a box target and keeps account of the damage dealt to it. Create assembles the object and
 * copies the definition onto the component; ApplyDamage then checks a hit, records it, lowers the
 * health and raises the events. The state is settled before either event, so listeners read the
 * new health and isDead(). WillDieFromDamage makes the same subtraction without changing anything.
 */
#include "game/ballistics/StandInEnemyHitZone.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/ballistics/SurfaceTypeProvider.h"

namespace game {

StandInEnemyHitZone& StandInEnemyHitZone::Create(const StandInTargetDef& def) {
    int layer = engine::LayerMask::NameToLayer("Enemy");
    if (layer < 0) {
        engine::Log::Error("StandInEnemyHitZone: the layer table has no \"Enemy\" layer; layer 8 is used.");
        layer = engine::Layers::Enemy;
    }
    engine::GameObjectDef objectDef;
    objectDef.name = def.name;
    objectDef.parent = def.parent;
    objectDef.localPosition = def.position;
    objectDef.localRotation = def.rotation;
    objectDef.layer = layer;
    engine::GameObject& object = engine::GameObject::Create(objectDef);
    object.AddComponent<engine::BoxCollider>().SetSize(def.size);
    object.AddComponent<SurfaceTypeProvider>(SurfaceType::EnemyFlesh);
    auto& zone = object.AddComponent<StandInEnemyHitZone>();
    zone.bodyPart = def.bodyPart;
    // Infinity would pass the > 0 test alone and never run down. A refused value leaves the
    // member's default of 100.
    if (std::isfinite(def.health) && def.health > 0.0f) {
        zone.health = def.health;
    } else {
        engine::Log::Error(
            engine::Format("StandInEnemyHitZone: {0} asks for health {1}; 100 is used.", def.name, def.health));
    }
    return zone;
}

void StandInEnemyHitZone::ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                                      float distanceToShooter, bool isExplosiveDamage) {
    // Zero is accepted and recorded. A NaN let through would stay in the total for every later
    // hit.
    if (!std::isfinite(baseDamage) || baseDamage < 0.0f) {
        engine::Log::Error(engine::Format("StandInEnemyHitZone: {0} refused damage {1}.", name(), baseDamage));
        return;
    }
    const RecordedHit hit{baseDamage, hitPoint, bulletDirection, distanceToShooter, isExplosiveDamage};
    _hits.push_back(hit);
    _totalDamage += baseDamage;
    // From health 100, a hit of 60 leaves 40; a second gives -20, so the zone falls and health is
    // held at 0 while the total reads 120. Later hits are still recorded and raise OnDamaged, but
    // not OnDied.
    const bool falls = !_dead && health - baseDamage <= 0.0f;
    if (!_dead) health = std::fmax(health - baseDamage, 0.0f);
    // Marked before the events, so a hit dealt from inside them cannot make the zone fall twice.
    _dead = _dead || falls;
    if (logHits) {
        engine::Log::Info(engine::Format("StandInEnemyHitZone: {0} took {1:0.##} damage on the {2} at {3:0.#} m{4}",
                                         name(), baseDamage, engine::EnumToString(bodyPart), distanceToShooter,
                                         isExplosiveDamage ? " (blast)" : ""));
    }
    // A listener may destroy the zone, so self is checked before any member is used again.
    const engine::Ref<StandInEnemyHitZone> self(this);
    OnDamaged.Invoke(hit);
    if (!falls || !self) return;
    if (logHits) engine::Log::Info(engine::Format("StandInEnemyHitZone: {0} is down.", name()));
    OnDied.Invoke();
}

bool StandInEnemyHitZone::WillDieFromDamage(float baseDamage, bool willBeCinematicShot) const {
    static_cast<void>(willBeCinematicShot);
    // Damage equal to the remaining health counts as a kill, as in ApplyDamage.
    return !_dead && std::isfinite(baseDamage) && health - baseDamage <= 0.0f;
}

void StandInEnemyHitZone::ClearRecord() {
    // List and total are reset together, so the total stays the sum of the listed hits.
    _hits.clear();
    _totalDamage = 0.0f;
}

}  // namespace game
