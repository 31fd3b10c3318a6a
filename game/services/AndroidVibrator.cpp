#include "game/services/AndroidVibrator.h"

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

bool AndroidVibrator::VibrateOneShot(int milliseconds) {
    if (sdkLevel < kEffectsSdkLevel) return false;
    Vibrate(milliseconds);
    return true;
}

bool AndroidVibrator::VibrateWaveform(std::span<const int> pattern, int repeat) {
    if (sdkLevel < kEffectsSdkLevel) return false;
    Vibrate(pattern, repeat);
    return true;
}

void AndroidVibrator::Vibrate(int milliseconds) {
    if (engine::DeviceServices* device = Device()) device->Vibrate(milliseconds);
}

void AndroidVibrator::Vibrate(std::span<const int> pattern, int repeat) {
    if (engine::DeviceServices* device = Device()) device->VibratePattern(pattern, repeat);
}

void AndroidVibrator::Cancel() {
    if (engine::DeviceServices* device = Device()) device->CancelVibration();
}

}  // namespace game
