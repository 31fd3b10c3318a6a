#pragma once
// VibrationController (stand-in): asks the phone for a vibration pulse. Until the settings and device
// services exist it only logs and counts the pulses. Replaced, not extended, by the settings subsystem's
// controller.

#include "engine/core/Behaviour.h"

namespace game {

class VibrationController final : public engine::Behaviour {
public:
    VibrationController() : Behaviour(engine::FrameHooks::None) {}

    // One pulse of `milliseconds` (> 0; others are ignored).
    void VibrateDevice(int milliseconds);

    int pulseCount() const { return _pulses; }

private:
    int _pulses = 0;
};

}  // namespace game
