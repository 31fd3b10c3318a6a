#pragma once
// Makes the whole clip set into one folder: every clip of the catalogue as a mono 16-bit WAV file, plus
// sounds.json, the manifest the game reads (clip name -> file, duration, loop flag, suggested volume; and
// the clips for each sound event, surface, music slot and button). The manifest is written last, so its
// presence means the set is complete. Same inputs, same bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct GenerateDef {
    std::filesystem::path outDir;             // created when missing
    std::string speechProgram = "espeak-ng";  // looked up on PATH unless it holds a '/'
    bool speech = true;                       // false: synthesised stand-ins, the program is not run
    double speechTimeoutSeconds = 30.0;       // for all spoken lines together
};

struct GenerateReport {
    bool ok = false;
    std::string error;               // why it failed, when !ok
    std::vector<std::string> notes;  // things worth telling the build log (missing synthesiser...)
    int clips = 0;
    double audioSeconds = 0.0;  // total length of the clips
    int spoken = 0;             // clips voiced by the synthesiser
    int standIns = 0;           // spoken clips that fell back to the stand-in
};

GenerateReport Generate(const GenerateDef& def);

// The manifest's file name inside the output folder.
inline constexpr const char* kManifestName = "sounds.json";

}  // namespace soundgen
