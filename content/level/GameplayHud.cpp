/*
 * Builds the play-time interface in code and connects it to the level's handler and countdown.
 * Small helpers make labels, buttons and hidden panels; BuildGameplayHud calls them in drawing
 * order, since later siblings lie above earlier ones and receive touches first. Two components
 * share the result: the display holds the texts, bars and images, and the panels component holds
 * the panel objects to switch between. Button actions are connected after both have been filled
 * in, and the handler is given its references to them at the end.
 */
#include "content/level/GameplayHud.h"

#include "content/rifles/RifleContent.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/services/GameplayUIPanels.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Anchors of the canvas corners and edges.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};

// An alpha of 0.72 darkens the level behind a blocking panel but leaves it faintly visible.
constexpr Color kPanelShade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kButtonColour{0.16f, 0.45f, 0.22f, 0.95f};

// The position is an offset from the anchor with y pointing up, so elements anchored to the top or
// right edge need negative offsets to move inwards: kTop with (0, -115) lies 115 units below the
// middle of the top edge.
engine::Text& Label(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                    int fontSize, std::string text, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    auto& label = element.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);  // labels never swallow a touch meant for the rifle
    return label;
}

// The image gives the button its touchable area, since the caption on it ignores touches. The
// object's name and the caption are separate: the name identifies the element in the hierarchy,
// the caption is what the player reads.
engine::Button& ButtonElement(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                              std::string caption) {
    RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    element.gameObject().AddComponent<engine::Image>().SetColor(kButtonColour);
    auto& button = element.gameObject().AddComponent<engine::Button>();
    // The caption has the button's own size and is centred on it, so it covers the button exactly
    // and its text is centred in it.
    Label(element, "Label", kCentre, {0.0f, 0.0f}, size, 34, std::move(caption));
    return button;
}

// A full-screen panel, hidden. A blocking panel has a shade that stops touches from reaching the rifle.
RectTransform& Panel(RectTransform& canvas, std::string name, bool blocking) {
    RectTransform& panel = engine::UiBuild::CreateStretched(std::move(name), canvas);
    // Without this image the panel has nothing of its own to catch a touch, and labels do not
    // catch any either, so the player can go on aiming while a hint is shown.
    if (blocking) panel.gameObject().AddComponent<engine::Image>().SetColor(kPanelShade);
    panel.gameObject().SetActive(false);
    return panel;
}

// The callers pass as owner the component that the action uses without testing it. Anything else
// an action needs has to be tested inside it.
void Bind(engine::Button& button, const engine::OwnerRef& owner, std::function<void()> action) {
    button.onClick.Subscribe(owner, std::move(action));
}

}  // namespace

