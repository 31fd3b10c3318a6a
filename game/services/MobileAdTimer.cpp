/*
 * Counts each start of the timer and logs it.
 */
#include "game/services/MobileAdTimer.h"

#include "engine/log/Log.h"

namespace game {

void MobileAdTimer::StartTimer() {
    ++_starts;
    engine::Log::Info("MobileAdTimer (stand-in): timer started");
}

}  // namespace game
