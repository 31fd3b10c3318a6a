// TacEnemy: the animation controller's parameters and the layer-weight blend. Every call is a no-op without an
// animation controller.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/enemy/TacEnemy.h"

namespace game {

namespace {

// Hashes the parameter names once, so the calls below pass integer ids and not strings.
struct AnimatorIds {
    int isIdle = engine::Animator::StringToHash("IsIdle");
    int isPatrolling = engine::Animator::StringToHash("IsPatrolling");
    int isAlert = engine::Animator::StringToHash("IsAlert");
    int isMovingToCover = engine::Animator::StringToHash("IsMovingToCover");
    int isInCover = engine::Animator::StringToHash("IsInCover");
    int isRunningRoll = engine::Animator::StringToHash("IsRunningRoll");
    int isInjuredLimp = engine::Animator::StringToHash("IsInjuredLimp");
    int isAiming = engine::Animator::StringToHash("IsAiming");
    int standUp = engine::Animator::StringToHash("StandUp");
    int knockDown[4] = {
        engine::Animator::StringToHash("KnockDown_Forward"),
        engine::Animator::StringToHash("KnockDown_Backward"),
        engine::Animator::StringToHash("KnockDown_Left"),
        engine::Animator::StringToHash("KnockDown_Right"),
    };
};

// The set is built on the first call and shared by every enemy; building it here keeps the hashing
// out of static initialization at program start.
const AnimatorIds& Ids() {
    static const AnimatorIds ids;
    return ids;
}

// The boolean of a state, in the order of the enumeration (None has none).
int BoolOf(EnemyAnimationState state) {
    const AnimatorIds& ids = Ids();
    switch (state) {
        case EnemyAnimationState::Idle:
            return ids.isIdle;
        case EnemyAnimationState::Patrol:
            return ids.isPatrolling;
        case EnemyAnimationState::Alert:
            return ids.isAlert;
        case EnemyAnimationState::MoveToCover:
            return ids.isMovingToCover;
        case EnemyAnimationState::InCover:
            return ids.isInCover;
        case EnemyAnimationState::RunningRoll:
            return ids.isRunningRoll;
        case EnemyAnimationState::InjuredLimp:
            return ids.isInjuredLimp;
        case EnemyAnimationState::IsAiming:
            return ids.isAiming;
        case EnemyAnimationState::None:
            break;
    }
    // 0 stands for "no parameter"; SetAnimationState tests for it and then sets nothing.
    return 0;
}

}  // namespace

// Clears all eight state booleans before setting the one that belongs to the state, so two states
// never stay set together after this call. None, having no boolean, leaves all of them false.
void TacEnemy::SetAnimationState(EnemyAnimationState state) {
    engine::Animator* animator = enemyAnimator.Get();
    if (animator == nullptr) return;
    const AnimatorIds& ids = Ids();
    for (int id : {ids.isIdle, ids.isPatrolling, ids.isAlert, ids.isMovingToCover, ids.isInCover, ids.isRunningRoll,
                   ids.isInjuredLimp, ids.isAiming})
        animator->SetBool(id, false);
    if (const int id = BoolOf(state); id != 0) animator->SetBool(id, true);
}

// Writes just these two booleans, so both can be true at once, which SetAnimationState does not
// allow. The other state booleans keep their values.
void TacEnemy::SetCombatAnimation(bool inCover, bool isAiming) {
    engine::Animator* animator = enemyAnimator.Get();
    if (animator == nullptr) return;
    animator->SetBool(Ids().isInCover, inCover);
    animator->SetBool(Ids().isAiming, isAiming);
}

void TacEnemy::TriggerKnockDownAnimation() {
    engine::Animator* animator = enemyAnimator.Get();
    if (animator == nullptr) return;
    const AnimatorIds& ids = Ids();
    // An animator trigger stays set until a transition consumes it. Without these resets a
    // leftover stand-up or an earlier knock-down could play in place of this one.
    animator->ResetTrigger(ids.standUp);
    for (int id : ids.knockDown) animator->ResetTrigger(id);
    // The direction's numeric value indexes knockDown, so the enumeration must keep the order
    // forward, backward, left, right. A value outside 0..3 sets no trigger.
    const int direction = static_cast<int>(_lastHitReactionDirection);
    if (direction >= 0 && direction < 4) animator->SetTrigger(ids.knockDown[direction]);
}

void TacEnemy::TriggerStandUpAnimation() {
    if (engine::Animator* animator = enemyAnimator.Get()) animator->SetTrigger(Ids().standUp);
}

// One blend runs at a time for the whole enemy: a new call stops the running one even when that
// was for another layer, and that layer keeps the weight it had reached.
void TacEnemy::ChangeLayerWeight(int layerIndex, int layerWeight, float duration) {
    engine::Animator* animator = enemyAnimator.Get();
    if (animator == nullptr) return;
    if (_layerWeightRoutine.IsRunning()) StopRoutine(_layerWeightRoutine);
    _layerWeightRoutine = {};
    const auto target = static_cast<float>(layerWeight);
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        // Nothing to blend over (or no frames to blend in): the weight is set at once.
        animator->SetLayerWeight(layerIndex, target);
        return;
    }
    _layerWeightRoutine = StartRoutine(LayerWeightRoutine(layerIndex, target, duration));
}

engine::Routine TacEnemy::LayerWeightRoutine(int layerIndex, float targetWeight, float duration) {
    engine::Animator* animator = enemyAnimator.Get();
    if (animator == nullptr) co_return;
    // Starting from the present weight lets a blend that replaces an interrupted one continue
    // without a jump.
    const float start = animator->GetLayerWeight(layerIndex);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the write, so the first frame already moves: from 0 to 1 over 0.5 s
        // with a 0.1 s frame, the first weight is 0.2. Clamp01 keeps a long last frame from
        // overshooting.
        elapsed += engine::Time::deltaTime();
        // Fetched again on each pass because the animator can disappear while the routine waits
        // for the next frame.
        animator = enemyAnimator.Get();
        if (animator == nullptr) co_return;
        animator->SetLayerWeight(layerIndex,
                                 start + (targetWeight - start) * engine::Mathf::Clamp01(elapsed / duration));
        co_await engine::NextFrame{};
    }
    if ((animator = enemyAnimator.Get()) != nullptr) animator->SetLayerWeight(layerIndex, targetWeight);
    _layerWeightRoutine = {};
}

}  // namespace game
