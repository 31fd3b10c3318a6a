/*
 * Reads and adjusts the timing state of whichever Engine is current, so callers need no Engine
 * reference. Reads through Clock() fall back to fixed defaults when there is none; writes go
 * through MutableClock(), which logs the absence and changes nothing. The time scale takes its own
 * path through the Engine's TimeScaleOwners, which settles competing writers before the clock's
 * field changes.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const FrameClock* Clock() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->clock() : nullptr;
}

FrameClock* MutableClock(const char* what) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) {
        Log::Error(std::string("Time: ") + what + " needs a running Engine");
        return nullptr;
    }
    return &engine->clock();
}

}  // namespace

// Kept in double for long sessions: time() narrows it to float, whose steps are already 1/32 s at
// 262144 s (about three days).
double Time::timeAsDouble() {
    const FrameClock* c = Clock();
    if (c == nullptr) return 0.0;
    return c->inFixedStep ? c->fixedTime : c->time;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}

float Time::deltaTime() {
    const FrameClock* c = Clock();
    if (c == nullptr) return 0.0f;
    return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}

float Time::unscaledTime() {
    const FrameClock* c = Clock();
    return c != nullptr ? static_cast<float>(c->unscaledTime) : 0.0f;
}
float Time::unscaledDeltaTime() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->unscaledDeltaTime : 0.0f;
}
double Time::realtimeSinceStartupAsDouble() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->realtimeSinceStartup : 0.0;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
float Time::fixedTime() {
    const FrameClock* c = Clock();
    return c != nullptr ? static_cast<float>(c->fixedTime) : 0.0f;
}
std::int64_t Time::frameCount() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->frameCount : 0;
}
bool Time::inFixedTimeStep() {
    const FrameClock* c = Clock();
    return c != nullptr && c->inFixedStep;
}

// Without an Engine this gives the 0.02 a fresh FrameClock holds rather than 0, so code dividing
// by the step gets a usable number.
float Time::fixedDeltaTime() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) {
    // isfinite is needed as its own test: NaN <= 0 is false, so a NaN would otherwise pass.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Time: fixedDeltaTime must be above 0, got " + std::to_string(seconds));
        return;
    }
    if (FrameClock* c = MutableClock("SetFixedDeltaTime")) c->fixedDeltaTime = seconds;
}

float Time::timeScale() {
    Engine* engine = Engine::TryCurrent();
    // scale() first drops owners whose object is gone, so a read can itself change the scale.
    return engine != nullptr ? engine->timeScaleOwners().scale() : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time: timeScale must be 0 or above, got " + std::to_string(scale));
        return;
    }
    // MutableClock() serves here only to log a missing Engine. The value goes through SetPlain(),
    // since a direct write to the clock would be lost at the next Apply().
    if (MutableClock("SetTimeScale") != nullptr) Engine::Current().timeScaleOwners().SetPlain(scale);
}
TimeScaleOwners& Time::owners() {
    return Engine::Current().timeScaleOwners();
}
bool Time::suspended() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->timeScaleOwners().suspended();
}

float Time::maximumDeltaTime() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->maximumDeltaTime : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("Time: maximumDeltaTime must be above 0, got " + std::to_string(seconds));
        return;
    }
    if (FrameClock* c = MutableClock("SetMaximumDeltaTime")) c->maximumDeltaTime = seconds;
}

int Time::targetFrameRate() {
    const FrameClock* c = Clock();
    return c != nullptr ? c->targetFrameRate : -1;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    if (FrameClock* c = MutableClock("SetTargetFrameRate"))
        c->targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

std::chrono::system_clock::time_point Time::utcNow() {
    const FrameClock* c = Clock();
    if (c == nullptr) return {};
    // Example: with the base set when realtimeSinceStartup was 100 and now 130, the result is
    // utcBase plus 30 s.
    const double elapsed = c->realtimeSinceStartup - c->utcBaseRealtime;
    return c->utcBase +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
}

void Time::SetUtcNow(std::chrono::system_clock::time_point now) {
    if (FrameClock* c = MutableClock("SetUtcNow")) {
        // Both must change together; with the old utcBaseRealtime, the time elapsed since the
        // earlier base would be added to `now`.
        c->utcBase = now;
        c->utcBaseRealtime = c->realtimeSinceStartup;
    }
}

}  // namespace engine
