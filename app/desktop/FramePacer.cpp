#include "app/desktop/FramePacer.h"

#include <algorithm>

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace desktop {

void FramePacer::Configure(double capHz, int refreshHz, bool checkVsync) {
    _capHz = capHz > 0 ? capHz : 0.0;
    _refreshHz = refreshHz > 0 ? refreshHz : 60;
    _checking = checkVsync && _capHz == 0.0;
    _checked = 0;
    _next = {};
}

FramePacer::Clock::time_point FramePacer::NextFrameAt(Clock::time_point now, int targetFrameRate) {
    if (_checking) {
        if (_checked == 0) _checkStart = now;
        if (++_checked > kCheckFrames) {
            _checking = false;
            const double seconds = std::chrono::duration<double>(now - _checkStart).count();
            // Waiting for the display, 60 frames take about a second at 60 Hz; twice the rate means no wait.
            if (seconds > 0 && kCheckFrames / seconds > 2.0 * _refreshHz) {
                _vsyncIneffective = true;
                _capHz = _refreshHz;
                engine::Log::Warning(engine::Format(
                    "window: vsync does not wait ({0:0} frames a second on a {1} Hz display); pacing frames to {1} Hz",
                    kCheckFrames / seconds, _refreshHz));
            }
        }
    }
    double hz = _capHz;
    if (targetFrameRate > 0 && (hz <= 0 || targetFrameRate < hz)) hz = targetFrameRate;
    if (hz <= 0) return now;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
    // A frame that ran late starts the next period from now: no burst of catching up.
    _next = std::max(_next + period, now);
    return _next;
}

}  // namespace desktop
