// The desktop renderer on a real OpenGL context (under a virtual display of its own, so on Mesa's software
// renderer; skipped with the reason when Xvfb is missing): what reaches the window's pixels for small
// scenes built to show one thing each.
#if defined(SNIPER_DESKTOP_TESTS)

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/host/EngineModules.h"
#include "content/impacts/ImpactContent.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "tests/app/desktop/SkinnedStandIn.h"
#include "tests/app/desktop/StandInLevel.h"
#include "tests/app/desktop/VirtualDisplay.h"

namespace desktop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top to bottom

    // x, y in screen px with the origin at the bottom left, as the engine counts them.
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

class GpuTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // Always a virtual display of our own, so the pictures come from the same software renderer
        // everywhere and nothing flashes on a developer's screen.
        static testing::VirtualDisplay display;  // one per test process, stopped at exit
        if (!display.available()) GTEST_SKIP() << display.why();
        setenv("DISPLAY", display.display().c_str(), 1);
        Open(kWidth, kHeight);
    }
    // A window and an engine of this size (again, when a test needs another shape).
    void Open(int width, int height) {
        _engine.reset();
        _window.reset();
        std::string error;
        _window = DesktopWindow::Open({.width = width, .height = height, .vsync = false}, error);
        if (!_window) GTEST_SKIP() << error;
        _engine =
            std::make_unique<engine::Engine>(engine::EngineSettings{.screenWidth = width, .screenHeight = height});
        host::InstallEngineModules(*_engine, {});
        _engine->SetScreenSize(_window->width(), _window->height());
        _renderer = &_engine->AddSubsystem<DesktopRenderer>();
        engine::QualitySettings::SetQualityLevel(0);  // cheapest unless a test asks
        engine::RenderSettings::Current().skyColor = {0.2f, 0.4f, 0.9f, 1};
        engine::RenderSettings::Current().cloudCover = 0.0f;  // a clear sky, the same colour everywhere above
    }
    void TearDown() override {
        _engine.reset();
        _window.reset();
        engine::Log::SetStderrEnabled(true);
    }

    // A camera at the origin looking down +Z with a 60 degree field of view.
    engine::Camera& Eye() {
        GameObject& eye =
            GameObject::Create(engine::GameObjectDef{.name = "Eye", .tag = engine::Camera::kMainCameraTag});
        return eye.AddComponent<engine::Camera>();
    }
    void Sun(Quaternion rotation = Quaternion::Euler(50, 30, 0), bool shadows = false) {
        GameObject& sun = GameObject::Create(engine::GameObjectDef{.name = "Sun", .localRotation = rotation});
        engine::Light& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
        light.shadows = shadows;
    }

    // Steps one frame (which draws it) and reads the window back. SNIPER_DESKTOP_PICTURES=<folder> keeps
    // each picture as <test name>-<n>.png there.
    Picture Frame() {
        _engine->StepWithRealDelta(1.0 / 60.0);
        Picture picture{_window->width(), _window->height(), ReadWindowPixels(_window->width(), _window->height())};
        if (const char* folder = std::getenv("SNIPER_DESKTOP_PICTURES")) {
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            WritePng(std::string(folder) + "/" + name + "-" + std::to_string(_pictures++) + ".png", picture.width,
                     picture.height, picture.rgb);
        }
        _window->Swap();
        return picture;
    }
    Rgb Center() { return Frame().At(kWidth / 2, kHeight / 2); }

    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<engine::Engine> _engine;
    DesktopRenderer* _renderer = nullptr;
    int _pictures = 0;
};

