/*
 * Fans each log record out to standard error and to registered callbacks, using one process-wide
 * registry behind a mutex. Write runs the callbacks on the calling thread, in the order they were
 * added. LogCapture builds on this: its constructor registers a callback that appends to its own
 * State, its queries read that State under a second mutex, and its destructor unregisters. During
 * a write the registry mutex is taken first, then the capture's.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<LogSinkId, std::function<void(const LogRecord&)>>> sinks;
    // Ids count up from 1 and are not handed out again after removal, so a stale id cannot remove
    // a newer sink.
    LogSinkId nextId = 1;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
};

Sinks& GetSinks() {
    // Built on first call, with thread-safe initialisation, so logging works even from another
    // file's static initialisers.
    static Sinks sinks;
    return sinks;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
    Sinks& sinks = GetSinks();
    LogRecord record{level, std::string(text)};
    // Sinks are called under the lock so that records from several threads never interleave; a sink
    // must not log itself.
    std::lock_guard lock(sinks.mutex);
    // Relies on the enumerators' ascending order: with stderrLevel Warning (1), Info (0) is
    // skipped here but still reaches the sinks below.
    if (sinks.stderrEnabled && level >= sinks.stderrLevel) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                     static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : sinks.sinks) sink(record);
}

LogSinkId AddSink(std::function<void(const LogRecord&)> sink) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    LogSinkId id = sinks.nextId++;
    sinks.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(LogSinkId id) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    // An unknown id erases nothing. Since Write holds the same mutex, the sink is no longer
    // running once this returns.
    std::erase_if(sinks.sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetStderrEnabled(bool enabled) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.stderrEnabled = enabled;
}

void SetStderrLevel(LogLevel level) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.stderrLevel = level;
}

}  // namespace Log

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

LogCapture::LogCapture() : _state(std::make_unique<State>()) {
    State* state = _state.get();
    _sink = Log::AddSink([state](const LogRecord& record) {
        std::lock_guard lock(state->mutex);
        state->records.push_back(record);
    });
}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so no callback can touch _state after it is freed.
    Log::RemoveSink(_sink);
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(_state->mutex);
    return _state->records;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_state->mutex);
    return static_cast<std::size_t>(std::count_if(_state->records.begin(), _state->records.end(),
                                                  [level](const LogRecord& r) { return r.level == level; }));
}

std::size_t LogCapture::Count() const {
    std::lock_guard lock(_state->mutex);
    return _state->records.size();
}

// An empty fragment matches any record, but the result is still false when nothing was captured.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_state->mutex);
    return std::any_of(_state->records.begin(), _state->records.end(),
                       [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_state->mutex);
    return std::any_of(_state->records.begin(), _state->records.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    // The sink stays registered, so later records are still captured.
    std::lock_guard lock(_state->mutex);
    _state->records.clear();
}

}  // namespace engine
