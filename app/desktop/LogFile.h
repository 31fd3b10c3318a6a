#pragma once
// LogFile: the desktop program's log in the data folder (sniper.log), so a player can send what happened
// without a terminal. Every line the program logs at or above the chosen level is appended with its UTC time;
// the file is bounded: past maxBytes it becomes sniper.log.1 (replacing the older one) and a new one starts,
// at start-up as well as while running. A file that cannot be written is reported once on standard error
// and the program goes on without it.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/log/Log.h"

namespace desktop {

struct LogFileSettings {
    std::filesystem::path folder;  // created when missing
    std::string_view name = "sniper.log";
    std::uintmax_t maxBytes = 1024 * 1024;  // > 0; at most about twice this on disk with the rotated file
    engine::LogLevel level = engine::LogLevel::Info;
};

class LogFile {
public:
    // Opens the file and starts receiving log lines; a file that cannot be opened leaves an inactive object.
    explicit LogFile(LogFileSettings settings);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool active() const { return _file != nullptr; }
    std::filesystem::path path() const { return _path; }

private:
    void Write(const engine::LogRecord& record);  // called under the log's lock
    bool Open();
    void Rotate();

    LogFileSettings _settings;
    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    std::uintmax_t _bytes = 0;
    engine::LogSinkId _sink = 0;
};

}  // namespace desktop