bool Reddish(Rgb c) {
    return c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool Skyish(Rgb c) {
    return c.b > c.r + 40;
}

TEST_F(GpuTest, EveryPrimitiveShowsInFrontOfTheSky) {
    Eye();
    Sun();
    for (engine::MeshKind kind : {engine::MeshKind::Box, engine::MeshKind::Sphere, engine::MeshKind::Capsule,
                                  engine::MeshKind::Cylinder, engine::MeshKind::Plane}) {
        // The plane faces up: turned to face the eye.
        // The plane (10 m across, facing up) is shrunk and turned to face the eye.
        const bool plane = kind == engine::MeshKind::Plane;
        const float size = plane ? 0.08f : 0.8f;
        GameObject& object = GameObject::Create(
            engine::GameObjectDef{.name = "Shape",
                                  .localPosition = {0, 0, 4},
                                  .localRotation = plane ? Quaternion::Euler(-90, 0, 0) : Quaternion::Identity(),
                                  .localScale = {size, size, size}});
        object.AddComponent<engine::MeshRenderer>(engine::MeshRef::Primitive(kind), testing::Paint(Color::Red()));
        const Picture picture = Frame();
        EXPECT_TRUE(Reddish(picture.At(kWidth / 2, kHeight / 2))) << engine::MeshKindName(kind);
        EXPECT_TRUE(Skyish(picture.At(5, kHeight - 5))) << engine::MeshKindName(kind);
        engine::DestroyImmediate(&object);
    }
}

TEST_F(GpuTest, MirroredObjectsStillShowTheirOutsideAndHiddenOnesNothing) {
    engine::Camera& camera = Eye();
    Sun();
    GameObject& box =
        testing::Solid("Mirrored", engine::MeshKind::Box, {0, 0, 4}, {-1.5f, 1.5f, 1.5f}, testing::Paint(Color::Red()));
    EXPECT_TRUE(Reddish(Center()));
    box.SetLayer(5);
    camera.cullingMask = ~(1u << 5);
    EXPECT_TRUE(Skyish(Center()));
    camera.cullingMask = 0xFFFFFFFFu;
    box.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(Skyish(Center()));
}

TEST_F(GpuTest, TransparencyBlendsAndFogTakesTheDistance) {
    Eye();
    testing::Solid("Wall", engine::MeshKind::Box, {0, 0, 8}, {20, 20, 0.1f},
                   testing::Paint(Color::White(), "Unlit/Color"));
    testing::Solid("Glass", engine::MeshKind::Box, {0, 0, 4}, {2, 2, 0.1f},
                   testing::Paint(Color{1, 0, 0, 0.5f}, "Unlit/Transparent"));
    const Rgb blended = Center();
    EXPECT_NEAR(blended.r, 255, 3);
    EXPECT_NEAR(blended.g, 128, 8);

    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogColor = {0, 1, 0, 1};
    settings.fogStartDistance = 1;
    settings.fogEndDistance = 5;  // the wall at 8 m is all fog
    const Picture fogged = Frame();
    const Rgb edge = fogged.At(20, 20);
    EXPECT_LT(edge.r, 10);
    EXPECT_GT(edge.g, 245);
}

TEST_F(GpuTest, QualityLevelsChangeTheCostNotWhatIsThere) {
    GameObject& eye = GameObject::Create(engine::GameObjectDef{.name = "Eye",
                                                               .localPosition = {0, 5, -5},
                                                               .localRotation = Quaternion::Euler(45, 0, 0),
                                                               .tag = engine::Camera::kMainCameraTag});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    Sun(Quaternion::Euler(90, 0, 0), true);  // straight down: the block's shadow lies right under it
    testing::Solid("Ground", engine::MeshKind::Plane, {0, 0, 0}, {2, 1, 2}, testing::Paint(Color::White()));
    testing::Solid("Block", engine::MeshKind::Box, {0, 1.5f, 1}, {1, 0.2f, 1}, testing::Paint(Color::White()));
    const Vector3 underBlock = camera.WorldToScreenPoint({0, 0, 1}), open = camera.WorldToScreenPoint({2.5f, 0, 1});
    struct Level {
        int index;
        int width;  // of the off-screen picture: the resolution scale
        bool shadows;
    };
    const Level levels[] = {{0, 192, false}, {1, 272, true}, {2, 320, true}, {3, 320, true}};
    for (const Level& level : levels) {
        engine::QualitySettings::SetQualityLevel(level.index);
        const Picture picture = Frame();
        EXPECT_EQ(_renderer->stats().targetWidth, level.width) << level.index;
        const Rgb shade = picture.At(static_cast<int>(underBlock.x), static_cast<int>(underBlock.y));
        const Rgb lit = picture.At(static_cast<int>(open.x), static_cast<int>(open.y));
        if (level.shadows) {
            EXPECT_LT(shade.r + 60, lit.r) << level.index;
        } else {
            EXPECT_NEAR(shade.r, lit.r, 12) << level.index;
        }
    }
    // Drawing is all the levels changed: the world went on as it would have.
    EXPECT_EQ(_engine->clock().frameCount, 4);
    EXPECT_EQ(GameObject::Find("Block")->transform().position(), (Vector3{0, 1.5f, 1}));
}

TEST_F(GpuTest, DepthOfFieldBlursWhatIsOutOfFocus) {
    Eye();
    // A hard black and white edge far away.
    testing::Solid("White", engine::MeshKind::Box, {-100, 0, 50}, {200, 200, 0.1f},
                   testing::Paint(Color::White(), "Unlit/Color"));
    testing::Solid("Black", engine::MeshKind::Box, {100, 0, 50}, {200, 200, 0.1f},
                   testing::Paint(Color::Black(), "Unlit/Color"));
    auto softness = [](const Picture& p) {
        int grey = 0;
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = p.At(x, kHeight / 2);
            if (c.r > 30 && c.r < 225) ++grey;
        }
        return grey;
    };
    const int sharp = softness(Frame());
    EXPECT_LE(sharp, 2);
    auto profile = engine::PostProcessProfile::Create();
    auto dof = profile->Add<engine::DepthOfField>();
    dof->focusDistance = 2.0f;
    dof->aperture = 16.0f;
    dof->focalLength = 100.0f;
    GameObject::Create("Volume").AddComponent<engine::PostProcessVolume>(profile);
    const int blurred = softness(Frame());
    EXPECT_GE(blurred, 4);
    dof->focusDistance = 50.0f;  // now the edge is in focus
    EXPECT_LE(softness(Frame()), sharp + 1);
}

