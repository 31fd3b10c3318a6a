/*
 * Merges the clock's stamp and the caller's fields into one object, writes it as a flushed line if
 * an output is open, then hands the same object to the listener. With an empty path Open succeeds
 * and leaves no output, so listeners still get their events. Matches uses no trace state, so a
 * listener can call it on what it receives.
 */
#include "app/runner/Trace.h"

namespace runner {

Trace::~Trace() {
    if (_out && _ownsOut)
        std::fclose(_out);
    else if (_out)
        std::fflush(_out);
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
    // Copied after the stamp, so a field named "frame" or "type" replaces the stamped value.
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    if (_out) {
        // Invalid UTF-8 becomes a replacement character; the default handler would throw.
        std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fputs(line.c_str(), _out);
        std::fputc('\n', _out);
        std::fflush(_out);
    }
    if (_listener) _listener(event);
}

bool Trace::Matches(const nlohmann::json& event, const nlohmann::json& pattern) {
    if (event.is_string() && pattern.is_object() && pattern.size() == 1 && pattern.contains("startsWith")) {
        const nlohmann::json& prefix = pattern["startsWith"];
        return prefix.is_string() &&
               event.get_ref<const std::string&>().starts_with(prefix.get_ref<const std::string&>());
    }
    if (!pattern.is_object()) {
        if (pattern.is_number() && event.is_number()) return pattern.get<double>() == event.get<double>();
        return event == pattern;
    }
    if (!event.is_object()) return false;
    // Extra event fields are ignored, so {} matches any object.
    for (auto it = pattern.begin(); it != pattern.end(); ++it) {
        auto found = event.find(it.key());
        if (found == event.end() || !Matches(*found, it.value())) return false;
    }
    return true;
}

}  // namespace runner
