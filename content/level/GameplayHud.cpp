#include "content/level/GameplayHud.h"

#include <utility>

#include "content/level/AccessibilityHud.h"
#include "content/level/HudWidgets.h"
#include "content/level/IndicatorHud.h"
#include "content/level/ResultPanels.h"
#include "content/menu/MenuStyle.h"
#include "content/rifles/RifleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/EnemiesLeftCounter.h"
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
using menu::colour::kCash;
using menu::colour::kDanger;
using menu::colour::kGold;
constexpr Color kAmmo{0.98f, 0.84f, 0.55f, 1.0f};

// The buttons the regions make, bound once the display, the panels and the countdown all exist.
struct HudButtons {
    engine::Button* pause = nullptr;
    engine::Button* reload = nullptr;
    engine::Button* objectiveContinue = nullptr;
    game::TypewriterEffect* objectiveTypewriter = nullptr;
    engine::Button* helpOk = nullptr;
};

// The HUD's layout fits a canvas of 1280 x 720 units and up (the canvas scaler's smallest), landscape or
// portrait. Top edge, first row: the level and the enemies left on the left, the countdown in the middle, the
// balances and the pause button on the right; second row: the objective.
void BuildTopBar(RectTransform& ingame, game::GameplayUIHandler& display, game::GameplayLevelsTimer& timer,
                 HudButtons& buttons) {
    Chip(ingame, "Level Chip", kTopLeft, {130.0f, -54.0f}, {220.0f, 68.0f});
    display.globalLevelText = Label(ingame, "Level Label", kTopLeft, {130.0f, -54.0f}, {200.0f, 68.0f}, 48, "",
                                    engine::TextAnchor::MiddleCenter, true);
    display.enemiesLeftText = IconChip(ingame, "Enemies Left", kTopLeft, {340.0f, -54.0f}, {170.0f, 68.0f},
                                       menu::kEnemyIcon, kDanger, 36, "");
    display.objectiveText = Label(ingame, "Objective Label", kTop, {0.0f, -140.0f}, {1000.0f, 64.0f}, 30, "");
    engine::Text& timerLabel =
        Label(ingame, "Timer", kTop, {0.0f, -54.0f}, {220.0f, 72.0f}, 60, "", engine::TextAnchor::MiddleCenter, true);
    timer.timerText = timerLabel;
    timer.timerTextObject = timerLabel.gameObject();
    display.cashText =
        IconChip(ingame, "Cash", kTopRight, {-470.0f, -54.0f}, {200.0f, 68.0f}, menu::kCashIcon, kCash, 36, "0");
    display.goldText =
        IconChip(ingame, "Gold", kTopRight, {-255.0f, -54.0f}, {200.0f, 68.0f}, menu::kGoldIcon, kGold, 36, "0");
    buttons.pause = &ButtonElement(ingame, "Pause Button", kTopRight, {-76.0f, -70.0f}, {104.0f, 104.0f}, "II");
    display.pauseBtn = buttons.pause->gameObject();
}

// Bottom right: the magazine and the reload button (hidden until the rifle asks for it).
void BuildAmmoCorner(RectTransform& ingame, game::GameplayUIHandler& display, HudButtons& buttons) {
    display.ammoCounter =
        IconChip(ingame, "Ammo", kBottomRight, {-140.0f, 60.0f}, {230.0f, 76.0f}, menu::kAmmoIcon, kAmmo, 44, "");
    buttons.reload =
        &ButtonElement(ingame, "Reload Button", kBottomRight, {-140.0f, 170.0f}, {230.0f, 96.0f}, "RELOAD");
    buttons.reload->gameObject().SetActive(false);
    display.reloadBtn = buttons.reload->gameObject();
}

// Bottom left: the rifle's health bar and percentage.
void BuildHealthBar(RectTransform& ingame, game::GameplayUIHandler& display) {
    RectTransform& health = Chip(ingame, "Health", kBottomLeft, {230.0f, 60.0f}, {420.0f, 60.0f});
    RectTransform& bar = engine::UiBuild::CreateElement("Health Bar", health, kCentre, {0.0f, 0.0f}, {400.0f, 40.0f});
    auto& barImage = bar.gameObject().AddComponent<engine::Image>();
    barImage.SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    barImage.SetType(engine::ImageType::Filled);
    barImage.SetFillMethod(engine::FillMethod::Horizontal);
    barImage.SetRaycastTarget(false);
    display.healthGameobject = health.gameObject();
    display.healthBarImage = barImage;
    display.healthPercentageText = Label(health, "Health Percent", kCentre, {0.0f, 0.0f}, {420.0f, 60.0f}, 32, "100%");
}

