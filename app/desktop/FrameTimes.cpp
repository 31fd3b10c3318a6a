/*
 * Collects frame durations in seconds and reduces them to quantiles, and reads process age and
 * peak memory from Linux. Samples stay in arrival order, since Quantile sorts a copy on every
 * call, so Summary sorts twice. The two free functions share no state with the class.
 */
#include "app/desktop/FrameTimes.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log/Format.h"

namespace desktop {

void FrameTimes::Add(double seconds) {
    // NaN must stay out because it has no order, and std::sort would then lose its precondition.
    if (std::isfinite(seconds) && seconds >= 0.0) _frames.push_back(seconds);
}

double FrameTimes::Quantile(double q) const {
    if (_frames.empty()) return 0.0;
    std::vector<double> sorted = _frames;
    std::sort(sorted.begin(), sorted.end());
    // Interpolates between the two nearest samples. With 4 frames and q = 0.95, position is 2.85,
    // so the result lies 85% of the way from sorted[2] to sorted[3]. At q = 1 both indices are the
    // last one.
    const double position = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

std::string FrameTimes::Summary() const {
    return engine::Format("{0} frames, median {1:0.0} ms, 95th percentile {2:0.0} ms", count(), Median() * 1000.0,
                          Quantile(0.95) * 1000.0);
}

std::optional<double> SecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 22 of the whole line is the start time; the state is field 3, the first after the name.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    // The loop above has consumed fields 3 to 21, so the next number is field 22.
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The kernel counts the start time in ticks since boot, so the clock must also count from
    // boot. At 100 ticks per second, 499000 ticks and an uptime of 5000 s give 10 s.
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return std::max(0.0, uptime - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond));
}

double PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

}  // namespace desktop
