// sniper-soundgen: makes the game's sound clips at build time. Everything is synthesised here except the
// spoken lines, which the system's speech synthesiser says (with a synthesised stand-in when it is
// missing). Nothing is downloaded; the same build gives the same bytes.
//
//   sniper-soundgen --out DIR [--speech-program PROGRAM] [--no-speech] [--quiet]
//
// Exit status: 0 done, 1 the clips could not be written, 2 bad arguments.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/soundgen/Generator.h"

namespace {

constexpr const char* kUsage =
    "usage: sniper-soundgen --out DIR [--speech-program PROGRAM] [--no-speech] [--quiet]\n"
    "  --out DIR                 folder for the WAV files and sounds.json (created when missing)\n"
    "  --speech-program PROGRAM  speech synthesiser for the voice lines (default espeak-ng)\n"
    "  --no-speech               use synthesised stand-ins for the voice lines\n"
    "  --quiet                   print nothing but problems\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "sniper-soundgen: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    soundgen::GenerateDef def;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--out") {
            if (!value(text)) return Usage("--out needs a folder");
            def.outDir = text;
        } else if (arg == "--speech-program") {
            if (!value(def.speechProgram)) return Usage("--speech-program needs a program");
        } else if (arg == "--no-speech") {
            def.speech = false;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Usage("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (def.outDir.empty()) return Usage("--out is required");

    const auto started = std::chrono::steady_clock::now();
    const soundgen::GenerateReport report = soundgen::Generate(def);
    for (const std::string& note : report.notes) std::fprintf(stderr, "sniper-soundgen: %s\n", note.c_str());
    if (!report.ok) {
        std::fprintf(stderr, "sniper-soundgen: %s\n", report.error.c_str());
        return 1;
    }
    if (!quiet) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("sniper-soundgen: %d clips, %.1f s of sound (%d spoken, %d stand-ins) in %.2f s -> %s\n",
                    report.clips, report.audioSeconds, report.spoken, report.standIns, seconds,
                    def.outDir.string().c_str());
    }
    return 0;
}
