/*
 * Keeps a list of animators and moves each enabled one on once per engine advance. Animators add
 * themselves when enabled and leave when disabled; entries whose object has gone are dropped along
 * the way.
 */
#include "engine/animation/AnimationSubsystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

AnimationSubsystem& AnimationSubsystem::Of(Engine& engine) {
    return engine.GetOrAddSubsystem<AnimationSubsystem>();
}

void AnimationSubsystem::Register(Animator& animator) {
    Ref<Animator> ref(animator);
    // A second entry for the same animator would advance it twice per frame, so duplicates are
    // ignored.
    if (std::find(_animators.begin(), _animators.end(), ref) == _animators.end()) _animators.push_back(ref);
}

void AnimationSubsystem::Unregister(Animator& animator) {
    const Animator* target = &animator;
    // Dead references are swept out in the same pass.
    std::erase_if(_animators, [target](const Ref<Animator>& ref) { return !ref || ref.Get() == target; });
}

void AnimationSubsystem::OnAdvance() {
    const FrameClock& clock = engine().clock();
    bool dead = false;
    // Advancing runs no game code, so the list cannot change during the pass.
    for (const Ref<Animator>& ref : _animators) {
        Animator* animator = ref.Get();
        if (animator == nullptr) {
            dead = true;
            continue;
        }
        if (!animator->isActiveAndEnabled()) continue;
        animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime
                                                                                   : clock.deltaTime);
    }
    // Erasing waits until the loop is over, because removing entries inside it would invalidate
    // its iterators.
    if (dead) std::erase_if(_animators, [](const Ref<Animator>& ref) { return !ref; });
}

}  // namespace engine
