#pragma once
// The run's trace: one JSON object per event, each stamped with the frame, game time ("t") and real time
// ("rt"). Events are kept in memory so script steps can wait for or expect them, and written as JSON
// lines to a file or standard output when one is named.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

    // Adds an event of this type with these fields, stamped with the clock.
    void Add(const std::string& type, nlohmann::json fields, const TraceClock& clock);

    // True when some event recorded so far has every field of the pattern (objects match recursively).
    bool AnyMatches(const nlohmann::json& pattern) const;
    // True when an event recorded at or after index `from` matches.
    bool AnyMatchesFrom(const nlohmann::json& pattern, std::size_t from) const;

    const std::vector<nlohmann::json>& Events() const { return _events; }

    static bool Matches(const nlohmann::json& event, const nlohmann::json& pattern);

private:
    std::vector<nlohmann::json> _events;
    std::FILE* _out = nullptr;
    bool _ownsOut = false;
};

}  // namespace runner