TEST_F(GpuTest, UiPanelsTextAndFillsDrawOverTheScene) {
    Eye();
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas");
    auto& root = *canvas.gameObject().GetComponent<engine::RectTransform>();
    // The canvas is 1920 x 1080 reference pixels over the 320 x 180 window: 6 to 1 (without the readability
    // floor, which would hold so small a window at 4 to 1).
    canvas.GetComponent<engine::CanvasScaler>()->SetFollowDensity(false);
    engine::RectTransform& panel = engine::UiBuild::CreateElement("Panel", root, {0, 0}, {300, 300}, {600, 600});
    panel.gameObject().AddComponent<engine::Image>().SetColor(Color::Red());
    engine::RectTransform& fill = engine::UiBuild::CreateElement("Fill", root, {1, 0}, {-300, 300}, {480, 480});
    engine::Image& half = fill.gameObject().AddComponent<engine::Image>();
    half.SetColor(Color::Green());
    half.SetType(engine::ImageType::Filled);
    half.SetFillMethod(engine::FillMethod::Radial360);
    half.SetFillOrigin(0);  // from the bottom, clockwise: the left half
    half.SetFillAmount(0.5f);
    engine::RectTransform& label = engine::UiBuild::CreateElement("Label", root, {0.5f, 1}, {0, -150}, {900, 200});
    engine::Text& text = label.gameObject().AddComponent<engine::Text>();
    text.SetText("<color=#FFFF00>MMMM</color>");
    text.SetFontSize(120);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);

    const Picture picture = Frame();
    EXPECT_TRUE(Reddish(picture.At(50, 50)));
    EXPECT_TRUE(Skyish(picture.At(120, 50)));  // beyond the panel's edge
    const Rgb left = picture.At(320 - 50 - 15, 50), right = picture.At(320 - 50 + 15, 50);
    EXPECT_GT(left.g, 200);
    EXPECT_LT(left.r, 60);
    EXPECT_TRUE(Skyish(right));
    int yellow = 0;
    for (int x = 100; x < 220; ++x)
        for (int y = 140; y < 175; ++y) {
            const Rgb c = picture.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 80) ++yellow;
        }
    EXPECT_GT(yellow, 100);  // the tagged colour reached the glyphs
    EXPECT_LE(_renderer->stats().uiDrawCalls, 2);
}

