// The generated clip set: the build's own sounds folder must cover every sound the game names, decode with
// the engine's loader, be audible and unclipped, loop without clicks and keep its mix; the tool must give
// the same bytes on every run, fall back to stand-in voices without the speech synthesiser, and refuse bad
// arguments cleanly. The runtime folder lookup is checked last.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/soundgen/SoundPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "game/ballistics/SurfaceType.h"
#include "game/context/AudioEventType.h"

// POSIX leaves this for the program to declare. Run passes it to posix_spawn so that the tool gets
// the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Largest positive 16-bit sample; the most negative one, -32768, comes out a hair over 1.
constexpr double kFullScale = 32767.0;

// Never throws on bad input: a missing file gives a null value and malformed text a discarded one.
// Neither is an object, which is why tests assert is_object() before looking inside.
json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    if (!file) return json();
    return json::parse(file, nullptr, false);
}

// Binary mode keeps the bytes exact for the comparisons between runs. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Amplitude ratio to decibels: 0.5 gives about -6. Zero has no logarithm, so gains up to 1e-12 are
// held at -240, the value the formula itself reaches there.
double Db(double gain) {
    return gain <= 1e-12 ? -240.0 : 20.0 * std::log10(gain);
}

// RMS of the loudest 50 ms window, relative to full scale: how loud a clip sounds, near enough.
double ShortTermDb(std::span<const std::int16_t> samples, int rate, std::size_t from = 0,
                   std::size_t to = static_cast<std::size_t>(-1)) {
    // The default end is the largest size_t, which this cuts to the clip's length; an end past a
    // short clip is cut the same way.
    to = std::min(to, samples.size());
    // A twentieth of a second: 2205 samples at 44100 Hz. The step below is a tenth of this, so the
    // rate must be at least 200 for the loop to advance.
    const std::size_t window = static_cast<std::size_t>(rate) / 20;
    double best = 0.0;
    for (std::size_t start = from; start < to; start += window / 10) {
        double sum = 0.0;
        for (std::size_t i = start; i < std::min(start + window, to); ++i) sum += double(samples[i]) * samples[i];
        // Divides by the full window even when fewer samples remain, so a sound lasting half a
        // window reads about 3 dB lower than a sustained one.
        best = std::max(best, sum / static_cast<double>(window));
        // This window already reached the end; later starts would only measure shorter pieces of
        // it.
        if (start + window >= to) break;
    }
    return Db(std::sqrt(best) / kFullScale);
}

// The sounds folder this build made (the tests run after the clips are generated).
fs::path BuiltSounds() {
    return fs::path(SNIPER_SOUND_DIR);
}

// Reads the manifest once for the suite and decodes a clip on first use, since several tests go
// over the same files.
class BuiltClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetStderrEnabled(false);
        manifest = ReadJson(BuiltSounds() / "sounds.json");
    }
    static void TearDownTestSuite() { engine::Log::SetStderrEnabled(true); }

    // `name` must be listed in the manifest: an unknown one yields a null where the file name
    // should be, and converting that throws. Whatever the loader returns is cached, so a failed
    // load is not tried again.
    static engine::AudioClipPtr Load(const std::string& name) {
        auto found = cache.find(name);
        if (found != cache.end()) return found->second;
        engine::AudioClipPtr clip =
            engine::AudioClip::Load(BuiltSounds() / manifest["clips"][name]["file"].get<std::string>());
        cache[name] = clip;
        return clip;
    }

    static inline json manifest;
    static inline std::map<std::string, engine::AudioClipPtr> cache;
};

