/*
 * Loads a file whole into memory, and replaces one by filling a sibling with ".part" appended and
 * renaming it over the target.
 */
#include "app/art/ArtFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace art {

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path partial = path;
    partial += ".part";
    std::error_code code;
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out while a failure can still be seen; the destructor closes
        // the stream without reporting one.
        if (file) file.flush();
        if (!file) {
            error = "cannot write " + partial.string();
            std::filesystem::remove(partial, code);
            return false;
        }
    }
    // The block above has closed the stream, which Windows needs before a rename. Source and
    // target share a folder, so only the name changes.
    std::filesystem::rename(partial, path, code);
    if (code) {
        // The message is built first because the remove below overwrites `code`.
        error = "cannot move " + partial.string() + " into place: " + code.message();
        std::filesystem::remove(partial, code);
        return false;
    }
    return true;
}

}  // namespace art