TEST_F(GpuTest, CharactersTakeThePoseOfTheirState) {
    GameObject& eye = GameObject::Create(
        engine::GameObjectDef{.name = "Eye", .localPosition = {0, 1, -2.4f}, .tag = engine::Camera::kMainCameraTag});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    Sun();
    // Seen from its right side, facing the picture's left, so arms raised forward stand out against the sky.
    GameObject& soldier = testing::StandInSoldier("Soldier", {0, 0, 0}, "Idle", {0.26f, 0.3f, 0.18f, 1});
    soldier.transform().SetRotation(Quaternion::Euler(0, -90, 0));
    // How much of the square of `half` px around a world point is not sky.
    auto body = [&](const Picture& p, Vector3 world, int half) {
        const Vector3 at = camera.WorldToScreenPoint(world);
        int n = 0;
        for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x)
            for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
                n += x >= 0 && y >= 0 && x < p.width && y < p.height && !Skyish(p.At(x, y)) ? 1 : 0;
        return n;
    };
    const Vector3 head{0, 1.7f, 0}, reach{-0.55f, 1.42f, 0};
    const Picture idle = Frame();
    const int standing = body(idle, head, 8);
    EXPECT_GT(standing, 60);
    soldier.GetComponent<engine::Animator>()->Play("Aim");
    const Picture aim = Frame();
    EXPECT_GT(body(aim, reach, 8), body(idle, reach, 8) + 40);  // the arms reach out in front of the chest
    soldier.GetComponent<engine::Animator>()->Play("Death", 0, 1.0f);
    const Picture dead = Frame();
    EXPECT_LT(body(dead, head, 8), standing / 4);  // fallen: nothing at head height
}

TEST_F(GpuTest, WindowEventsBecomeThePointerTheBackKeyFocusAndTheScreenSize) {
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    for (int i = 0; i < 5; ++i) {  // the window's own start-up events (shown, focus) go first
        SDL_Delay(10);
        _window->PumpEvents(*_engine);
    }
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 50;  // window points from the top left
    push(down);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    push(escape);
    std::vector<bool> focus;
    _window->events.focusChanged = [&](bool hasFocus) { focus.push_back(hasFocus); };
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    ASSERT_TRUE(_window->PumpEvents(*_engine));
    _engine->StepWithRealDelta(1.0 / 60.0);
    EXPECT_TRUE(engine::Input::BackPressed());
    // Focus loss let go of the press: no gesture stays stuck while the window is away.
    EXPECT_FALSE(engine::Input::PointerHeld());
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vector2{30, static_cast<float>(_window->height() - 50)}));
    EXPECT_EQ(focus, std::vector<bool>{false});

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 240);
    for (int i = 0; i < 20 && _engine->screenWidth() != 400; ++i) {
        SDL_Delay(10);
        _window->PumpEvents(*_engine);
    }
    EXPECT_EQ(_engine->screenWidth(), 400);
    EXPECT_EQ(_engine->screenHeight(), 240);
    EXPECT_EQ(Frame().width, 400);  // and the picture follows

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(_window->PumpEvents(*_engine));
}

int Luma(Rgb c) {
    return (c.r * 2 + c.g * 5 + c.b) / 8;
}

// The scope's eyepiece is computed per device pixel: round and whole on either screen shape, black beyond,
// and its rim ramps from open to closed, never a fully open pixel beside a fully closed one (the stair steps
// and corner blocks of a mask built from rectangles).
TEST_F(GpuTest, TheScopeMaskIsRoundAndItsRimSmoothInLandscapeAndPortrait) {
    for (const auto& [width, height] : {std::pair{320, 180}, std::pair{180, 320}}) {
        Open(width, height);
        if (HasFatalFailure() || IsSkipped()) return;
        Eye();
        const Picture open = Frame();
        GameObject& eyepiece = GameObject::Create(engine::GameObjectDef{.name = "Eyepiece"});
        auto profile = engine::PostProcessProfile::Create();
        auto lens = profile->Add<engine::LensMask>();
        // The bare mask: no reticle, darkening, fringe or blur to hide a hard edge.
        lens->reticle.a = 0.0f;
        lens->rimDarkening = lens->fringe = lens->rimBlur = 0.0f;
        eyepiece.AddComponent<engine::PostProcessVolume>(profile);
        const Picture masked = Frame();

        const float radius = 0.5f * lens->aperture * static_cast<float>(std::min(width, height));
        auto coverage = [&](int x, int y) {
            return static_cast<float>(Luma(masked.At(x, y))) / static_cast<float>(std::max(1, Luma(open.At(x, y))));
        };
        int steps = 0, ramp = 0, wrong = 0;
        for (int y = 0; y + 1 < height; ++y) {
            for (int x = 0; x + 1 < width; ++x) {
                const float c = coverage(x, y);
                for (float n : {coverage(x + 1, y), coverage(x, y + 1)}) {
                    if (std::max(c, n) > 0.97f && std::min(c, n) < 0.03f) ++steps;
                }
                const float d = std::hypot(static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width),
                                           static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(height));
                if (std::abs(d - radius) < 1.5f && c > 0.08f && c < 0.92f) ++ramp;
                if ((d < radius - 2.0f && c < 0.9f) || (d > radius + 2.0f && c > 0.05f)) ++wrong;
            }
        }
        EXPECT_EQ(steps, 0) << width << "x" << height;
        EXPECT_EQ(wrong, 0) << width << "x" << height;
        // Most of the rim's circumference passes through partly covered pixels.
        EXPECT_GT(ramp, static_cast<int>(2.0f * 3.14159f * radius)) << width << "x" << height;
    }
}

