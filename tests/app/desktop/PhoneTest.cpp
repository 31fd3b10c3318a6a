// The phone's path on the desktop, under a virtual display large enough for a phone's screen in either
// orientation: a phone's touches and app lifecycle reach the game through the window, and level 1 drawn
// through an OpenGL ES 3.0 context looks as it does through 3.3 core, at phone sizes too.
#if defined(SNIPER_DESKTOP_TESTS)

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/host/EngineModules.h"
#include "app/host/GameHost.h"
#include "content/level/LevelContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "tests/app/desktop/VirtualDisplay.h"

namespace desktop {
namespace {

testing::VirtualDisplay& PhoneDisplay() {
    static testing::VirtualDisplay display("2400x2400x24");  // one per test process, stopped at exit
    return display;
}

class PhoneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        if (!PhoneDisplay().available()) GTEST_SKIP() << PhoneDisplay().why();
        setenv("DISPLAY", PhoneDisplay().display().c_str(), 1);
        std::string error;
        _window = DesktopWindow::Open({.width = 320, .height = 180, .vsync = false}, error);
        if (!_window) GTEST_SKIP() << error;
        _engine = std::make_unique<engine::Engine>(engine::EngineSettings{.screenWidth = 320, .screenHeight = 180});
        host::InstallEngineModules(*_engine, {});
        _engine->SetScreenSize(_window->width(), _window->height());
        for (int i = 0; i < 5; ++i) {  // the window's own start-up events (shown, focus) go first
            SDL_Delay(10);
            _window->PumpEvents(*_engine);
        }
    }
    void TearDown() override {
        _engine.reset();
        _window.reset();
        engine::Log::SetStderrEnabled(true);
    }

    // Pushes the events, reads them as the next frame does, and steps that frame.
    bool Frame(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        const bool open = _window->PumpEvents(*_engine);
        _engine->StepWithRealDelta(1.0 / 60.0);
        return open;
    }
    // A touch at a point of the screen given as SDL gives it: 0..1 from the top left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Of(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    }
    engine::Vector2 Px(float x, float y) const {
        return {x * static_cast<float>(_window->width()), (1.0f - y) * static_cast<float>(_window->height())};
    }

    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<engine::Engine> _engine;
};

// The first finger down is the pointer until it lifts; a second finger, and the mouse presses SDL makes up
// from touches, change nothing.
TEST_F(PhoneWindowTest, TheFirstFingerIsThePointerAndNothingElseMovesIt) {
    SDL_Event madeUpPress{};
    madeUpPress.type = SDL_MOUSEBUTTONDOWN;
    madeUpPress.button.which = SDL_TOUCH_MOUSEID;
    madeUpPress.button.button = SDL_BUTTON_LEFT;
    madeUpPress.button.x = 300;
    madeUpPress.button.y = 10;
    Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f), madeUpPress});
    EXPECT_TRUE(engine::Input::PointerDownThisFrame());
    EXPECT_EQ(engine::Input::PointerPosition(), Px(0.25f, 0.5f));
    Frame({Finger(SDL_FINGERMOTION, 8, 0.8f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f)});
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_EQ(engine::Input::PointerPosition(), Px(0.5f, 0.25f));
    Frame({Finger(SDL_FINGERUP, 8, 0.8f, 0.2f)});  // the second finger lifts: the pointer is still down
    EXPECT_TRUE(engine::Input::PointerHeld());
    Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.3f)});
    EXPECT_TRUE(engine::Input::PointerUpThisFrame());
    EXPECT_EQ(engine::Input::PointerPosition(), Px(0.5f, 0.3f));
    // With the first finger gone, the next touch is the pointer, whichever finger it is.
    Frame({Finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f)});
    EXPECT_TRUE(engine::Input::PointerDownThisFrame());
    EXPECT_EQ(engine::Input::PointerPosition(), Px(0.75f, 0.75f));
}

// Sent to the background, the app loses the focus and is paused (a touch in progress ends there); back in
// front, both return; low memory and termination reach the app too.
TEST_F(PhoneWindowTest, TheAppLifecycleBecomesFocusPauseLowMemoryAndQuitting) {
    std::vector<std::string> heard;
    _window->events.focusChanged = [&](bool focused) { heard.push_back(focused ? "focus" : "no focus"); };
    _window->events.pauseChanged = [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); };
    _window->events.lowMemory = [&] { heard.push_back("low memory"); };
    Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    ASSERT_TRUE(engine::Input::PointerHeld());
    EXPECT_TRUE(Frame({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)}));
    EXPECT_TRUE(_window->backgrounded());
    EXPECT_FALSE(engine::Input::PointerHeld());
    EXPECT_TRUE(Frame({Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND), Of(SDL_APP_LOWMEMORY)}));
    EXPECT_FALSE(_window->backgrounded());
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "no focus", "resumed", "focus", "low memory"}));
    EXPECT_FALSE(Frame({Of(SDL_APP_TERMINATING)}));
}

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::vector<std::string> errors;  // what the renderer and the driver logged as errors
};

