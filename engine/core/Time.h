#pragma once
// The clocks of one Engine (FrameClock) and the static Time facade that reads the current Engine's.
//
// Game time (time, deltaTime) is real frame time × timeScale; timeScale 0 stops it, and so does any suspension
// hold (TimeScaleOwners.h), which leaves the scale as it is. Real time comes in two
// forms: unscaledTime / unscaledDeltaTime follow the frames (each frame's delta capped at
// maximumDeltaTime, 1/3 s by default), realtimeSinceStartup and the UTC wall clock are not capped (time
// spent suspended counts there). Inside FixedUpdate and the physics step, time and deltaTime read the
// fixed clock (fixedTime, fixedDeltaTime), as game code expects.
//
// Before the first frame every clock reads 0 and frameCount 0; during frame n, frameCount is n and time is
// the sum of the first n game deltas. Without a current Engine the facade reads zeros (and 1 for timeScale).

#include <chrono>
#include <cstdint>

namespace engine {

class TimeScaleOwners;

struct FrameClock {
    double time = 0.0;                  // s, game time at the current frame
    double unscaledTime = 0.0;          // s, sum of capped real deltas
    double realtimeSinceStartup = 0.0;  // s, uncapped
    double realDeltaTime = 0.0;         // s, this frame's uncapped real delta, as the frame was given it
    double fixedTime = 0.0;             // s, game time of the last fixed step
    float deltaTime = 0.0f;             // s, this frame's game delta
    float unscaledDeltaTime = 0.0f;     // s, this frame's capped real delta
    float timeScale = 1.0f;             // >= 0; written only by TimeScaleOwners
    float fixedDeltaTime = 0.02f;       // s, > 0
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;  // frames a second the program paces itself to; -1: as fast as it shows them
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;  // s of game time not yet covered by fixed steps
    // UTC wall clock = utcBase + (realtimeSinceStartup - utcBaseRealtime).
    std::chrono::system_clock::time_point utcBase{};
    double utcBaseRealtime = 0.0;
};

class Time {
public:
    // Game time in seconds (fixedTime inside fixed steps).
    static float time();
    static double timeAsDouble();
    // Game delta of this frame in seconds (fixedDeltaTime inside fixed steps).
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedTime();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    static float fixedDeltaTime();
    // Takes effect from the next fixed step. Values <= 0 (or not finite) are refused with a logged error.
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // A plain write of the scale (0 stops game time): the last writer, like a claim that is never released (see
    // TimeScaleOwners.h). Negative or not finite values are refused with a logged error.
    static void SetTimeScale(float scale);
    // The current Engine's owners of the scale and holds of game time: game flows claim the scale there, the
    // bullet camera runs its slow motion, outside interruptions take suspension holds.
    static TimeScaleOwners& owners();
    // True while a suspension hold stops game time.
    static bool suspended();
    static float maximumDeltaTime();
    // Cap of one frame's real delta in seconds (> 0).
    static void SetMaximumDeltaTime(float seconds);
    // The frame rate the program holds itself to: the desktop program's pacer waits out the rest of each
    // frame's period; the headless program runs unpaced whatever it says. -1 (the default): no limit.
    static int targetFrameRate();
    // 0 or less means no limit (stored as -1).
    static void SetTargetFrameRate(int framesPerSecond);

    // The UTC wall clock (injectable: EngineSettings::utcStart, SetUtcNow).
    static std::chrono::system_clock::time_point utcNow();
    // Moves the wall clock to `now` from this moment on (tests, the runner's clock control).
    static void SetUtcNow(std::chrono::system_clock::time_point now);
};

}  // namespace engine
