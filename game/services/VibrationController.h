#pragma once
// VibrationController: short pulses of the phone's vibrator (a hit on an enemy). On Android (when given an
// `android` vibrator) it asks for a one-shot effect from SDK level 25 up and falls back to the plain call when
// that request fails or at lower levels; elsewhere it uses the engine's generic device vibration. Bad requests
// (no time, an empty pattern, a repeat index outside the pattern) are ignored, never passed to the device.

#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "game/services/AndroidVibrator.h"

namespace game {

class VibrationController final : public engine::Behaviour {
public:
    VibrationController() : Behaviour(engine::FrameHooks::None) {}

    // The platform's vibrator service on Android; none: not Android.
    std::shared_ptr<AndroidVibrator> android;
    bool isAndroid = false;
    bool isApiLevel26OrAbove = false;  // as the game reads it: true above level 24

    // One pulse of `milliseconds` (<= 0: nothing).
    void VibrateDevice(int milliseconds);
    // Off/on durations in ms; `repeat` -1 (once) or an index into the pattern. Android with a vibrator only.
    void VibratePattern(std::span<const int> pattern, int repeat);
    void CancelVibration();

    // Pulses requested and passed on (for tests and the trace).
    int pulseCount() const { return _pulses; }

protected:
    void Start() override;

private:
    AndroidVibrator* Vibrator() const;

    int _pulses = 0;
};

}  // namespace game
