// How the heads-up display sits on the screen: its edge elements and panel buttons inside a notched phone's safe
// area, text that stays readable on small and portrait screens, and the hit texts at the enemy for a moment.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/EnemiesLeftCounter.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/LevelFixture.h"
#include "game/services/GameplayUIPanels.h"

namespace game {
namespace {

using engine::Rect;
using testing::LevelFixture;
using testing::LevelScene;

Rect ScreenRect(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) return {};
    return object->GetComponent<engine::RectTransform>()->screenRect();
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.01f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e && inner.yMin() >= outer.yMin() - e &&
           inner.yMax() <= outer.yMax() + e;
}

class HudLayoutTest : public LevelFixture {};

// A notch and rounded corners: every element at an edge of the in-game screen, and the buttons of a panel, move
// in by the insets; the panel's shade still covers the whole screen.
TEST_F(HudLayoutTest, SafeAreaInsetsMoveEdgeElementsInside) {
    SetProgress(1, 3);  // the pause button shows from level 3
    LevelScene s = BuildLevel();
    engine.SetScreenSize(1280, 720);
    engine.Step();
    // The counter and the health bar show as they would in play.
    engine::GameObject::Find("Gameplay Canvas/IngamePanel")->GetComponent<EnemiesLeftCounter>()->SetEnabled(false);
    s.hud->UpdateEnemiesLeft(4);
    s.hud->ActivateHealthObject();
    engine.Step();
    const std::vector<std::string> edges = {"Level Chip",   "Enemies Left", "Cash",  "Gold",
                                            "Pause Button", "Ammo",         "Health"};
    auto rects = [&edges] {
        std::vector<Rect> out;
        for (const std::string& name : edges) out.push_back(ScreenRect("Gameplay Canvas/IngamePanel/" + name));
        return out;
    };
    const std::vector<Rect> before = rects();

    engine::UiSystem& ui = *engine::UiSystem::Current();
    ui.SetSafeAreaInsets({.left = 96, .top = 40, .right = 64, .bottom = 30});
    engine.Step();
    const Rect safe = ui.safeArea();
    const std::vector<Rect> after = rects();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        EXPECT_TRUE(Inside(after[i], safe)) << edges[i];
        EXPECT_FALSE(Inside(before[i], safe)) << edges[i] << " was already clear of the insets: a weak case";
    }
    // Left-anchored elements move right by the left inset, right-anchored ones left by the right inset.
    EXPECT_NEAR(after[0].x - before[0].x, 96.0f, 0.5f);
    EXPECT_NEAR(after[4].xMax() - before[4].xMax(), -64.0f, 0.5f);
    EXPECT_NEAR(after[6].y - before[6].y, 30.0f, 0.5f);

    s.panels->PausePanel->SetActive(true);
    engine.Step();
    for (const char* button : {"Resume Button", "Replay Button", "Exit Button"})
        EXPECT_TRUE(Inside(ScreenRect(std::string("Gameplay Canvas/PausePanel/") + button), safe)) << button;
    const Rect shade = ScreenRect("Gameplay Canvas/PausePanel/Shade");
    EXPECT_NEAR(shade.width, 1280.0f, 0.5f);
    EXPECT_NEAR(shade.height, 720.0f, 0.5f);
}

struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
};

class HudTextSizeTest : public LevelFixture, public ::testing::WithParamInterface<ScreenCase> {};

// On a small landscape window and a portrait phone, every label of the in-game screen and of each panel draws
// at 14 device px or more.
TEST_P(HudTextSizeTest, EveryLabelIsAtLeastFourteenDevicePixels) {
    const ScreenCase& c = GetParam();
    SetProgress(1, 3);
    LevelScene s = BuildLevel();
    engine.SetScreenSize(c.width, c.height);
    engine::UiSystem& ui = *engine::UiSystem::Current();
    ui.SetDisplayDpi(c.dpi);
    engine.Step();
    s.hud->UpdateInjuryText("Target Down");
    s.hud->ActivateDamageEnemyText("-42");
    s.hud->UpdateEnemiesLeft(3);
    GameplayUIPanels& p = *s.panels;
    const engine::Ref<engine::GameObject> panels[] = {{},
                                                      p.ObjectivePanel,
                                                      p.HelpPanel,
                                                      p.PausePanel,
                                                      p.MissionCompletePanel,
                                                      p.MissionFailedPanel,
                                                      p.AimAndReleaseToShootPanel,
                                                      p.AlertIncomingEnemiesPanel,
                                                      p.ReleaseFor2SecondToUnZoomPanel};
    for (const engine::Ref<engine::GameObject>& panel : panels) {
        if (panel) panel->SetActive(true);
        engine.Step();
        const engine::UiDrawList& list = ui.BuildDrawList();
        std::size_t labels = 0;
        for (const engine::UiDrawText& text : list.texts) {
            ++labels;
            EXPECT_GE(text.fontSize, 14.0f) << (panel ? panel->name : "in game") << ": object " << text.objectId;
        }
        EXPECT_GT(labels, 0u);
        if (panel) panel->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HudTextSizeTest,
                         ::testing::Values(ScreenCase{"Landscape640", 640, 360, 96},
                                           ScreenCase{"Portrait720", 720, 1280, 96},
                                           ScreenCase{"DensePortrait720", 720, 1280, 320}),
                         testing::CaseName<ScreenCase>);

// The damage number and the kill text stand where the bullet struck the enemy and leave after their time, even
// in slow motion.
TEST_F(HudLayoutTest, HitTextsStandAtTheEnemyAndLeaveOnTime) {
    LevelScene s = BuildLevel();
    engine.SetScreenSize(1280, 720);
    engine::GameObject& eye = engine::GameObject::Create(engine::GameObjectDef{.name = "Eye"});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    s.hud->worldCamera = camera;
    engine.Step();

    const engine::Vector3 struck{2.0f, 1.0f, 20.0f};
    s.hud->ActivateDamageEnemyText("-42", struck);
    s.hud->UpdateInjuryText("Target Down");
    engine.Step();
    const engine::Vector3 expected = camera.WorldToScreenPoint(struck);
    engine::Text& damage = *s.hud->damageEnemyText.Get();
    engine::Text& injury = *s.hud->injuryText.Get();
    ASSERT_TRUE(damage.gameObject().activeInHierarchy());
    ASSERT_TRUE(injury.gameObject().activeInHierarchy());
    const Rect anchor = s.hud->hitTextAnchor->screenRect();
    EXPECT_NEAR(anchor.x, expected.x, 0.5f);
    EXPECT_NEAR(anchor.y, expected.y, 0.5f);
    EXPECT_GT(damage.rectTransform()->screenRect().center().y, expected.y) << "above the point struck";

    // Slow motion must not keep the texts: they leave on real time.
    const engine::SlowMotionRun slow = engine.timeScaleOwners().BeginSlowMotion("test", 0.1f);
    StepSeconds(GameplayUIHandler::kHitTextSeconds - 0.2f);
    EXPECT_TRUE(damage.gameObject().activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(damage.gameObject().activeSelf());
    EXPECT_FALSE(injury.gameObject().activeSelf());
    EXPECT_EQ(injury.text(), "Target Down") << "the text stays for whoever reads it";
}

}  // namespace
}  // namespace game
