#pragma once
// Where the programs find the generated art at run time (the folder holding art.json). Header-only; the
// `sniper_art_paths` interface library compiles in this build's own folder as SNIPER_ART_DIR.
//
// Tried in this order, the first holding art.json wins: $SNIPER_ART when set and not empty;
// <folder of the executable>/../art (a build tree keeps bin/ and art/ side by side); SNIPER_ART_DIR.
// Nothing here throws or logs: an empty result means "no art", which the caller reports once.

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace art {

inline std::vector<std::filesystem::path> ArtFolderCandidates(const std::filesystem::path& executableFolder) {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("SNIPER_ART"); env != nullptr && *env != '\0') candidates.emplace_back(env);
    if (!executableFolder.empty()) candidates.push_back((executableFolder / ".." / "art").lexically_normal());
#ifdef SNIPER_ART_DIR
    candidates.emplace_back(SNIPER_ART_DIR);
#endif
    return candidates;
}

// The first candidate holding art.json, or an empty path. `executableFolder` may be empty.
inline std::filesystem::path FindArtFolder(const std::filesystem::path& executableFolder) {
    for (const std::filesystem::path& folder : ArtFolderCandidates(executableFolder)) {
        std::error_code code;
        if (std::filesystem::is_regular_file(folder / "art.json", code)) return folder;
    }
    return {};
}

}  // namespace art