// The eyepiece's reticle keeps strokes of at least one device pixel however small the screen.
TEST_F(GpuTest, TheReticleStaysWholeOnASmallScreen) {
    Eye();
    GameObject& eyepiece = GameObject::Create(engine::GameObjectDef{.name = "Eyepiece"});
    auto profile = engine::PostProcessProfile::Create();
    profile->Add<engine::LensMask>()->reticle = Color::Black();
    eyepiece.AddComponent<engine::PostProcessVolume>(profile);
    const Picture picture = Frame();
    // The fine vertical stroke, well above the centre: at 180 px its 2 px at 1080 would be a third of a pixel.
    int darkest = 255;
    for (int x = kWidth / 2 - 2; x <= kWidth / 2 + 2; ++x)
        darkest = std::min(darkest, Luma(picture.At(x, kHeight / 2 + 40)));
    EXPECT_LT(darkest, 40);
    EXPECT_TRUE(_renderer->stats().post.scope);
}

// The quality levels differ where a player looks: Low and Ultra draw the same frame visibly apart (shadows,
// filtering, anti-aliasing, bloom, surface detail), not just at another cost.
TEST_F(GpuTest, LowAndUltraPicturesOfTheSameFrameDiffer) {
    testing::StandInLevel level = testing::BuildStandInLevel();
    engine::QualitySettings::SetQualityLevel(0);
    const Picture low = Frame();
    EXPECT_FALSE(_renderer->stats().post.bloom);
    engine::QualitySettings::SetQualityLevel(3);
    const Picture ultra = Frame();
    EXPECT_TRUE(_renderer->stats().post.bloom);
    EXPECT_GT(_renderer->stats().scene.shadowDraws, 0);
    double sum = 0.0;
    for (std::size_t i = 0; i < low.rgb.size(); ++i) sum += std::abs(static_cast<int>(low.rgb[i]) - ultra.rgb[i]);
    EXPECT_GT(sum / static_cast<double>(low.rgb.size()), 2.0);
}

// On the qualities with bloom a bright surface glows into the dark around it; below them the dark stays dark.
// (The glowing surface is textured, so the surfaces' own sampling must not leak into the post passes.)
TEST_F(GpuTest, BloomGlowsAroundBrightSurfacesOnlyWhereTheQualityHasIt) {
    Eye();
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skyColor = settings.skyHorizonColor = {0.02f, 0.02f, 0.03f, 1};
    auto glow = testing::Paint(Color::White(), "Unlit/Color");
    glow->texture = "wall_plaster";
    testing::Solid("Lamp", engine::MeshKind::Box, {0, 0, 4}, {0.6f, 0.6f, 0.6f}, glow);
    // Just right of the lamp's right edge, found in the picture.
    auto beside = [](const Picture& p) {
        int x = kWidth / 2;
        while (x < kWidth - 8 && Luma(p.At(x, kHeight / 2)) > 128) ++x;
        return Luma(p.At(x + 3, kHeight / 2));
    };
    engine::QualitySettings::SetQualityLevel(1);
    const int without = beside(Frame());
    engine::QualitySettings::SetQualityLevel(2);
    const int with = beside(Frame());
    EXPECT_TRUE(_renderer->stats().post.bloom);
    EXPECT_GT(with, without + 12) << without;
}

