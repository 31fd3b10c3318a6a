#pragma once
// Where the game finds the generated sound clips at run time (the folder holding sounds.json). Header-only
// so a program picks it up by linking the `sniper_sound_paths` interface library, which also compiles in
// the build's own sound folder as SNIPER_SOUND_DIR.
//
// The folders are tried in this order, and the first one holding sounds.json wins:
//   1. $SNIPER_SOUNDS, when set and not empty (tests, packaged runs);
//   2. <folder of the executable>/../sounds: a build tree keeps bin/ and sounds/ side by side, and so does
//      an installed copy that keeps that layout, which makes the pair relocatable;
//   3. SNIPER_SOUND_DIR, the build folder this program was compiled in (when defined).
// Nothing here throws or logs: an empty result means "no sounds", which the caller reports once.

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace soundgen {

// The folder of the running program (Linux: /proc/self/exe); empty when it cannot be read.
inline std::filesystem::path ExecutableFolder() {
    std::error_code code;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path() : exe.parent_path();
}

// Every folder that is tried, in order (whether or not it exists); `executableFolder` may be empty.
inline std::vector<std::filesystem::path> SoundFolderCandidates(const std::filesystem::path& executableFolder) {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("SNIPER_SOUNDS"); env != nullptr && *env != '\0') candidates.emplace_back(env);
    if (!executableFolder.empty()) candidates.push_back((executableFolder / ".." / "sounds").lexically_normal());
#ifdef SNIPER_SOUND_DIR
    candidates.emplace_back(SNIPER_SOUND_DIR);
#endif
    return candidates;
}

// The first candidate that holds sounds.json, or an empty path when none does.
inline std::filesystem::path FindSoundFolder(const std::filesystem::path& executableFolder = ExecutableFolder()) {
    for (const std::filesystem::path& folder : SoundFolderCandidates(executableFolder)) {
        std::error_code code;
        if (std::filesystem::is_regular_file(folder / "sounds.json", code)) return folder;
    }
    return {};
}

}  // namespace soundgen