// Over the whole screen and around its centre: the red hit flash and the texts of hits on enemies. The damage
// number is placed at the enemy it hit (bottom-left anchored: the display moves it there).
void BuildHitFeedback(RectTransform& ingame, game::GameplayUIHandler& display) {
    RectTransform& flash = engine::UiBuild::CreateStretched("Hit Effect", ingame);
    CoverScreen(flash);
    auto& flashImage = flash.gameObject().AddComponent<engine::Image>();
    flashImage.SetColor(Color{0.8f, 0.0f, 0.0f, 0.35f});
    flashImage.SetRaycastTarget(false);
    flash.gameObject().SetActive(false);
    display.HitEffectImage = flashImage;
    // Until the first hit places them, the texts stand beside the reticle.
    RectTransform& layer = engine::UiBuild::CreateStretched("Hit Texts", ingame);
    CoverScreen(layer);
    RectTransform& anchor = engine::UiBuild::CreateElement("At Enemy", layer, kBottomLeft, {1120.0f, 620.0f}, {0, 0});
    display.hitTextAnchor = anchor;
    engine::Text& damage = Label(anchor, "Damage Enemy", kCentre, {0.0f, 70.0f}, {220.0f, 60.0f}, 48, "",
                                 engine::TextAnchor::MiddleCenter, true);
    damage.SetColor(Color{1.0f, 0.86f, 0.3f, 1.0f});
    damage.gameObject().SetActive(false);
    display.damageEnemyText = damage;
    display.injuryText = Label(anchor, "Injury", kCentre, {0.0f, 125.0f}, {520.0f, 56.0f}, 36, "",
                               engine::TextAnchor::MiddleCenter, true);
}

// The panels of the start of play: the objective, the first level's help, and the hints and alerts that let
// touches through.
void BuildStartPanels(RectTransform& root, game::GameplayUIHandler& display, game::GameplayUIPanels& panels,
                      HudButtons& buttons) {
    RectTransform& objective = Panel(root, "ObjectivePanel", true);
    RectTransform& objectiveCard = Card(objective, "Card", {0.0f, 10.0f}, {1120.0f, 480.0f});
    Label(objectiveCard, "Title", kTop, {0.0f, -60.0f}, {900.0f, 80.0f}, 64, "OBJECTIVE",
          engine::TextAnchor::MiddleCenter, true);
    engine::Text& typed = Label(objectiveCard, "Objective Text", kCentre, {0.0f, 20.0f}, {1040.0f, 150.0f}, 40, "");
    buttons.objectiveContinue =
        &ButtonElement(objective, "Continue Button", kCentre, {0.0f, -150.0f}, {460.0f, 110.0f}, "TAP TO CONTINUE");
    panels.ObjectivePanel = objective.gameObject();
    auto& typewriter = objective.gameObject().AddComponent<game::TypewriterEffect>();
    typewriter.uiText = typed;
    typewriter.isObjectiveText = true;
    typewriter.gameplayUIPanels = panels;
    typewriter.TapToContinueBtnOnObjectivePanel = buttons.objectiveContinue->gameObject();
    typewriter.ObjectivePanel = objective.gameObject();
    buttons.objectiveTypewriter = &typewriter;

    RectTransform& help = Panel(root, "HelpPanel", true);
    Card(help, "Card", {0.0f, 0.0f}, {1160.0f, 520.0f});
    display.helpDialogueBox = Label(help, "Help Text", kCentre, {0.0f, 70.0f}, {1080.0f, 260.0f}, 40, "");
    buttons.helpOk = &ButtonElement(help, "OK Button", kCentre, {0.0f, -170.0f}, {300.0f, 110.0f}, "OK");
    panels.HelpPanel = help.gameObject();

    RectTransform& aimHint = Panel(root, "AimAndReleaseToShootPanel", false);
    Label(aimHint, "Hint", kCentre, {0.0f, -230.0f}, {1200.0f, 80.0f}, 40, "TOUCH AND DRAG TO AIM, RELEASE TO SHOOT",
          engine::TextAnchor::MiddleCenter, true);
    panels.AimAndReleaseToShootPanel = aimHint.gameObject();
    RectTransform& releaseHint = Panel(root, "NowReleaseToShootPanel", false);
    Label(releaseHint, "Hint", kCentre, {0.0f, -230.0f}, {900.0f, 80.0f}, 52, "RELEASE TO SHOOT",
          engine::TextAnchor::MiddleCenter, true);
    panels.NowReleaseToShootPanel = releaseHint.gameObject();
    RectTransform& incoming = Panel(root, "AlertIncomingEnemiesPanel", false);
    Label(incoming, "Alert", kCentre, {0.0f, 220.0f}, {900.0f, 90.0f}, 64, "ENEMIES INCOMING",
          engine::TextAnchor::MiddleCenter, true)
        .SetColor(kDanger);
    panels.AlertIncomingEnemiesPanel = incoming.gameObject();
    RectTransform& boss = Panel(root, "AlertBossObjectivePanel", false);
    Label(boss, "Alert", kCentre, {0.0f, 220.0f}, {900.0f, 90.0f}, 64, "BOSS LEVEL", engine::TextAnchor::MiddleCenter,
          true)
        .SetColor(kDanger);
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
    result.touchInput = BuildTouchSurface(root, camera, handler);

    // The in-game panel keeps its edge elements inside the safe area; the indicators place their own.
    RectTransform& ingame = engine::UiBuild::CreateStretched("IngamePanel", root);
    ingame.gameObject().AddComponent<engine::SafeArea>();
    BuildIndicators(ingame);
    auto& display = ingame.gameObject().AddComponent<game::GameplayUIHandler>();
    display.gameplayHandler = handler;
    display.worldCamera = camera;
    ingame.gameObject().AddComponent<game::EnemiesLeftCounter>().display = display;
    timer.gameplayHandler = handler;
    HudButtons buttons;
    BuildTopBar(ingame, display, timer, buttons);
    BuildAmmoCorner(ingame, display, buttons);
    BuildHealthBar(ingame, display);
    BuildHitFeedback(ingame, display);
    BuildAccessibilityHud(ingame, handler, camera);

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
