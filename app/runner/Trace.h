#pragma once
// The run's trace: one JSON object per event, each stamped with the frame, game time ("t") and real time
// ("rt"), written as a JSON line to a file or standard output when one is named. Nothing is kept: a run of
// thousands of levels costs no more memory than a run of one. Whoever needs to look at the events (the
// script's waits and expectations) listens as they pass.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace runner {

struct TraceClock {
    std::int64_t frame = 0;
    double t = 0;   // game time
    double rt = 0;  // real time of the run's clock
};

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens the output: a path, "-" for standard output, or empty for none. False when it cannot be opened.
    bool Open(const std::string& path);

    // Called with every event as it is added, stamped.
    void SetListener(std::function<void(const nlohmann::json&)> listener) { _listener = std::move(listener); }

    // Adds an event of this type with these fields, stamped with the clock.
    void Add(const std::string& type, nlohmann::json fields, const TraceClock& clock);

    // True when the event has every field of the pattern (objects match recursively, numbers by value). A
    // pattern {"startsWith": "text"} matches a string that begins with the text.
    static bool Matches(const nlohmann::json& event, const nlohmann::json& pattern);

private:
    std::FILE* _out = nullptr;
    bool _ownsOut = false;
    std::function<void(const nlohmann::json&)> _listener;
};

}  // namespace runner