// Walks the enums' own name tables, so a newly added event or surface without clips fails here
// with no edit to the test.
TEST_F(BuiltClips, EverySoundTheGameNamesHasClipsInTheManifest) {
    ASSERT_TRUE(manifest.is_object()) << "no readable manifest in " << BuiltSounds();
    const json& clips = manifest["clips"];
    // A slot must exist, be a non-empty array and name only listed clips. ASSERT inside a lambda
    // leaves just the lambda, so one bad slot does not hide the ones after it.
    auto expectSlot = [&](const json& slots, std::string_view key) {
        ASSERT_TRUE(slots.contains(key)) << key;
        ASSERT_TRUE(slots[std::string(key)].is_array()) << key;
        EXPECT_FALSE(slots[std::string(key)].empty()) << key;
        for (const json& name : slots[std::string(key)]) EXPECT_TRUE(clips.contains(name.get<std::string>())) << name;
    };
    for (const auto& entry : engine::EnumNames<game::AudioEventType>::entries) {
        // None has no slot of its own, and the check after the loop makes sure that the manifest
        // does not give it one.
        if (entry.value != game::AudioEventType::None) expectSlot(manifest["events"], entry.name);
    }
    EXPECT_FALSE(manifest["events"].contains("None"));
    for (const auto& entry : engine::EnumNames<game::SurfaceType>::entries)
        expectSlot(manifest["surfaces"], entry.name);
    for (std::string_view slot : {"menu", "gameplay", "combat"}) {
        expectSlot(manifest["music"], slot);
        // Music has to be marked as looping; only the first clip of each slot is looked at.
        EXPECT_TRUE(clips[manifest["music"][std::string(slot)][0].get<std::string>()]["loop"].get<bool>()) << slot;
    }
    for (std::string_view slot : {"primary", "secondary"}) expectSlot(manifest["buttons"], slot);
    const std::string wind = manifest["events"]["CinematicWindLoop"][0];
    EXPECT_TRUE(clips[wind]["loop"].get<bool>());
    // The list of sounds, beyond the events: ricochets, footsteps, coins.
    for (std::string_view group : {"ricochets", "footsteps", "coin"}) expectSlot(manifest["groups"], group);
}

