#pragma once
// What the game does when the app loses the keyboard or is put away, on the desktop and on a phone alike.
// Another window in front (focus lost): game time stops through a suspension hold, so enemies wait for the
// player, while the window goes on drawing at a low rate, so whatever the game opens for it (the pause panel)
// is on screen when the player comes back. Minimised, hidden or sent to the background (paused): the game
// does not step at all. Either way the listener is silent. The device services hear both, as a phone's focus
// and pause, in the order a phone reports them: focus goes before pause on the way out, and pause ends before
// focus returns on the way back (the ads layer's app-state change follows the pause).
//
// The desktop window calls it from its window and app events; the runner's "background" script action calls
// it for the time it keeps the app away.

#include "engine/core/TimeScaleOwners.h"

namespace engine {
class Engine;
}

namespace runner {

class FocusSuspension {
public:
    // The app's state as it is now; call after every change (repeats change nothing).
    void Update(engine::Engine& engine, bool focused, bool minimized);

    bool holding() const { return _hold.held(); }

private:
    engine::SuspensionHold _hold;
    bool _focused = true;
    bool _minimized = false;
};

}  // namespace runner