// A material naming a generated surface shows its pattern (world-mapped over a box); a name the art does not
// have draws the plain colour and says so once.
TEST_F(GpuTest, TexturedMaterialsShowTheirPatternAndUnknownOnesDrawPlain) {
    Eye();
    Sun();
    auto spread = [](const Picture& p) {
        int lo = 255, hi = 0;
        for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y) {
            for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
                lo = std::min(lo, Luma(p.At(x, y)));
                hi = std::max(hi, Luma(p.At(x, y)));
            }
        }
        return hi - lo;
    };
    auto wall = testing::Paint(Color::White());
    GameObject& box = testing::Solid("Wall", engine::MeshKind::Box, {0, 0, 4}, {6, 6, 0.5f}, wall);
    const int plain = spread(Frame());
    wall->texture = "wall_brick";
    const int brick = spread(Frame());
    EXPECT_GT(brick, plain + 25);
    engine::LogCapture log;
    wall->texture = "no_such_surface";
    EXPECT_LE(spread(Frame()), plain + 4);
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(box.activeSelf());
}

// Mesa's desktop contexts also take GLSL ES 3.00, so the phone's profile of every pass is compiled and linked
// here as well: a shader that strays outside the common subset fails in one of the two.
TEST_F(GpuTest, EveryShaderBuildsForTheCoreAndTheEsProfile) {
    for (GlslProfile profile : {GlslProfile::Core330, GlslProfile::Es300}) {
        engine::LogCapture log;
        { DesktopRenderer renderer(RendererOptions{.glsl = profile}); }
        std::string errors;
        for (const engine::LogRecord& record : log.Records()) {
            if (record.level == engine::LogLevel::Error) errors += record.text + "\n";
        }
        EXPECT_EQ(errors, "") << GlslVersionLine(profile);
    }
}

TEST_F(GpuTest, TheStandInLevelDrawsItsCrowdInAFewCalls) {
    testing::StandInLevel level = testing::BuildStandInLevel();
    engine::QualitySettings::SetQualityLevel(2);
    const Picture picture = Frame();
    EXPECT_LT(_renderer->stats().scene.draws, 20);
    EXPECT_GE(_renderer->stats().scene.instances, 200);
    EXPECT_GT(_renderer->stats().scene.shadowDraws, 0);
    // Not one flat colour: the sky above, the snow and the city below.
    EXPECT_TRUE(Skyish(picture.At(kWidth / 2, kHeight - 3)));
    const Rgb low = picture.At(kWidth / 2, 10);
    EXPECT_FALSE(Skyish(low));
}

TEST_F(GpuTest, ANamedGeneratedMeshDrawsEachPartInItsArtMaterial) {
    Eye();
    Sun();
    // A red barrel 3 m ahead, its centre on the line of sight; the renderer gives no colour, so the parts'
    // tints decide it.
    GameObject& barrel = GameObject::Create(engine::GameObjectDef{.name = "Barrel", .localPosition = {0, -0.45f, 3}});
    barrel.AddComponent<engine::MeshRenderer>(engine::MeshRef::Named("prop_barrel_red"),
                                              engine::Material::Create("Barrel"));
    const Picture picture = Frame();
    EXPECT_TRUE(Reddish(picture.At(kWidth / 2, kHeight / 2)));
    const RenderFrame& frame = _renderer->lastFrame();
    ASSERT_GT(frame.items.size(), 1u);  // one item per part
    bool paint = false;
    for (const DrawItem& item : frame.items) {
        EXPECT_FALSE(item.look.texture.empty()) << item.subMesh;
        paint = paint || item.look.texture == "barrel_red";
    }
    EXPECT_TRUE(paint);
}

