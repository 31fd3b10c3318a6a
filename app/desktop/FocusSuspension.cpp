/*
 * Turns the window's focus and minimised state into a hold on game time, notices to the device
 * services and a silenced listener.
 */
#include "app/desktop/FocusSuspension.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"

namespace desktop {

void FocusSuspension::Update(engine::Engine& engine, bool focused, bool minimized) {
    engine.MakeCurrent();
    if (!focused && !_hold.held()) {
        _hold = engine::Time::owners().Hold("desktop: window lost focus");
    } else if (focused && _hold.held()) {
        // Replacing the hold with an empty one gives it up.
        _hold = engine::SuspensionHold{};
    }
    auto* device = engine.GetSubsystem<engine::DeviceServices>();
    // Compared with the previous call's values, so both fields are updated only after these tests.
    if (focused != _focused && device) device->NotifyFocusChanged(focused);
    if (minimized != _minimized && device) device->NotifyPauseChanged(minimized);
    _focused = focused;
    _minimized = minimized;
    if (auto* audio = engine.GetSubsystem<engine::AudioSystem>()) audio->SetListenerPaused(!focused || minimized);
}

}  // namespace desktop
