#pragma once
// FramePacer: keeps the desktop program from drawing faster than the display shows. With working vsync the
// swap already waits and the pacer does nothing. When the driver refused vsync, or accepted it but does not
// wait (virtual displays, some virtual machines: the first second runs far above the display's rate), the
// pacer holds each frame to the display's rate, so the program does not spin a core at 100%. A target frame
// rate below that (the engine's, from the device's quality profile) holds each frame to its own period.

#include <chrono>

namespace desktop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // capHz > 0: pace to it from the start (vsync refused). refreshHz: the display's rate, for the check that
    // vsync really waits (made while capHz is 0 and checkVsync is set).
    void Configure(double capHz, int refreshHz, bool checkVsync);

    // After each presentation: the moment the next frame may start (now when unpaced). targetFrameRate > 0
    // paces to it when it is slower than the display's cap.
    Clock::time_point NextFrameAt(Clock::time_point now, int targetFrameRate = -1);

    double capHz() const { return _capHz; }
    // True once the pacer found that vsync does not wait.
    bool vsyncIneffective() const { return _vsyncIneffective; }

private:
    static constexpr int kCheckFrames = 60;  // presentations measured for the vsync check

    double _capHz = 0.0;
    int _refreshHz = 60;
    bool _checking = false;
    bool _vsyncIneffective = false;
    int _checked = 0;
    Clock::time_point _checkStart{};
    Clock::time_point _next{};
};

}  // namespace desktop
