#pragma once
// Process-wide logging. Every diagnostic of the engine and the game goes through here with one of three
// levels; sinks receive each record in order. The default sink writes to standard error; tests attach a
// LogCapture to read what was said, and the headless runner attaches one that writes trace lines.
// Safe to call from any thread (outside-service stand-ins log from their workers).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning", "error": the words used in traces and on standard error.
std::string_view LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
};

using LogSinkId = std::uint64_t;

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Adds a sink called for every record from now on; returns the id to remove it with.
LogSinkId AddSink(std::function<void(const LogRecord&)> sink);
void RemoveSink(LogSinkId id);

// The standard-error sink: on by default; tests and the runner's quiet mode turn it off.
void SetStderrEnabled(bool enabled);
// Lowest level written to standard error (default Info).
void SetStderrLevel(LogLevel level);
}  // namespace Log

// Records every log line written while it lives. For tests and for the runner's trace.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    // Number of lines at this level (any level when not given).
    std::size_t Count(LogLevel level) const;
    std::size_t Count() const;
    // True when some line at any level contains the fragment.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    struct State;
    std::unique_ptr<State> _state;
    LogSinkId _sink;
};

}  // namespace engine
