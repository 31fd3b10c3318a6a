#pragma once
// Appends JSON values, one per line, to a file (created with its folder on first write). Safe from any
// thread. Text that is not valid UTF-8 is replaced rather than refused, and NaN and infinities are written
// as null, so every line parses. A file that cannot be written is logged once and skipped.

#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonLinesFile {
public:
    // An empty path writes nothing.
    explicit JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {}

    const std::filesystem::path& path() const { return _file; }
    void Append(const nlohmann::json& value);
    // Members in the order they were added.
    void Append(const nlohmann::ordered_json& value);

private:
    void Write(const std::string& line);

    std::filesystem::path _file;
    std::mutex _mutex;
    bool _failed = false;
};

}  // namespace engine
