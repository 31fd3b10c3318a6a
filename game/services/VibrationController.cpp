/*
 * Counts and logs each pulse of positive length; zero and negative lengths return before either
 * happens.
 */
#include "game/services/VibrationController.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace game {

void VibrationController::VibrateDevice(int milliseconds) {
    if (milliseconds <= 0) return;
    ++_pulses;
    engine::Log::Info(engine::Format("VibrationController (stand-in): vibrate {0} ms", milliseconds));
}

}  // namespace game
