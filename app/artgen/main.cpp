// sniper-artgen: makes the game's textures and meshes at build time. Everything is made here from noise,
// patterns and shape recipes; nothing is downloaded, and the same seed gives the same bytes.
//
//   sniper-artgen --out DIR [--seed N] [--threads N] [--quiet]
//
// Exit status: 0 done, 1 the art could not be made or written, 2 bad arguments.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/artgen/Generator.h"

namespace {

// Arguments are read left to right into one GenerateDef, and the first bad one ends the run
// through Usage before anything is generated. Only a complete set reaches Generate, whose report
// decides between exit status 1 and the summary line. This text is kept by hand, so its ranges and
// defaults must change together with the checks in main.
constexpr const char* kUsage =
    "usage: sniper-artgen --out DIR [--seed N] [--threads N] [--quiet]\n"
    "  --out DIR     folder for textures/, meshes/ and art.json (created when missing)\n"
    "  --seed N      the seed every recipe draws from (default 1)\n"
    "  --threads N   at most this many threads, 1 to 4 (default 4)\n"
    "  --quiet       print nothing but problems\n";

// Returns the exit status for bad arguments, so main can print the problem and leave in one
// statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "sniper-artgen: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

template <typename T>
bool Parse(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12x" parses as 12 without an error, but end stops at the x, so it is
    // refused. A number too big for T fails through error.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    artgen::GenerateDef def;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
        if (arg == "--out") {
            if (!hasValue) return Usage("--out needs a folder");
            def.outDir = argv[++i];
        } else if (arg == "--seed") {
            // hasValue is tested first, so ++i never steps past the last argument.
            if (!hasValue || !Parse(argv[++i], def.seed)) return Usage("--seed needs a whole number");
        } else if (arg == "--threads") {
            if (!hasValue || !Parse(argv[++i], def.threads) || def.threads < 1 || def.threads > 4)
                return Usage("--threads needs a number from 1 to 4");
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Usage("unknown argument '" + std::string(arg) + "'");
        }
    }
    // Checked after the loop because options may come in any order.
    if (def.outDir.empty()) return Usage("--out is required");

    const auto started = std::chrono::steady_clock::now();
    const artgen::GenerateReport report = artgen::Generate(def);
    // Failures are printed even with --quiet.
    if (!report.ok) {
        std::fprintf(stderr, "sniper-artgen: %s\n", report.error.c_str());
        return 1;
    }
    if (!quiet) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // MB means 1e6 bytes, so 2500000 bytes print as 2.5. The thread figure is the limit passed
        // in.
        std::printf("sniper-artgen: %d textures, %d meshes (%llu triangles), %.1f MB in %.2f s on %u threads -> %s\n",
                    report.textures, report.meshes, static_cast<unsigned long long>(report.triangles),
                    static_cast<double>(report.bytes) / 1e6, seconds, def.threads, def.outDir.string().c_str());
    }
    return 0;
}