TEST_F(GpuTest, AMeshNamedNowhereIsLoggedOnceAndDrawsNothing) {
    Eye();
    Sun();
    engine::LogCapture log;
    GameObject::Create(engine::GameObjectDef{.name = "Ghost", .localPosition = {0, 0, 4}})
        .AddComponent<engine::MeshRenderer>(engine::MeshRef::Named("prop_nowhere"), testing::Paint(Color::Red()));
    EXPECT_TRUE(Skyish(Center()));
    EXPECT_TRUE(Skyish(Center()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mesh asset 'prop_nowhere' is neither a generated mesh in"));
}

// The mean colour of the pixels of `picture` that differ clearly from `background` (none: black).
Rgb MeanOfChanged(const Picture& picture, const Picture& background) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.At(x, y), o = background.At(x, y);
            if (std::abs(c.r - o.r) + std::abs(c.g - o.g) + std::abs(c.b - o.b) < 60) continue;
            r += c.r, g += c.g, b += c.b, ++n;
        }
    }
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST_F(GpuTest, ASkinnedBodyIsDrawnWhereItsBonesPutIt) {
    Eye();
    Sun();
    std::string error;
    auto library = art::ArtLibrary::Open(SNIPER_ART_DIR, error);
    ASSERT_TRUE(library) << error;
    const art::MeshData* mesh = library->Mesh("character_enemy", error);
    ASSERT_NE(mesh, nullptr) << error;
    // 2.5 m ahead, the vest's middle (1.27 m up) on the line of sight.
    engine::SkinnedMeshRenderer& body =
        testing::SkinnedSoldier(*mesh, "Soldier", {0.0f, -1.27f, 2.5f}, engine::Color{0.9f, 0.1f, 0.1f, 1.0f});
    EXPECT_TRUE(Reddish(Center())) << "the vest on the line of sight";
    EXPECT_GT(_renderer->lastFrame().bones.size(), 0u);

    // The hips bone tips the whole body over sideways, as a ragdoll falling does: the skin goes with it, out
    // of the line of sight, and the vest now lies beside the hips, below it.
    engine::GameObject::Find("Hips")->transform().SetLocalRotation(Quaternion::AngleAxis(80.0f, Vector3::Forward()));
    const Picture fallen = Frame();
    EXPECT_TRUE(Skyish(fallen.At(kWidth / 2, kHeight / 2))) << "the body fell out of the line of sight";
    bool low = false;
    for (int y = kHeight / 4; y < kHeight / 2 - 5 && !low; ++y)
        for (int x = 0; x < kWidth && !low; ++x) low = Reddish(fallen.At(x, y));
    EXPECT_TRUE(low) << "and lies lower down in the picture";
    EXPECT_EQ(body.bones.size(), mesh->bones.size());
}

TEST_F(GpuTest, EachSurfacesImpactShowsItsOwnColours) {
    Eye();
    Sun();
    engine::RenderSettings::Current().skyColor = {0.08f, 0.09f, 0.12f, 1};  // a night sky, so light adds up
    content::RegisterImpactContent();
    const Picture background = Frame();
    struct Case {
        const char* effect;
        bool (*looks)(Rgb);
    };
    const Case cases[] = {
        {"Impact Sparks", [](Rgb c) { return c.r > 100 && c.r > c.b + 25; }},
        {"Impact Blood", [](Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b; }},
        {"Impact Snow",
         [](Rgb c) {
             return std::min({c.r, c.g, c.b}) > 170;
         }},
        {"Impact Splinters", [](Rgb c) { return c.r > c.g && c.g > c.b && c.r < 200; }},
        {"Impact Concrete", [](Rgb c) { return std::abs(c.r - c.b) < 40 && c.r > 60 && c.r < 200; }},
        {"Explosion", [](Rgb c) { return c.r > 150 && c.r > c.b + 40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Struck 3 m ahead on a wall facing the eye: the effect leaves along the normal, towards the eye.
        const float distance = std::string_view(c.effect) == "Explosion" ? 12.0f : 3.0f;
        engine::GameObject* effect = engine::Instantiate(c.effect, Vector3{0.0f, 0.0f, distance},
                                                         Quaternion::LookRotation(Vector3::Back()), nullptr);
        ASSERT_NE(effect, nullptr);
        for (int frame = 0; frame < 5; ++frame) Frame();
        const Rgb mean = MeanOfChanged(Frame(), background);
        EXPECT_TRUE(c.looks(mean)) << mean.r << " " << mean.g << " " << mean.b;
        engine::DestroyImmediate(effect);
    }
}

}  // namespace
}  // namespace desktop

#endif  // SNIPER_DESKTOP_TESTS
