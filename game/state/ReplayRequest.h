#pragma once
// ReplayRequest: how the game asks the program around it to show the replay of the level just played (the
// result screens' "watch replay"). The program (the runner, which records the replays) looks at it after
// every frame; without one that does, a request changes nothing. Owned by the Engine.

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"

namespace game {

class ReplayRequest final : public engine::EngineSubsystem {
public:
    // Asks for the replay of the level just played (added to the current Engine when missing).
    static void Request() { engine::Engine::Current().GetOrAddSubsystem<ReplayRequest>()._requested = true; }
    // Whether a request is waiting; taking it clears it.
    bool Take() {
        const bool requested = _requested;
        _requested = false;
        return requested;
    }

private:
    bool _requested = false;
};

}  // namespace game
