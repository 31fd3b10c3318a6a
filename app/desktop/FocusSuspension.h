#pragma once
// What the desktop does when the window loses the keyboard or is put away. Another window in front (focus
// lost): game time stops through a suspension hold, so enemies wait for the player, while the window goes on
// drawing at a low rate, so whatever the game opens for it (the pause panel) is on screen when the player comes
// back. Minimised or hidden (paused): the game does not step at all. Either way the listener is silent. The
// device services hear both, as a phone's focus and pause.

#include "engine/core/TimeScaleOwners.h"

namespace engine {
class Engine;
}

namespace desktop {

class FocusSuspension {
public:
    // The window's state as it is now; call after every change (repeats change nothing).
    void Update(engine::Engine& engine, bool focused, bool minimized);

    bool holding() const { return _hold.held(); }

private:
    engine::SuspensionHold _hold;
    bool _focused = true;
    bool _minimized = false;
};

}  // namespace desktop
