// The desktop program's manners that need no window: where a remembered window goes on the displays there
// are now, the pacing of frames when vsync does not wait, and the bounded log file.
#if defined(SNIPER_DESKTOP_TESTS)

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/FramePacer.h"
#include "app/desktop/LogFile.h"
#include "app/desktop/WindowPlacement.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacementTest, ASavedPlacementIsKeptWhereItStillFitsAndMovedBackWhereNot) {
    const std::vector<DisplayArea> one{{0, 0, 1920, 1040}};
    const std::vector<DisplayArea> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        WindowPlacement saved;
        std::vector<DisplayArea> displays;
        int width, height;
        bool positioned;
    };
    const Case cases[] = {
        {"kept as it was", {100, 80, 1280, 720, false}, one, 1280, 720, true},
        {"on the second display", {2000, 50, 1000, 700, false}, two, 1000, 700, true},
        {"the second display is gone: centred", {2000, 50, 1000, 700, false}, one, 1000, 700, false},
        {"title bar above every display: centred", {100, -400, 800, 600, false}, one, 800, 600, false},
        {"larger than any display: shrunk", {0, 0, 4000, 3000, false}, two, 1920, 1040, true},
        {"no display reported: as saved", {10, 10, 800, 600, false}, {}, 800, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedPlacement fitted = FitWindowPlacement(c.saved, c.displays);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
        EXPECT_EQ(fitted.x.has_value(), c.positioned);
        if (c.positioned) {
            EXPECT_EQ(*fitted.x, c.saved.x);
        }
    }
}

TEST(WindowPlacementTest, RoundTripsThroughTheStoreAndRefusesDamagedSizes) {
    engine::Engine engine(engine::EngineSettings{});  // its store is in memory
    EXPECT_FALSE(LoadWindowPlacement());
    SaveWindowPlacement({.x = 40, .y = 30, .width = 1024, .height = 600, .fullscreen = true});
    const std::optional<WindowPlacement> loaded = LoadWindowPlacement();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, 40);
    EXPECT_EQ(loaded->height, 600);
    EXPECT_TRUE(loaded->fullscreen);
    engine::PlayerPrefs::SetInt(WindowWidthKey, 3);  // a damaged value is no window anyone wanted
    EXPECT_FALSE(LoadWindowPlacement());
}

TEST(FramePacerTest, PacesOnlyWhenVsyncIsRefusedOrDoesNotWait) {
    using Clock = FramePacer::Clock;
    const Clock::time_point start = Clock::now();
    const auto ms = [&](double m) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(m));
    };
    engine::LogCapture log;

    FramePacer waiting;  // vsync that waits: 60 frames a second, never paced
    waiting.Configure(0, 60, true);
    for (int i = 0; i <= 80; ++i) EXPECT_EQ(waiting.NextFrameAt(ms(i * 16.7)), ms(i * 16.7));
    EXPECT_FALSE(waiting.vsyncIneffective());

    FramePacer spinning;  // vsync accepted but not waiting: 1 ms a frame
    spinning.Configure(0, 60, true);
    Clock::time_point next{};
    for (int i = 0; i <= 62; ++i) next = spinning.NextFrameAt(ms(i));
    EXPECT_TRUE(spinning.vsyncIneffective());
    EXPECT_DOUBLE_EQ(spinning.capHz(), 60.0);
    EXPECT_GT(next, ms(62));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "vsync does not wait"));

    FramePacer refused;  // vsync refused: paced from the first frame, a late frame starts a new period
    refused.Configure(50, 60, true);
    EXPECT_EQ(refused.NextFrameAt(ms(0)), ms(0));
    EXPECT_EQ(refused.NextFrameAt(ms(1)), ms(20));
    EXPECT_EQ(refused.NextFrameAt(ms(20)), ms(40));
    EXPECT_EQ(refused.NextFrameAt(ms(100)), ms(100));

    // The engine's target frame rate holds frames to its own period when it is slower than the display's cap,
    // and a faster one changes nothing.
    FramePacer target;
    target.Configure(50, 60, false);
    EXPECT_EQ(target.NextFrameAt(ms(0), 25), ms(0));
    EXPECT_EQ(target.NextFrameAt(ms(5), 25), ms(40));
    EXPECT_EQ(target.NextFrameAt(ms(41), 100), ms(60));
    FramePacer unpaced;
    unpaced.Configure(0, 60, false);
    EXPECT_EQ(unpaced.NextFrameAt(ms(0), -1), ms(0));
    EXPECT_EQ(unpaced.NextFrameAt(ms(3), 30), ms(3));
    EXPECT_EQ(unpaced.NextFrameAt(ms(4), 30),
              ms(3) + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30.0)));
}

TEST(LogFileTest, WritesLinesAtTheLevelAndRotatesAtTheBound) {
    const fs::path dir = fs::temp_directory_path() / ("sniper-logfile-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const auto read = [](const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    {
        LogFile log({.folder = dir / "new", .maxBytes = 400, .level = engine::LogLevel::Warning});
        ASSERT_TRUE(log.active());
        engine::Log::SetStderrEnabled(false);
        engine::Log::Info("not at the level");
        engine::Log::Warning("first warning");
        for (int i = 0; i < 10; ++i) engine::Log::Error("error number " + std::to_string(i));
        engine::Log::SetStderrEnabled(true);
    }
    const std::string current = read(dir / "new" / "sniper.log");
    const std::string rotated = read(dir / "new" / "sniper.log.1");
    EXPECT_EQ((current + rotated).find("not at the level"), std::string::npos);
    EXPECT_NE(rotated.find("[warning] first warning"), std::string::npos) << rotated;
    EXPECT_NE(current.find("[error] error number 9"), std::string::npos) << current;
    EXPECT_LE(fs::file_size(dir / "new" / "sniper.log"), 400u);
    EXPECT_LE(fs::file_size(dir / "new" / "sniper.log.1"), 400u);
    // Lines carry their UTC time.
    EXPECT_EQ(current.substr(19, 2), "Z ") << current;

    // A file already past the bound at start-up is rotated before the run writes.
    fs::create_directories(dir / "old");
    std::ofstream(dir / "old" / "sniper.log") << std::string(500, 'x') << "\n";
    {
        LogFile log({.folder = dir / "old", .maxBytes = 400});
        engine::Log::SetStderrEnabled(false);
        engine::Log::Info("a new run");
        engine::Log::SetStderrEnabled(true);
    }
    EXPECT_EQ(read(dir / "old" / "sniper.log").find('x'), std::string::npos);
    EXPECT_EQ(fs::file_size(dir / "old" / "sniper.log.1"), 501u);

    // A folder that cannot be made: no file, and the program goes on.
    std::ofstream(dir / "plain-file") << "x";
    LogFile refused({.folder = dir / "plain-file" / "below"});
    EXPECT_FALSE(refused.active());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desktop

#endif  // SNIPER_DESKTOP_TESTS
