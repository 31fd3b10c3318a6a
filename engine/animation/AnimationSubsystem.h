#pragma once
// The animation subsystem of an Engine: it knows every enabled Animator and advances each one in frame
// step 7 (after the navigation agents), by the frame's game delta or, for animators in UnscaledTime mode,
// by the real delta. Added to the Engine on first use by an Animator; owned by the Engine.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Engine;

class AnimationSubsystem final : public EngineSubsystem {
public:
    // The engine's animation subsystem, added when it has none yet.
    static AnimationSubsystem& Of(Engine& engine);

    // Runs after the navigation agents within step 7.
    int tickOrder() const override { return 100; }
    void OnAdvance() override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    // Enabled animators known to the subsystem.
    std::size_t animatorCount() const { return _animators.size(); }

private:
    std::vector<Ref<Animator>> _animators;  // in the order they were enabled
};

}  // namespace engine