// The order of the steps matters: touch surface, in-game display, panels, then button actions.
// Moving a block changes what covers what, and the actions use components that must exist by then.
GameplayHud BuildGameplayHud(game::GameplayHandler& handler, game::GameplayLevelsTimer& timer,
                             engine::Ref<engine::Camera> camera) {
    GameplayHud result;
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Gameplay Canvas", 10);
    // The canvas must come with a RectTransform, as the result is used without a test. The touch
    // surface and the panels become its direct children.
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();

    // ---- touch surface (bottom of the canvas, so every button lies above it) ----
    result.touchInput = BuildTouchSurface(root, std::move(camera), handler);

    // ---- the in-game display ----
    RectTransform& ingame = engine::UiBuild::CreateStretched("IngamePanel", root);
    // The display component sits on the in-game panel itself, so deactivating that panel
    // deactivates the component's object as well.
    auto& display = ingame.gameObject().AddComponent<game::GameplayUIHandler>();
    display.gameplayHandler = handler;
    display.globalLevelText = Label(ingame, "Level Label", kTopLeft, {190.0f, -50.0f}, {340.0f, 60.0f}, 40, "",
                                    engine::TextAnchor::MiddleLeft);
    display.objectiveText = Label(ingame, "Objective Label", kTop, {0.0f, -50.0f}, {900.0f, 60.0f}, 32, "");
    // Kept in a local because this label belongs to the countdown and not to the display; it is
    // handed over further down.
    engine::Text& timerLabel = Label(ingame, "Timer", kTop, {0.0f, -115.0f}, {240.0f, 60.0f}, 44, "");
    display.cashText = Label(ingame, "Cash Label", kTopRight, {-330.0f, -50.0f}, {200.0f, 50.0f}, 32, "0");
    display.goldText = Label(ingame, "Gold Label", kTopRight, {-330.0f, -100.0f}, {200.0f, 50.0f}, 32, "0");
    engine::Button& pause = ButtonElement(ingame, "Pause Button", kTopRight, {-90.0f, -70.0f}, {110.0f, 110.0f}, "II");
    display.pauseBtn = pause.gameObject();
    display.ammoCounter = Label(ingame, "Ammo Counter", kBottomRight, {-150.0f, 80.0f}, {220.0f, 60.0f}, 40, "");
    engine::Button& reload =
        ButtonElement(ingame, "Reload Button", kBottomRight, {-150.0f, 190.0f}, {220.0f, 90.0f}, "RELOAD");
    // Hidden until something activates the object through display.reloadBtn. Its action is still
    // connected below, which does not need the button to be visible.
    reload.gameObject().SetActive(false);
    display.reloadBtn = reload.gameObject();

    // Three layers in creation order: a dark box, the coloured bar stretched over it, and the
    // percentage text on top.
    RectTransform& health =
        engine::UiBuild::CreateElement("Health", ingame, kBottomLeft, {260.0f, 80.0f}, {420.0f, 60.0f});
    health.gameObject().AddComponent<engine::Image>().SetColor(Color{0.1f, 0.1f, 0.1f, 0.8f});
    RectTransform& bar = engine::UiBuild::CreateStretched("Health Bar", health);
    auto& barImage = bar.gameObject().AddComponent<engine::Image>();
    barImage.SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    // As a horizontally filled image the bar can show a fraction of its width, such as 0.6 for 60
    // percent, without its rectangle being resized.
    barImage.SetType(engine::ImageType::Filled);
    barImage.SetFillMethod(engine::FillMethod::Horizontal);
    barImage.SetRaycastTarget(false);
    display.healthGameobject = health.gameObject();
    display.healthBarImage = barImage;
    display.healthPercentageText = Label(health, "Health Percent", kCentre, {0.0f, 0.0f}, {420.0f, 60.0f}, 30, "100%");

    RectTransform& flash = engine::UiBuild::CreateStretched("Hit Effect", ingame);
    auto& flashImage = flash.gameObject().AddComponent<engine::Image>();
    flashImage.SetColor(Color{0.8f, 0.0f, 0.0f, 0.35f});
    // The flash covers the whole in-game panel and is created after the pause and reload buttons,
    // so it would take their touches if it were a raycast target.
    flashImage.SetRaycastTarget(false);
    flash.gameObject().SetActive(false);
    display.HitEffectImage = flashImage;
    // The three hit texts are created after the flash, so they stay readable above its red tint.
    display.hitBodyPartText = Label(ingame, "Body Part Hit", kCentre, {0.0f, 260.0f}, {600.0f, 60.0f}, 40, "");
    display.injuryText = Label(ingame, "Injury", kCentre, {0.0f, 200.0f}, {600.0f, 50.0f}, 30, "");
    engine::Text& damage = Label(ingame, "Damage Enemy", kCentre, {160.0f, 80.0f}, {200.0f, 50.0f}, 34, "");
    // Only this hit text starts inactive; the two above are active but empty.
    damage.gameObject().SetActive(false);
    display.damageEnemyText = damage;

    timer.timerText = timerLabel;
    // The countdown gets both the text to write and the object that carries it, so it can also
    // show or hide the label.
    timer.timerTextObject = timerLabel.gameObject();
    timer.gameplayHandler = handler;

    // ---- panels ----
    auto& panels = root.gameObject().AddComponent<game::GameplayUIPanels>();
    // The panels component sits on the canvas root and not on a panel, so it stays active
    // whichever panel is hidden.
    panels.gameplayHandler = handler;
    // Not made by Panel(), so it stays active from the start, while the panels below begin hidden.
    panels.IngamePanel = ingame.gameObject();

    // The panels are created after the in-game panel, so the shade of a blocking one also covers
    // the pause and reload buttons.
    RectTransform& objective = Panel(root, "ObjectivePanel", true);
    Label(objective, "Title", kCentre, {0.0f, 120.0f}, {900.0f, 80.0f}, 54, "OBJECTIVE");
    engine::Button& start =
        ButtonElement(objective, "Continue Button", kCentre, {0.0f, -140.0f}, {420.0f, 110.0f}, "TAP TO CONTINUE");
    panels.ObjectivePanel = objective.gameObject();

    RectTransform& help = Panel(root, "HelpPanel", true);
    // The help panel is split between the two components: the display holds its text, the panels
    // component holds the object to show or hide.
    display.helpDialogueBox = Label(help, "Help Text", kCentre, {0.0f, 80.0f}, {1100.0f, 240.0f}, 40, "");
    engine::Button& helpOk = ButtonElement(help, "OK Button", kCentre, {0.0f, -160.0f}, {300.0f, 110.0f}, "OK");
    panels.HelpPanel = help.gameObject();

    // This hint and the three panels after it are not blocking. Their text sits 300 units above or
    // below the centre, which leaves the middle of the view clear.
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

    RectTransform& paused = Panel(root, "PausePanel", true);
    Label(paused, "Title", kCentre, {0.0f, 120.0f}, {700.0f, 90.0f}, 60, "PAUSED");
    engine::Button& resume =
        ButtonElement(paused, "Resume Button", kCentre, {0.0f, -80.0f}, {360.0f, 110.0f}, "RESUME");
    panels.PausePanel = paused.gameObject();

    RectTransform& complete = Panel(root, "MissionCompletePanel", true);
    Label(complete, "Title", kCentre, {0.0f, 200.0f}, {1000.0f, 100.0f}, 64, "MISSION COMPLETE");
    engine::Button& single =
        ButtonElement(complete, "Continue Button", kCentre, {0.0f, -160.0f}, {400.0f, 110.0f}, "CONTINUE");
    // The single button and the pair below are alternatives placed at the same spot, so at most
    // one of them should be active. Both start hidden.
    single.gameObject().SetActive(false);
    RectTransform& twice =
        engine::UiBuild::CreateElement("Double Reward", complete, kCentre, {0.0f, -160.0f}, {900.0f, 110.0f});
    // Offsets of -230 and 230 with a width of 420 make the buttons span -440 to -20 and 20 to 440:
    // a gap of 40, inside the 900 wide group.
    ButtonElement(twice, "Double Reward Button", kCentre, {-230.0f, 0.0f}, {420.0f, 110.0f}, "2X REWARD");
    ButtonElement(twice, "Continue Button", kCentre, {230.0f, 0.0f}, {420.0f, 110.0f}, "NO THANKS");
    twice.gameObject().SetActive(false);
    display.SingleContinue = single.gameObject();
    display.ContinueWithDoubleReward = twice.gameObject();
    panels.MissionCompletePanel = complete.gameObject();

    RectTransform& failed = Panel(root, "MissionFailedPanel", true);
    Label(failed, "Title", kCentre, {0.0f, 200.0f}, {1000.0f, 100.0f}, 64, "MISSION FAILED");
    // The two failure reasons share one position and would overlap, so both start hidden and at
    // most one should be shown.
    engine::Text& escaped =
        Label(failed, "Prisoner Escaped", kCentre, {0.0f, 60.0f}, {1000.0f, 60.0f}, 38, "THE PRISONER ESCAPED");
    escaped.gameObject().SetActive(false);
    engine::Text& npcDied =
        Label(failed, "NPC Died", kCentre, {0.0f, 60.0f}, {1000.0f, 60.0f}, 38, "TIME IS UP: THE HOSTAGE DIED");
    npcDied.gameObject().SetActive(false);
    display.PrisonerEscapedInfoOnFail = escaped.gameObject();
    display.NPCDiedInfoOnFail = npcDied.gameObject();
    panels.MissionFailedPanel = failed.gameObject();

    // ---- buttons ----
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    // The actions capture these handles by value. Capturing the locals by reference would leave
    // them dangling once this function returns, long before a button is pressed.
    const engine::Ref<game::GameplayUIHandler> displayRef(display);
    const engine::Ref<game::GameplayLevelsTimer> timerRef(timer);
    Bind(pause, panelsRef, [panelsRef] { panelsRef->OpenPausePanel(); });
    Bind(resume, panelsRef, [panelsRef] { panelsRef->ClosePausePanel(); });
    Bind(reload, displayRef, [displayRef] { displayRef->ReloadWeapon(); });
    Bind(helpOk, panelsRef, [panelsRef] { panelsRef->HideHelpDialogueBox(); });
    // Dismissing the objective starts the countdown and returns to play.
    Bind(start, panelsRef, [panelsRef, timerRef] {
        // The timer is tested because the subscription is owned by the panels component, so the
        // owner says nothing about whether the timer still exists.
        if (timerRef) timerRef->StartTimer();
        // IngamePanel is read when the button is pressed, not when the action is connected.
        panelsRef->OpenPanel(panelsRef->IngamePanel, false);
    });

    // Done last, so the handler receives components whose fields are already filled in.
    handler.gameplayUIHandler = display;
    handler.gameplayUIPanels = panels;
    // Plain pointers to components that belong to the canvas objects: they do not keep them alive
    // and must not be used after the canvas is destroyed.
    result.display = &display;
    result.panels = &panels;
    return result;
}

}  // namespace content
