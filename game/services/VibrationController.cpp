/*
 * Routes a pulse to the Android vibrator if there is one, otherwise to the engine's device
 * services; patterns and cancelling have no such second route. `android` has to be assigned before
 * Start(), which sets the flags that Vibrator() depends on.
 */
#include "game/services/VibrationController.h"

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"

namespace game {

namespace {
// Quietly none in an Engine without device services (tests of other parts): a pulse is not worth an error.
engine::DeviceServices* Device() {
    engine::Engine* current = engine::Engine::TryCurrent();
    return current != nullptr ? current->GetSubsystem<engine::DeviceServices>() : nullptr;
}
}  // namespace

void VibrationController::Start() {
    if (!android) return;
    isAndroid = true;
    isApiLevel26OrAbove = android->sdkLevel > 24;
}

AndroidVibrator* VibrationController::Vibrator() const {
    return isAndroid && android && android->hasVibrator ? android.get() : nullptr;
}

void VibrationController::VibrateDevice(int milliseconds) {
    if (milliseconds <= 0) return;
    // Counted before a route is chosen, so a pulse that finds no device is included.
    ++_pulses;
    if (AndroidVibrator* vibrator = Vibrator()) {
        if (!isApiLevel26OrAbove || !vibrator->VibrateOneShot(milliseconds)) vibrator->Vibrate(milliseconds);
        return;
    }
    if (engine::DeviceServices* device = Device()) device->Vibrate(milliseconds);
}

void VibrationController::VibratePattern(std::span<const int> pattern, int repeat) {
    AndroidVibrator* vibrator = Vibrator();
    if (vibrator == nullptr) return;
    // The cast keeps the comparison signed: against an unsigned size, -1 would become a huge
    // number and be refused. A pattern of 4 steps accepts -1 to 3.
    if (pattern.empty() || repeat < -1 || repeat >= static_cast<int>(pattern.size())) return;
    for (int step : pattern) {
        if (step < 0) return;
    }
    if (!isApiLevel26OrAbove || !vibrator->VibrateWaveform(pattern, repeat)) vibrator->Vibrate(pattern, repeat);
}

void VibrationController::CancelVibration() {
    if (AndroidVibrator* vibrator = Vibrator()) vibrator->Cancel();
}

}  // namespace game
