#pragma once
// TacEnemyRagdollController: switches an enemy's body from animated to limp, once. While animated, every listed
// segment body is kinematic without gravity (it follows the animated bones, so bullets record hits on the
// pose that is shown); at death the animation controller stops, every body turns dynamic with gravity and zero
// velocity (no impulse is applied), and the whole hierarchy moves to the dead layer. The joints between the
// segments are authored with the bodies and hold the limbs together.
//
// Ownership: lives on the enemy's root; the animation controller and the bodies are objects of the same
// enemy, held by handle (missing entries are skipped). The configuration is a shared data asset that must be
// assigned for the switch to happen. When created it answers its enemy's ragdoll request
// (TacEnemy::onRagdollRequested, raised at death); other owners of the same body may call EnableRagdoll.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ballistics/EnemyBodyPart.h"
#include "game/enemy/damage/TacEnemyHealthConfig.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class TacEnemyRagdollController final : public engine::Behaviour {
public:
    TacEnemyRagdollController() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;
    std::shared_ptr<TacEnemyRagdollConfig> ragdollConfig;  // required for the switch
    std::string deadLayerNameForEnemy = "Default";

    // The limp body, once: refused (warning) without a configuration; the hit data is accepted and unused.
    void EnableRagdoll(engine::Vector3 bulletDirection, engine::Ref<engine::Rigidbody> hitBodyPart,
                       float distanceToShooter, engine::Vector3 hitPoint, EnemyBodyPart bodyPart);
    bool IsDead() const { return _isDead; }

    // Refills the list with every rigid body below this object (inactive ones included), except one on this
    // object itself, and logs how many it found.
    void AutoGetAllRagdollParts();

protected:
    // The animated set-up: kinematic, no gravity, at rest.
    void Awake() override;

private:
    static void SetLayerRecursively(engine::Transform& root, int layer);

    bool _isDead = false;
};

}  // namespace game
