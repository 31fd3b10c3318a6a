#include "content/level/GameplayHud.h"

#include <utility>

#include "content/level/AccessibilityHud.h"
#include "content/level/HudWidgets.h"
#include "content/level/IndicatorHud.h"
#include "content/level/ResultPanels.h"
#include "content/rifles/RifleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/menu/TypewriterEffect.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/services/GameplayUIPanels.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using namespace content::hud;

// The buttons the regions make, bound once the display, the panels and the countdown all exist.
struct HudButtons {
    engine::Button* pause = nullptr;
    engine::Button* reload = nullptr;
    engine::Button* objectiveContinue = nullptr;
    game::TypewriterEffect* objectiveTypewriter = nullptr;
    engine::Button* helpOk = nullptr;
};

// Top edge: level and objective labels, the countdown, the balances and the pause button.
void BuildTopBar(RectTransform& ingame, game::GameplayUIHandler& display, game::GameplayLevelsTimer& timer,
                 HudButtons& buttons) {
    display.globalLevelText = Label(ingame, "Level Label", kTopLeft, {190.0f, -50.0f}, {340.0f, 60.0f}, 40, "",
                                    engine::TextAnchor::MiddleLeft);
    display.objectiveText = Label(ingame, "Objective Label", kTop, {0.0f, -50.0f}, {900.0f, 60.0f}, 32, "");
    engine::Text& timerLabel = Label(ingame, "Timer", kTop, {0.0f, -115.0f}, {240.0f, 60.0f}, 44, "");
    timer.timerText = timerLabel;
    timer.timerTextObject = timerLabel.gameObject();
    display.cashText = Label(ingame, "Cash Label", kTopRight, {-330.0f, -50.0f}, {200.0f, 50.0f}, 32, "0");
    display.goldText = Label(ingame, "Gold Label", kTopRight, {-330.0f, -100.0f}, {200.0f, 50.0f}, 32, "0");
    buttons.pause = &ButtonElement(ingame, "Pause Button", kTopRight, {-90.0f, -70.0f}, {110.0f, 110.0f}, "II");
    display.pauseBtn = buttons.pause->gameObject();
}

// Bottom right: the magazine and the reload button (hidden until the rifle asks for it).
void BuildAmmoCorner(RectTransform& ingame, game::GameplayUIHandler& display, HudButtons& buttons) {
    display.ammoCounter = Label(ingame, "Ammo Counter", kBottomRight, {-150.0f, 80.0f}, {220.0f, 60.0f}, 40, "");
    buttons.reload =
        &ButtonElement(ingame, "Reload Button", kBottomRight, {-150.0f, 190.0f}, {220.0f, 90.0f}, "RELOAD");
    buttons.reload->gameObject().SetActive(false);
    display.reloadBtn = buttons.reload->gameObject();
}

// Bottom left: the rifle's health bar and percentage.
void BuildHealthBar(RectTransform& ingame, game::GameplayUIHandler& display) {
    RectTransform& health =
        engine::UiBuild::CreateElement("Health", ingame, kBottomLeft, {260.0f, 80.0f}, {420.0f, 60.0f});
    health.gameObject().AddComponent<engine::Image>().SetColor(Color{0.1f, 0.1f, 0.1f, 0.8f});
    RectTransform& bar = engine::UiBuild::CreateStretched("Health Bar", health);
    auto& barImage = bar.gameObject().AddComponent<engine::Image>();
    barImage.SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    barImage.SetType(engine::ImageType::Filled);
    barImage.SetFillMethod(engine::FillMethod::Horizontal);
    barImage.SetRaycastTarget(false);
    display.healthGameobject = health.gameObject();
    display.healthBarImage = barImage;
    display.healthPercentageText = Label(health, "Health Percent", kCentre, {0.0f, 0.0f}, {420.0f, 60.0f}, 30, "100%");
}

// Over the whole screen and around its centre: the red hit flash and the texts of hits on enemies.
void BuildHitFeedback(RectTransform& ingame, game::GameplayUIHandler& display) {
    RectTransform& flash = engine::UiBuild::CreateStretched("Hit Effect", ingame);
    auto& flashImage = flash.gameObject().AddComponent<engine::Image>();
    flashImage.SetColor(Color{0.8f, 0.0f, 0.0f, 0.35f});
    flashImage.SetRaycastTarget(false);
    flash.gameObject().SetActive(false);
    display.HitEffectImage = flashImage;
    display.injuryText = Label(ingame, "Injury", kCentre, {0.0f, 200.0f}, {600.0f, 50.0f}, 30, "");
    engine::Text& damage = Label(ingame, "Damage Enemy", kCentre, {160.0f, 80.0f}, {200.0f, 50.0f}, 34, "");
    damage.gameObject().SetActive(false);
    display.damageEnemyText = damage;
}

