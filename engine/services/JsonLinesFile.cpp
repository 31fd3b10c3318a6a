/*
 * Each value becomes one compact line, appended under a lock to a file reopened per write, until
 * the first failure stops further writing.
 */
#include "engine/services/JsonLinesFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

void JsonLinesFile::Append(const nlohmann::json& value) {
    if (_file.empty()) return;
    // Indent -1 keeps the value on one line, as newlines inside strings are escaped.
    Write(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void JsonLinesFile::Append(const nlohmann::ordered_json& value) {
    if (_file.empty()) return;
    Write(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void JsonLinesFile::Write(const std::string& line) {
    std::lock_guard lock(_mutex);
    if (_failed) return;
    // Ignored because a missing folder makes the open below fail, which is reported there.
    std::error_code ignored;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
    std::ofstream out(_file, std::ios::binary | std::ios::app);
    out << line;
    if (!out) {
        _failed = true;
        Log::Error("cannot write '" + _file.string() + "'; its events are not kept");
    }
}

}  // namespace engine