TEST_F(BuiltClips, EveryClipDecodesIsAudibleUnclippedAndEndsWithoutAClick) {
    ASSERT_TRUE(manifest.is_object());
    // Without a minimum, an empty clip list would pass the loop below with nothing checked.
    ASSERT_GE(manifest["clips"].size(), 40u);
    // Collects log output across the whole loop, so that an error the loader merely logs still
    // fails the test at the end.
    engine::LogCapture log;
    for (const auto& [name, entry] : manifest["clips"].items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_regular_file(BuiltSounds() / entry["file"].get<std::string>()));
        engine::AudioClipPtr clip = Load(name);
        ASSERT_TRUE(clip && !clip->IsEmpty());
        EXPECT_EQ(clip->Frequency(), manifest["sampleRate"].get<int>());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Samples(), entry["samples"].get<std::int64_t>());
        EXPECT_NEAR(clip->Length(), entry["duration"].get<double>(), 0.001);
        const double volume = entry["volume"].get<double>();
        EXPECT_GT(volume, 0.0);
        EXPECT_LE(volume, 1.0);

        std::span<const std::int16_t> data = clip->Data();
        int peak = 0;
        // Widened to int before abs, because 32768 does not fit in 16 bits.
        for (std::int16_t x : data) peak = std::max(peak, std::abs(int(x)));
        // -0.3 dB is about 0.966 of full scale, a sample value near 31650.
        EXPECT_LT(Db(peak / kFullScale), -0.3) << "peak at or above the ceiling";
        // -45 dB means an RMS of roughly 184 out of 32767 in the loudest window.
        EXPECT_GT(ShortTermDb(data, clip->Frequency()), -45.0) << "next to silent";

        // A one-shot fades to nothing; a loop starts and ends near zero, and its ends meet.
        const double first = data.front() / kFullScale, last = data.back() / kFullScale;
        EXPECT_LT(std::abs(last), 0.01);
        if (entry["loop"].get<bool>()) {
            EXPECT_LT(std::abs(first), 0.01);
            // Bounds the jump at the seam: ends at 0.009 and -0.009 each pass the checks above,
            // yet step by 0.018 when the loop wraps.
            EXPECT_LT(std::abs(last - first), 0.01);
            EXPECT_GE(clip->Length(), 4.0) << "a loop this short repeats audibly";
        } else {
            EXPECT_LT(std::abs(first), 0.05) << "a one-shot starts from silence";
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BuiltClips, TheMixKeepsItsOrder) {
    ASSERT_TRUE(manifest.is_object());
    // Loudness as played: the clip's own level plus its manifest volume in decibels, so a volume
    // of 0.5 takes off about 6.
    auto level = [&](const std::string& name) {
        engine::AudioClipPtr clip = Load(name);
        return clip ? ShortTermDb(clip->Data(), clip->Frequency()) + Db(manifest["clips"][name]["volume"].get<double>())
                    : -240.0;
    };
    struct Case {
        const char* louder;
        const char* quieter;
        // Smallest gap allowed between the two, in decibels; 6 is about twice the amplitude and 20
        // is ten times.
        double byDb;
        const char* why;
    };
    const Case cases[] = {
        {"rifle_shot_1", "enemy_shot_1", 6.0, "distant enemy fire is quieter than the player's"},
        {"rifle_shot_2", "enemy_shot_2", 6.0, "distant enemy fire is quieter than the player's"},
        {"rifle_shot_1", "scope_open", 15.0, "the scope is a soft click"},
        {"rifle_shot_1", "rifle_reload", 10.0, "the reload is handling noise, not a bang"},
        {"explosion_1", "impact_metal", 10.0, "a blast dwarfs a bullet strike"},
        {"rifle_shot_1", "help_me_1", 6.0, "voices never shout over the action"},
        {"rifle_shot_1", "music_combat", 8.0, "music sits under the effects"},
        {"ui_click", "ui_click_soft", 3.0, "the secondary click is the subtler one"},
        {"timer_tick", "typewriter_tick", 6.0, "the typewriter ticks barely there"},
    };
    for (const Case& c : cases) {
        EXPECT_GE(level(c.louder) - level(c.quieter), c.byDb) << c.louder << " vs " << c.quieter << ": " << c.why;
    }

    // The shot is loud and dry with a tail: the first 100 ms carry it, but something still rings at 0.5 s.
    engine::AudioClipPtr shot = Load("rifle_shot_1");
    ASSERT_TRUE(shot);
    const std::size_t rate = static_cast<std::size_t>(shot->Frequency());
    // The head is the first 100 ms and the tail runs from 0.5 s to 1 s, or to the end of a shorter
    // clip.
    const double head = ShortTermDb(shot->Data(), shot->Frequency(), 0, rate / 10);
    const double tail = ShortTermDb(shot->Data(), shot->Frequency(), rate / 2, rate);
    EXPECT_GT(head, -6.0);
    // With the next check this brackets the tail: for a head at -4 dB it must lie between -59 and
    // -19, so it is neither as loud as the shot nor gone.
    EXPECT_LT(tail, head - 15.0);
    EXPECT_GT(tail, head - 55.0);
    EXPECT_GT(shot->Length(), 0.8);
}

// ------------------------------------------------------------------------------------------------ the tool

class SoundgenTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("sniper-soundgen-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise add stray files to
        // the comparisons.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the tool with these arguments, standard output and error to files; returns its exit status.
    int Run(const std::vector<std::string>& arguments) {
        std::vector<std::string> args = {std::string(SNIPER_BIN_DIR) + "/sniper-soundgen"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of `args`, which must stay unchanged until the
        // spawn. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (_dir / "stdout.txt").string(), err = (_dir / "stderr.txt").string();
        // Both files are truncated on each run, so Errors() shows the latest run only.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        // posix_spawn returns its error number directly and takes the path as given, without
        // searching PATH.
        int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) return -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        // A tool killed by a signal reports -1, which no test expects, so a crash cannot pass for
        // a refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const { return ReadText(_dir / "stderr.txt"); }

    // File name to full contents, for the files directly in the folder. The map gives a fixed
    // order, which directory iteration does not promise.
    static std::map<std::string, std::string> Files(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            files[entry.path().filename().string()] = ReadText(entry.path());
        }
        return files;
    }

    fs::path _dir;
};