// Frame `frames` of level 1 from a fresh store in memory, stepped at the fixed frame time (so both contexts
// see the same world), through a context of the kind asked for. Empty with the reason when there is none.
Shot LevelFrame(bool gles, int width, int height, int frames, std::string& error) {
    Shot shot;
    std::unique_ptr<DesktopWindow> window =
        DesktopWindow::Open({.width = width, .height = height, .vsync = false, .gles = gles}, error);
    if (!window) return shot;
    const engine::LogSinkId sink = engine::Log::AddSink([&shot](const engine::LogRecord& record) {
        if (record.level == engine::LogLevel::Error) shot.errors.push_back(record.text);
    });
    {
        host::GameHost game({.settings = {.screenWidth = width, .screenHeight = height}});
        engine::Engine& engine = game.engine();
        engine.SetScreenSize(window->width(), window->height());
        engine.AddSubsystem<DesktopRenderer>(
            RendererOptions{.glsl = window->gles() ? GlslProfile::Es300 : GlslProfile::Core330});
        engine::SceneManager::LoadScene(content::kLevel1MapName, engine::LoadSceneMode::Single);
        for (int frame = 1; frame <= frames; ++frame) {
            engine.StepWithRealDelta(1.0 / 60.0);
            if (frame == frames) {
                shot.width = window->width();
                shot.height = window->height();
                shot.rgb = ReadWindowPixels(shot.width, shot.height);
            }
            window->Swap();
        }
        if (const char* folder = std::getenv("SNIPER_DESKTOP_PICTURES")) {
            WritePng(std::string(folder) + "/level1-" + (gles ? "es-" : "core-") + std::to_string(width) + "x" +
                         std::to_string(height) + ".png",
                     shot.width, shot.height, shot.rgb);
        }
    }
    engine::Log::RemoveSink(sink);
    return shot;
}

double Rmse(const Shot& a, const Shot& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const double d = static_cast<double>(a.rgb[i]) - static_cast<double>(b.rgb[i]);
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(a.rgb.size()));
}

std::size_t DistinctColours(const Shot& shot) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
        colours.insert(shot.rgb[i] << 16 | shot.rgb[i + 1] << 8 | shot.rgb[i + 2]);
    return colours.size();
}

class PhonePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        if (!PhoneDisplay().available()) GTEST_SKIP() << PhoneDisplay().why();
        setenv("DISPLAY", PhoneDisplay().display().c_str(), 1);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// The same frame of level 1 (the snowy city, its guards, the rifle, the HUD and the objective panel over
// them) through both contexts: every shader compiles on both, nothing logs an error, and the pictures match
// but for rounding.
TEST_F(PhonePictureTest, TheEsContextDrawsWhatTheCoreContextDraws) {
    std::string error;
    const Shot core = LevelFrame(false, 480, 270, 90, error);
    ASSERT_FALSE(core.rgb.empty()) << error;
    const Shot es = LevelFrame(true, 480, 270, 90, error);
    if (es.rgb.empty()) GTEST_SKIP() << error;
    EXPECT_EQ(core.errors, std::vector<std::string>{});
    EXPECT_EQ(es.errors, std::vector<std::string>{});
    ASSERT_EQ(es.rgb.size(), core.rgb.size());
    EXPECT_GT(DistinctColours(core), 64u);  // a picture of the level, not a cleared screen
    EXPECT_LT(Rmse(core, es), 2.0);
}

// A phone's screens in portrait and landscape: the window is the screen the engine lays out for, and the
// level draws on it without an error.
TEST_F(PhonePictureTest, PhoneScreensInBothOrientationsDrawTheLevel) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 2400}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::string error;
        const Shot shot = LevelFrame(true, width, height, 40, error);
        if (shot.rgb.empty()) GTEST_SKIP() << error;
        EXPECT_EQ(shot.width, width);
        EXPECT_EQ(shot.height, height);
        EXPECT_EQ(shot.errors, std::vector<std::string>{});
        EXPECT_GT(DistinctColours(shot), 64u);
    }
}

// The program itself on the phone's path: --gles makes the context and the renderer's profile follow it.
TEST_F(PhonePictureTest, TheProgramStartsOnTheEsContextWithEveryShader) {
    namespace fs = std::filesystem;
    const fs::path program = fs::path(SNIPER_BIN_DIR) / "sniper";
    if (!fs::exists(program)) GTEST_SKIP() << "sniper is not built";
    const fs::path dir = fs::temp_directory_path() / ("sniper-phone-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string command = "env ALSOFT_DRIVERS=null '" + program.string() + "' --gles --data-dir '" +
                                (dir / "data").string() + "' --screen 360x640 --frames 30 > '" +
                                (dir.string() + ".txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(dir.string() + ".txt").rdbuf();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
    EXPECT_NE(output.str().find("360x640 window, OpenGL ES renderer"), std::string::npos) << output.str();
    EXPECT_EQ(output.str().find("renderer: shader"), std::string::npos) << output.str();
    EXPECT_EQ(output.str().find("renderer: OpenGL error"), std::string::npos) << output.str();
}

}  // namespace
}  // namespace desktop

#endif  // SNIPER_DESKTOP_TESTS