// The panels of the start of play: the objective, the first level's help, and the hints and alerts that let
// touches through.
void BuildStartPanels(RectTransform& root, game::GameplayUIHandler& display, game::GameplayUIPanels& panels,
                      HudButtons& buttons) {
    RectTransform& objective = Panel(root, "ObjectivePanel", true);
    Label(objective, "Title", kCentre, {0.0f, 160.0f}, {900.0f, 80.0f}, 54, "OBJECTIVE");
    engine::Text& typed = Label(objective, "Objective Text", kCentre, {0.0f, 30.0f}, {1300.0f, 150.0f}, 40, "");
    buttons.objectiveContinue =
        &ButtonElement(objective, "Continue Button", kCentre, {0.0f, -140.0f}, {420.0f, 110.0f}, "TAP TO CONTINUE");
    panels.ObjectivePanel = objective.gameObject();
    auto& typewriter = objective.gameObject().AddComponent<game::TypewriterEffect>();
    typewriter.uiText = typed;
    typewriter.isObjectiveText = true;
    typewriter.gameplayUIPanels = panels;
    typewriter.TapToContinueBtnOnObjectivePanel = buttons.objectiveContinue->gameObject();
    typewriter.ObjectivePanel = objective.gameObject();
    buttons.objectiveTypewriter = &typewriter;

    RectTransform& help = Panel(root, "HelpPanel", true);
    display.helpDialogueBox = Label(help, "Help Text", kCentre, {0.0f, 80.0f}, {1100.0f, 240.0f}, 40, "");
    buttons.helpOk = &ButtonElement(help, "OK Button", kCentre, {0.0f, -160.0f}, {300.0f, 110.0f}, "OK");
    panels.HelpPanel = help.gameObject();

    RectTransform& aimHint = Panel(root, "AimAndReleaseToShootPanel", false);
    Label(aimHint, "Hint", kCentre, {0.0f, -300.0f}, {1200.0f, 80.0f}, 44, "TOUCH AND DRAG TO AIM, RELEASE TO SHOOT");
    panels.AimAndReleaseToShootPanel = aimHint.gameObject();
    RectTransform& releaseHint = Panel(root, "NowReleaseToShootPanel", false);
    Label(releaseHint, "Hint", kCentre, {0.0f, -300.0f}, {900.0f, 80.0f}, 48, "RELEASE TO SHOOT");
    panels.NowReleaseToShootPanel = releaseHint.gameObject();
    RectTransform& incoming = Panel(root, "AlertIncomingEnemiesPanel", false);
    Label(incoming, "Alert", kCentre, {0.0f, 300.0f}, {900.0f, 90.0f}, 56, "ENEMIES INCOMING");
    panels.AlertIncomingEnemiesPanel = incoming.gameObject();
    RectTransform& boss = Panel(root, "AlertBossObjectivePanel", false);
    Label(boss, "Alert", kCentre, {0.0f, 300.0f}, {900.0f, 90.0f}, 56, "BOSS LEVEL");
    panels.AlertBossObjectivePanel = boss.gameObject();
}

void BindButtons(const HudButtons& buttons, game::GameplayUIHandler& display, game::GameplayUIPanels& panels) {
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    const engine::Ref<game::GameplayUIHandler> displayRef(display);
    Bind(*buttons.pause, panelsRef, [panelsRef] { panelsRef->OpenPausePanel(); });
    Bind(*buttons.reload, displayRef, [displayRef] { displayRef->ReloadWeapon(); });
    Bind(*buttons.helpOk, panelsRef, [panelsRef] { panelsRef->HideHelpDialogueBox(); });
    // Dismissing the objective stops its typing, starts the countdown and returns to play.
    const engine::Ref<game::TypewriterEffect> typewriterRef(buttons.objectiveTypewriter);
    Bind(*buttons.objectiveContinue, typewriterRef, [typewriterRef] { typewriterRef->SkipObjective(); });
}

}  // namespace

GameplayHud BuildGameplayHud(game::GameplayHandler& handler, game::GameplayLevelsTimer& timer,
                             engine::Ref<engine::Camera> camera) {
    GameplayHud result;
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Gameplay Canvas", 10);
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();

    // The touch surface comes first, at the bottom of the canvas, so every button lies above it.
    const engine::Ref<engine::Camera> view = camera;
    result.touchInput = BuildTouchSurface(root, std::move(camera), handler);

    RectTransform& ingame = engine::UiBuild::CreateStretched("IngamePanel", root);
    BuildIndicators(ingame);
    auto& display = ingame.gameObject().AddComponent<game::GameplayUIHandler>();
    display.gameplayHandler = handler;
    timer.gameplayHandler = handler;
    HudButtons buttons;
    BuildTopBar(ingame, display, timer, buttons);
    BuildAmmoCorner(ingame, display, buttons);
    BuildHealthBar(ingame, display);
    BuildHitFeedback(ingame, display);
    BuildAccessibilityHud(ingame, handler, view);

    auto& panels = root.gameObject().AddComponent<game::GameplayUIPanels>();
    panels.gameplayHandler = handler;
    panels.IngamePanel = ingame.gameObject();
    BuildStartPanels(root, display, panels, buttons);
    buttons.objectiveTypewriter->gameplayHandler = handler;
    BuildResultPanels(root, handler, display, panels);
    BindButtons(buttons, display, panels);

    handler.gameplayUIHandler = display;
    handler.gameplayUIPanels = panels;
    result.display = &display;
    result.panels = &panels;
    return result;
}

}  // namespace content