// Two separate processes write to two folders, so anything that varies from one process to the
// next would show up as differing bytes.
TEST_F(SoundgenTool, TwoRunsGiveTheSameBytesAndLeaveNothingElseBehind) {
    ASSERT_EQ(Run({"--out", (_dir / "a").string(), "--quiet"}), 0) << Errors();
    ASSERT_EQ(Run({"--out", (_dir / "b").string(), "--quiet"}), 0) << Errors();
    const auto a = Files(_dir / "a"), b = Files(_dir / "b");
    json manifest = ReadJson(_dir / "a" / "sounds.json");
    ASSERT_TRUE(manifest.is_object());
    // Exactly the clips and the manifest: no temporary or half-written files.
    std::set<std::string> expected = {"sounds.json"};
    for (const auto& [name, entry] : manifest["clips"].items()) expected.insert(entry["file"].get<std::string>());
    std::set<std::string> written;
    for (const auto& [name, bytes] : a) written.insert(name);
    EXPECT_EQ(written, expected);
    // Equal counts, together with finding each name of `a` in `b`, mean that both folders hold the
    // same set of names.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its raw
        // audio.
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
}

TEST_F(SoundgenTool, WithoutTheSpeechSynthesiserVoicesAreStandInsAndItSaysSoOnce) {
    ASSERT_EQ(Run({"--out", (_dir / "missing").string(), "--speech-program", "/nonexistent/espeak-ng"}), 0) << Errors();
    const std::string errors = Errors();
    const std::string note = "not found: voice lines are synthesised stand-ins";
    // Has to come before the next check: if the note were absent, find and rfind would both return
    // npos and compare equal.
    ASSERT_NE(errors.find(note), std::string::npos) << errors;
    EXPECT_EQ(errors.find(note), errors.rfind(note)) << "said more than once:\n" << errors;

    json manifest = ReadJson(_dir / "missing" / "sounds.json");
    ASSERT_TRUE(manifest.is_object());
    int standIns = 0;
    engine::Log::SetStderrEnabled(false);
    for (const auto& [name, entry] : manifest["clips"].items()) {
        // With the program missing, no clip may claim to be real speech, whichever kind of sound
        // it is.
        EXPECT_NE(entry["source"], "speech") << name;
        if (entry["source"] != "stand-in") continue;
        ++standIns;
        engine::AudioClipPtr clip = engine::AudioClip::Load(_dir / "missing" / entry["file"].get<std::string>());
        ASSERT_TRUE(clip && !clip->IsEmpty()) << name;
        EXPECT_GT(ShortTermDb(clip->Data(), clip->Frequency()), -45.0) << name;
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_GE(standIns, 8);
    for (const char* slot : {"HelpMe", "Scream", "Headshot"}) {
        const std::string clip = manifest["events"][slot][0];
        EXPECT_EQ(manifest["clips"][clip]["source"], "stand-in") << slot;
    }

    // Asking for stand-ins outright gives the very same files, and says nothing about a missing program.
    ASSERT_EQ(Run({"--out", (_dir / "asked").string(), "--no-speech"}), 0) << Errors();
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(Files(_dir / "missing") == Files(_dir / "asked"));
}

TEST_F(SoundgenTool, BadArgumentsAreRefusedWithOneClearLine) {
    // An ordinary file, used as a parent folder by the last case; nothing can be created beneath
    // it.
    std::ofstream(_dir / "plain-file") << "x";
    struct Case {
        std::vector<std::string> args;
        // Mistakes in the arguments give 2; a well-formed command whose output folder cannot be
        // made gives 1.
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{}, 2, "--out is required"},
        {{"--out"}, 2, "--out needs a folder"},
        {{"--out", (_dir / "x").string(), "--loud"}, 2, "unknown argument '--loud'"},
        {{"--out", (_dir / "x").string(), "--speech-program"}, 2, "--speech-program needs a program"},
        {{"--out", (_dir / "plain-file" / "sounds").string()}, 1, "cannot create the output folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(Run(c.args), c.status);
        const std::string errors = Errors();
        // rfind starting at position 0 can match only there, so this checks that the output begins
        // with the tool's name.
        EXPECT_EQ(errors.rfind("sniper-soundgen: ", 0), 0u) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    // Two of the refused commands named a valid output folder; neither may have left a manifest in
    // it.
    EXPECT_FALSE(fs::exists(_dir / "x" / "sounds.json"));
    EXPECT_EQ(Run({"--help"}), 0);
}

// ------------------------------------------------------------------------------------------------ lookup

class SoundFolderLookup : public SoundgenTool {
protected:
    void SetUp() override {
        SoundgenTool::SetUp();
        // Copied into a string before the variable is removed, as the pointer from getenv may not
        // outlive that.
        if (const char* saved = std::getenv("SNIPER_SOUNDS")) _saved = saved;
        ::unsetenv("SNIPER_SOUNDS");
    }
    void TearDown() override {
        // An empty optional means the variable was not set, which is different from set to an
        // empty value, so each case is restored as it was.
        if (_saved) {
            ::setenv("SNIPER_SOUNDS", _saved->c_str(), 1);
        } else {
            ::unsetenv("SNIPER_SOUNDS");
        }
        SoundgenTool::TearDown();
    }
    // An empty object is enough: the lookup tests care that the manifest exists, not what it
    // lists.
    fs::path WithManifest(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "sounds.json") << "{}";
        return folder;
    }
    std::optional<std::string> _saved;
};

TEST_F(SoundFolderLookup, EnvironmentThenBesideTheProgramThenTheBuildFolder) {
    const fs::path environment = WithManifest(_dir / "from-env");
    // The installed layout has sounds/ and bin/ side by side, so the folder is found from the
    // program's parent.
    const fs::path installed = WithManifest(_dir / "install" / "sounds");
    const fs::path programFolder = _dir / "install" / "bin";
    fs::create_directories(programFolder);

    ::setenv("SNIPER_SOUNDS", environment.c_str(), 1);
    // The installed folder would also qualify here, so this shows that the environment variable
    // comes first.
    EXPECT_EQ(soundgen::FindSoundFolder(programFolder), environment);
    // A folder without a manifest is passed over, whichever rule named it.
    ::setenv("SNIPER_SOUNDS", (_dir / "empty").c_str(), 1);
    // "empty" was never given a manifest, so the search moves on to the folder beside the program.
    EXPECT_EQ(soundgen::FindSoundFolder(programFolder), installed);
    ::unsetenv("SNIPER_SOUNDS");
    EXPECT_EQ(soundgen::FindSoundFolder(programFolder), installed);
    // Nothing lies beside this program folder, and the next call passes no folder at all; both end
    // at the build's own sounds.
    EXPECT_EQ(soundgen::FindSoundFolder(_dir / "nowhere" / "bin"), BuiltSounds());
    EXPECT_EQ(soundgen::FindSoundFolder(fs::path()), BuiltSounds());
    // This test program lives in the build's bin/, beside its sounds/.
    EXPECT_EQ(fs::weakly_canonical(soundgen::FindSoundFolder()), fs::weakly_canonical(BuiltSounds()));

    // The variable is unset by now, so the list holds just two places, the one beside the program
    // ahead of the other.
    const auto candidates = soundgen::SoundFolderCandidates(programFolder);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], installed);
}

}  // namespace
