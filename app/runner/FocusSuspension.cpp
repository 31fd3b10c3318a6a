/*
 * Turns the app's focus and minimised state into a time hold, device notifications and a silent
 * listener; the notifications go out only on a change, the listener is set on each call.
 */
#include "app/runner/FocusSuspension.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"

namespace runner {

void FocusSuspension::Update(engine::Engine& engine, bool focused, bool minimized) {
    engine.MakeCurrent();
    if (!focused && !_hold.held()) {
        _hold = engine::Time::owners().Hold("app: focus lost");
    } else if (focused && _hold.held()) {
        _hold = engine::SuspensionHold{};
    }
    auto* device = engine.GetSubsystem<engine::DeviceServices>();
    // Both compare with the state of the previous call, so they must be worked out before the two
    // members are overwritten below.
    const bool focusChanged = focused != _focused;
    const bool pauseChanged = minimized != _minimized;
    _focused = focused;
    _minimized = minimized;
    if (device && focusChanged && !focused) device->NotifyFocusChanged(false);
    if (device && pauseChanged) device->NotifyPauseChanged(minimized);
    if (device && focusChanged && focused) device->NotifyFocusChanged(true);
    if (auto* audio = engine.GetSubsystem<engine::AudioSystem>()) audio->SetListenerPaused(!focused || minimized);
}

}  // namespace runner
