/*
 * Records events in memory and, when an output is open, writes them as JSON lines. Add stamps,
 * writes and stores an event, and the AnyMatches calls scan the stored events through the
 * recursive Matches.
 */
#include "app/runner/Trace.h"

namespace runner {

Trace::~Trace() {
    // Standard output is flushed but left open, as this object did not open it.
    if (_out && _ownsOut) std::fclose(_out);
    else if (_out) std::fflush(_out);
}

bool Trace::Open(const std::string& path) {
    if (path.empty()) return true;
    if (path == "-") {
        _out = stdout;
        return true;
    }
    _out = std::fopen(path.c_str(), "w");
    _ownsOut = _out != nullptr;
    return _out != nullptr;
}

void Trace::Add(const std::string& type, nlohmann::json fields, const TraceClock& clock) {
    nlohmann::json event = nlohmann::json::object();
    event["frame"] = clock.frame;
    event["t"] = clock.t;
    event["rt"] = clock.rt;
    event["type"] = type;
    // Copied after the stamps, so a field named "t" or "type" replaces the stamped value.
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    if (_out) {
        // Invalid UTF-8 is replaced rather than making dump throw.
        std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(line.c_str(), _out);
        std::fputc('\n', _out);
        std::fflush(_out);
    }
    _events.push_back(std::move(event));
}

bool Trace::Matches(const nlohmann::json& event, const nlohmann::json& pattern) {
    if (!pattern.is_object()) {
        if (pattern.is_number() && event.is_number()) return pattern.get<double>() == event.get<double>();
        return event == pattern;
    }
    if (!event.is_object()) return false;
    // Extra event fields are ignored, and an empty pattern object matches any object.
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        auto found = event.find(it.key());
        if (found == event.end() || !Matches(*found, it.value())) return false;
    }
    return true;
}

bool Trace::AnyMatches(const nlohmann::json& pattern) const { return AnyMatchesFrom(pattern, 0); }

bool Trace::AnyMatchesFrom(const nlohmann::json& pattern, std::size_t from) const {
    for (std::size_t i = from; i < _events.size(); ++i) {
        if (Matches(_events[i], pattern)) return true;
    }
    return false;
}

}  // namespace runner
