#pragma once
// FrameTimes: the desktop program's own measurements: the wall time of every frame (from one frame's
// start to the next), the moment the first frame was presented counted from the process's start, and the
// peak resident memory. Summarised in one log line when the run ends, so a run under a virtual display
// reports its figures. Plain data; the clock is passed in, so tests can feed made-up times.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class FrameTimes {
public:
    // One frame took `seconds` (>= 0; other values are ignored).
    void Add(double seconds);
    std::size_t count() const { return _frames.size(); }
    // Median frame time in seconds (0 without frames); quantile q in 0..1 likewise.
    double Median() const { return Quantile(0.5); }
    double Quantile(double q) const;

    // "600 frames, median 7.9 ms, 95th percentile 9.1 ms".
    std::string Summary() const;

private:
    std::vector<double> _frames;
};

// Seconds since the process started (from /proc/self/stat, to 10 ms), or none where the system does not say.
std::optional<double> SecondsSinceProcessStart();
// Peak resident memory of the process in MB.
double PeakMemoryMegabytes();

}  // namespace desktop
