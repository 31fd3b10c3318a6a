#pragma once
// StandInEnemyHitZone: a stand-in for an enemy's hit zone until real enemies exist. A static target on the
// "Enemy" layer that knows its EnemyBodyPart, takes damage as given (no body-part factors), records every hit
// and falls once its health is used up. It answers the same two calls the real hit zone will, so it is replaced,
// not extended, when the enemies arrive.
//
// Create builds a ready target: a box collider on the Enemy layer, this component and an EnemyFlesh surface
// marker. The component only records; it never moves, reacts or leaves its layer.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/EnemyBodyPart.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Creation parameters of a stand-in target.
struct StandInTargetDef {
    std::string name = "Stand-in Enemy";
    engine::Vector3 position = engine::Vector3::Zero();  // world metres (local when parented)
    engine::Quaternion rotation = engine::Quaternion::Identity();
    engine::Vector3 size{0.5f, 1.8f, 0.3f};  // metres, box around the object's origin
    EnemyBodyPart bodyPart = EnemyBodyPart::Chest;
    float health = 100.0f;                // starting health, > 0
    engine::Transform* parent = nullptr;  // borrowed for the call
};

class StandInEnemyHitZone final : public engine::Behaviour, public IEnemyHitZone {
public:
    struct RecordedHit {
        float damage = 0.0f;
        engine::Vector3 hitPoint{};
        engine::Vector3 bulletDirection{};
        float distanceToShooter = 0.0f;
        bool isExplosiveDamage = false;
    };

    StandInEnemyHitZone() : Behaviour(engine::FrameHooks::None) {}

    EnemyBodyPart bodyPart = EnemyBodyPart::Chest;
    float health = 100.0f;  // what is left; the zone falls when it reaches 0
    bool logHits = true;    // one info line per hit (benchmarks turn it off)

    // Raised after every recorded hit, then once when the zone falls.
    engine::Event<const RecordedHit&> OnDamaged;
    engine::Event<> OnDied;

    // Builds a target as described above; the reference is for this call.
    static StandInEnemyHitZone& Create(const StandInTargetDef& def);

    // Records the hit and takes the damage off the health. Damage that is negative or not finite is refused
    // with a logged error and not recorded.
    void ApplyDamage(float baseDamage, engine::Vector3 hitPoint, engine::Vector3 bulletDirection,
                     float distanceToShooter, bool isExplosiveDamage) override;
    // True when alive and baseDamage would use up the health.
    bool WillDieFromDamage(float baseDamage, bool willBeCinematicShot) const override;

    const std::vector<RecordedHit>& hits() const { return _hits; }
    float totalDamage() const { return _totalDamage; }
    bool isDead() const { return _dead; }
    // Forgets the hits (health and death stay).
    void ClearRecord();

private:
    std::vector<RecordedHit> _hits;
    float _totalDamage = 0.0f;
    bool _dead = false;
};

}  // namespace game
