/*
 * Appends formatted log records to a size-bounded file and keeps one older copy beside it. The
 * constructor rotates a file that is already full, opens it, and only then registers the sink
 * whose callback feeds Write. _bytes mirrors the file's size after each open, so Write can judge
 * the limit without asking the file system.
 */
#include "app/desktop/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace desktop {

LogFile::LogFile(LogFileSettings settings) : _settings(std::move(settings)) {
    _path = _settings.folder / _settings.name;
    if (_settings.maxBytes == 0) _settings.maxBytes = 1;
    std::error_code error;
    std::filesystem::create_directories(_settings.folder, error);
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    // A file that does not exist yet also sets error, so a first run skips the rotation.
    if (!error && size >= _settings.maxBytes) Rotate();
    if (!Open()) {
        std::fprintf(stderr, "sniper: cannot write the log file '%s'; logging to standard error only\n",
                     _path.string().c_str());
        return;
    }
    _sink = engine::Log::AddSink([this](const engine::LogRecord& record) { Write(record); });
}

LogFile::~LogFile() {
    // The sink goes first, so no record can arrive for a closed file; 0 means none was registered.
    if (_sink != 0) engine::Log::RemoveSink(_sink);
    if (_file != nullptr) std::fclose(_file);
}

bool LogFile::Open() {
    _file = std::fopen(_path.string().c_str(), "ab");
    if (_file == nullptr) return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    _bytes = error ? 0 : size;
    return true;
}

void LogFile::Rotate() {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    std::filesystem::path old = _path;
    old += ".1";
    std::error_code error;
    std::filesystem::rename(_path, old, error);  // replaces the older one
}

void LogFile::Write(const engine::LogRecord& record) {
    if (_file == nullptr || record.level < _settings.level) return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line =
        std::string(stamp) + " [" + std::string(engine::LogLevelName(record.level)) + "] " + record.text + "\n";
    // With a limit of 100 and 90 bytes written, a 20-byte line rotates first. A line longer than
    // the whole limit still goes into an empty file.
    if (_bytes + line.size() > _settings.maxBytes && _bytes > 0) {
        Rotate();
        if (!Open()) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), _file) == line.size()) _bytes += line.size();
    std::fflush(_file);  // a crash keeps what was said before it
}

}  // namespace desktop
