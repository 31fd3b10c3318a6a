/*
 * Builds the panels shown around play and connects them to the objects that drive them.
 * BuildResultPanels calls one builder per panel, and each stores its root in the panel switcher,
 * which decides what is visible. The screen components receive the gameplay handler, the level
 * handler and one shared loading screen. Some buttons are bound here, while others are handed to
 * their screen to bind. The level handler is read from the gameplay handler during the build, so
 * it has to be set there beforehand.
 */
#include "content/level/ResultPanels.h"

#include <string>
#include <utility>

#include "content/currency/CoinEffects.h"
#include "content/level/HudWidgets.h"
#include "content/menu/LoadingPanel.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/context/MissionStatsTracker.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/menu/LoadingScreen.h"
#include "game/results/MissionFailedScreen.h"
#include "game/results/MissionLevelCompleteScreen.h"
#include "game/services/BannerPanels.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/ReplayRequest.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace content::hud;

// Shared by the statistic bars' background and the box behind the cash counter.
constexpr Color kTrack{0.16f, 0.20f, 0.26f, 0.95f};
constexpr Color kCashColour{0.36f, 0.86f, 0.42f, 1.0f};
constexpr Color kGoldColour{1.0f, 0.80f, 0.20f, 1.0f};
// The rectangle ad these panels carry sits top left (its position is the ad settings'), about 900 by 750
// reference pixels: the pause and failure contents stand to its right, as far right as the screen allows
// (their centres this far from the right edge), clear of it on a wide canvas and still whole on a narrow one.
constexpr engine::Vector2 kRightMiddle{1.0f, 0.5f};
// The pause card is 600 wide, so it reaches from 60 to 660 units off the right edge. On a 1920
// wide canvas its left side is at 1260, clear of the ad's 900 or so; on a 1280 wide one it is at
// 620 and still whole.
constexpr float kPauseFromRight = 360.0f;
// The failure card is 900 wide, so it reaches from 30 to 930 units off the right edge: its left
// side is at 990 on a 1920 wide canvas and at 350 on a 1280 wide one. A larger value would bring
// it nearer the ad.
constexpr float kFailedFromRight = 480.0f;

// A statistic row: title on the left, value on the right, a bar that fills below them.
engine::Image& StatRow(RectTransform& card, const std::string& name, float y, engine::Ref<engine::Text>& value) {
    // Title and value are placed to match the 520 wide bar: the title starts at -60 - 200 = -260
    // and the value ends at 190 + 70 = 260, which are the bar's two ends. Moving or resizing one
    // of them breaks that alignment.
    Label(card, name + " Title", kTop, {-60.0f, y}, {400.0f, 50.0f}, 30, name, engine::TextAnchor::MiddleLeft);
    // The value text goes out through the reference parameter and the bar's fill through the
    // return value, so one call sets both of a screen's fields for the row.
    value = Label(card, name + " Value", kTop, {190.0f, y}, {140.0f, 50.0f}, 34, "0", engine::TextAnchor::MiddleRight);
    RectTransform& track =
        engine::UiBuild::CreateElement(name + " Bar", card, kTop, {0.0f, y - 42.0f}, {520.0f, 20.0f});
    menu::Box(track, kTrack);
    RectTransform& fillRect = engine::UiBuild::CreateStretched("Fill", track);
    auto& fill = fillRect.gameObject().AddComponent<engine::Image>();
    // The fill rectangle always covers the whole track; only the fill amount, from 0 to 1, decides
    // how much of it is drawn. It starts empty, and the screen sets it later through the returned
    // image.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    return fill;
}

// A reward line: title and amount.
engine::Ref<engine::Text> RewardRow(RectTransform& card, const std::string& name, float y, int fontSize = 30) {
    // The row height follows the font, 45 units for size 30 and 60 for size 40, so the larger
    // total line is not cut off.
    const float height = static_cast<float>(fontSize) * 1.5f;
    Label(card, name + " Title", kTop, {-70.0f, y}, {380.0f, height}, fontSize, name, engine::TextAnchor::MiddleLeft);
    engine::Text& value = Label(card, name + " Value", kTop, {190.0f, y}, {140.0f, height}, fontSize, "0",
                                engine::TextAnchor::MiddleRight);
    value.SetColor(kCashColour);
    return value;
}

// "WATCH REPLAY" in the panel's top left corner: the level just played again from its record.
void WatchReplayButton(RectTransform& panel, const engine::OwnerRef& owner) {
    // Pressing it only files a replay request; no panel is closed and no scene is loaded from
    // here. The owner is the screen that the button belongs to.
    engine::Button& watch =
        ButtonElement(panel, "Watch Replay Button", kTopLeft, {260.0f, -80.0f}, {420.0f, 100.0f}, "WATCH REPLAY");
    Bind(watch, owner, [] { game::ReplayRequest::Request(); });
}

// One hit banner with fixed text. The banners pass false to Panel where the pause, result and hint
// panels pass true. They share one position, so two shown together would cover each other.
RectTransform& Banner(RectTransform& root, std::string name, std::string text, Color colour) {
    RectTransform& banner = Panel(root, std::move(name), false);
    engine::Text& label = Label(banner, "Banner Text", kCentre, {0.0f, 230.0f}, {900.0f, 80.0f}, 72, std::move(text),
                                engine::TextAnchor::MiddleCenter, true);
    label.SetColor(colour);
    return banner;
}

// The headshot, double kill and explosive banners have fixed words and need only their object
// stored. The body part banner starts with empty text, because its words depend on the hit.
void BuildBanners(RectTransform& root, game::GameplayUIHandler& display, game::GameplayUIPanels& panels) {
    RectTransform& bodyPart = Panel(root, "Body Part Banner", false);
    engine::Text& label = Label(bodyPart, "Body Part Hit", kCentre, {0.0f, 230.0f}, {700.0f, 70.0f}, 52, "",
                                engine::TextAnchor::MiddleCenter, true);
    // The display and the switcher both refer to this one label, so text written through either
    // appears in the same place.
    display.hitBodyPartText = label;
    panels.hitBodyPartText = label;
    panels.hitBodyPartPanel = bodyPart.gameObject();
    panels.headshotObject = Banner(root, "Headshot Banner", "HEADSHOT!", Color{1.0f, 0.35f, 0.25f, 1.0f}).gameObject();
    panels.doubleKillObject = Banner(root, "Double Kill Banner", "DOUBLE KILL!", kGoldColour).gameObject();
    panels.ExplosiveKillObject =
        Banner(root, "Explosive Kill Banner", "EXPLOSIVE KILL!", Color{1.0f, 0.55f, 0.1f, 1.0f}).gameObject();
}

// Builds the pause screen. Resume only closes the panel, so it is bound here to the switcher; exit
// and replay leave the level, so they are handed to the PauseScreen component together with the
// loading screen.
void BuildPause(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIPanels& panels,
                game::LoadingScreen& loading) {
    RectTransform& paused = Panel(root, "PausePanel", true);
    const float x = -kPauseFromRight;
    Card(paused, "Card", {x, -20.0f}, {600.0f, 640.0f}, kRightMiddle);
    Label(paused, "Title", kRightMiddle, {x, 220.0f}, {560.0f, 90.0f}, 80, "PAUSED", engine::TextAnchor::MiddleCenter,
          true);
    engine::Button& resume =
        ButtonElement(paused, "Resume Button", kRightMiddle, {x, 40.0f}, {420.0f, 110.0f}, "RESUME");
    engine::Button& replay =
        ButtonElement(paused, "Replay Button", kRightMiddle, {x, -100.0f}, {420.0f, 110.0f}, "REPLAY");
    engine::Button& exit = ButtonElement(paused, "Exit Button", kRightMiddle, {x, -240.0f}, {420.0f, 110.0f}, "EXIT");
    // The closure keeps a Ref instead of the function's reference parameter, which no longer
    // exists when the button is pressed.
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    Bind(resume, panelsRef, [panelsRef] { panelsRef->ClosePausePanel(); });
    auto& screen = paused.gameObject().AddComponent<game::PauseScreen>();
    screen.exitButton = exit;
    screen.replayButton = replay;
    screen.loadingScreen = loading;
    screen.gameplayHandler = handler;
    // Copied once, at build time. A level handler assigned to the gameplay handler later would not
    // reach this screen.
    screen.gameplayLevelHandler = handler.gameplayLevelsHandler;
    paused.gameObject().AddComponent<game::MRecBannerADOnPanels>();
    panels.PausePanel = paused.gameObject();
}

// Builds the level-complete screen: the statistics and rewards it fills in, two alternative sets
// of continue buttons, and the coin effect that leads on to the next scene. The screen component
// is added first because the rows below write straight into its fields.
void BuildComplete(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                   game::GameplayUIPanels& panels, game::LoadingScreen& loading) {
    RectTransform& complete = Panel(root, "MissionCompletePanel", true);
    auto& screen = complete.gameObject().AddComponent<game::MissionLevelCompleteScreen>();
    engine::Text& title = Label(complete, "Title", kCentre, {0.0f, 285.0f}, {800.0f, 110.0f}, 88, "MISSION COMPLETE",
                                engine::TextAnchor::MiddleCenter, true);
    title.SetColor(kGoldColour);

    // Two cards side by side that fit the smallest canvas (1280 x 720 units).
    RectTransform& stats = Card(complete, "Statistics", {-315.0f, 20.0f}, {600.0f, 420.0f});
    Label(stats, "Heading", kTop, {0.0f, -42.0f}, {540.0f, 60.0f}, 44, "STATISTICS", engine::TextAnchor::MiddleCenter,
          true);
    // The rows are 105 units apart. Each needs 77 (25 above its centre, 42 + 10 below it for the
    // bar), which leaves 28 between one bar and the next title. The last bar ends at 374, inside
    // the 420 high card.
    screen.enemiesKilledBar = StatRow(stats, "ENEMIES KILLED", -112.0f, screen.enemiesKilled);
    screen.hitAccuracyBar = StatRow(stats, "HIT ACCURACY", -217.0f, screen.enemiesHitAccuracy);
    screen.headshotAccuracyBar = StatRow(stats, "HEADSHOT ACCURACY", -322.0f, screen.enemiesHeadshotAccuracy);

    // The cards are 600 wide with centres at -315 and 315, so they cover -615 to -15 and 15 to
    // 615. That is 1230 units, leaving 25 on each side of a 1280 wide canvas, so there is no room
    // to widen them.
    RectTransform& rewards = Card(complete, "Rewards", {315.0f, 20.0f}, {600.0f, 420.0f});
    Label(rewards, "Heading", kTop, {0.0f, -42.0f}, {540.0f, 60.0f}, 44, "REWARD", engine::TextAnchor::MiddleCenter,
          true);
    // The first four rows are 58 apart and 45 high. The total is 60 high and sits 71 below the
    // last of them, which keeps it clear of that row.
    screen.levelReward = RewardRow(rewards, "LEVEL REWARD", -110.0f);
    screen.Headshots = RewardRow(rewards, "HEADSHOTS", -168.0f);
    screen.movingTargets = RewardRow(rewards, "MOVING TARGETS", -226.0f);
    screen.explosiveKills = RewardRow(rewards, "EXPLOSIVE KILLS", -284.0f);
    screen.totalReward = RewardRow(rewards, "TOTAL", -355.0f, 40);

    // The counter the coins fly to, with its icon.
    RectTransform& counter =
        engine::UiBuild::CreateElement("Cash Counter", complete, kTopRight, {-180.0f, -60.0f}, {300.0f, 84.0f});
    menu::Box(counter, kTrack);
    // The coins need this exact transform as their target; it goes to both the coin effect and the
    // reward manager below.
    RectTransform& icon =
        *menu::Icon(counter, "Cash Icon", {0.0f, 0.5f}, {46.0f, 0.0f}, 60.0f, menu::kCashIcon, kCashColour)
             .rectTransform();
    engine::Text& amount =
        Label(counter, "Amount", kCentre, {30.0f, 0.0f}, {220.0f, 80.0f}, 42, "0", engine::TextAnchor::MiddleRight);
    amount.SetColor(kCashColour);

    // This button and the double-reward group share the same place, so they are alternatives. Both
    // start inactive, and whichever code shows one must leave the other hidden or they overlap.
    engine::Button& single =
        ButtonElement(complete, "Continue Button", kCentre, {0.0f, -275.0f}, {440.0f, 110.0f}, "CONTINUE");
    single.gameObject().SetActive(false);
    RectTransform& twice =
        engine::UiBuild::CreateElement("Double Reward", complete, kCentre, {0.0f, -275.0f}, {1000.0f, 110.0f});
    // The two buttons are 460 wide at -250 and 250, covering -480 to -20 and 20 to 480, with a gap
    // of 40 between them inside the 1000 wide group.
    engine::Button& doubleButton =
        ButtonElement(twice, "Double Reward Button", kCentre, {-250.0f, 0.0f}, {460.0f, 110.0f}, "2X REWARD");
    // The doubled amount is a child of the button, so it shows and hides with it.
    screen.totalReward_2X = Label(*doubleButton.GetComponent<RectTransform>(), "Double Amount", kBottomRight,
                                  {-60.0f, 22.0f}, {160.0f, 40.0f}, 28, "0");
    engine::Button& noThanks =
        ButtonElement(twice, "Continue Button", kCentre, {250.0f, 0.0f}, {460.0f, 110.0f}, "NO THANKS");
    twice.gameObject().SetActive(false);
    // The display and the screen refer to the same two objects, so a change made by one is seen by
    // the other.
    display.SingleContinue = single.gameObject();
    display.ContinueWithDoubleReward = twice.gameObject();
    screen.singleContinueGroup = single.gameObject();
    screen.doubleRewardGroup = twice.gameObject();
    const engine::Ref<game::MissionLevelCompleteScreen> screenRef(screen);
    // Continue and No Thanks run the same call; only the double button takes the other path.
    Bind(single, screenRef, [screenRef] { screenRef->Continue(); });
    Bind(noThanks, screenRef, [screenRef] { screenRef->Continue(); });
    Bind(doubleButton, screenRef, [screenRef] { screenRef->DoubleReward(); });
    WatchReplayButton(complete, screenRef);

    // The cash burst, its counter and the reward manager of the scene. The counter's object is active from the
    // scene's start, so it shows the balance before this level's reward.
    game::CoinFlyEffect& effect = BuildCoinEffect(complete, CoinKind::Cash, {315.0f, -150.0f}, icon);
    effect.isGameplay = true;
    // This callback has no owning object to bind to, unlike the buttons, and the coins may land
    // after the screen is gone. It therefore checks the reference first and does nothing when it
    // is null.
    effect.loadNextScene = [screenRef] {
        if (game::MissionLevelCompleteScreen* s = screenRef.Get()) s->LoadNextSceneNow();
    };
    // Its own object: a second manager in a scene removes its object, which must never take the canvas along.
    engine::GameObject& rewardsObject = engine::UiBuild::CreateElement("Currency Rewards", root).gameObject();
    // The animator writes the counter's text. It is created before the manager because the manager
    // refers to it.
    auto& animator = rewardsObject.AddComponent<game::CurrencyAnimatorUI>();
    animator.cashText = amount;
    auto& manager = rewardsObject.AddComponent<game::CurrencyRewardManager>();
    manager.cashFlyEffect = effect;
    manager.currencyUI = animator;
    manager.targetImageCash = icon;

    screen.gameplayHandler = handler;
    screen.gameplayLevelHandler = handler.gameplayLevelsHandler;
    screen.loadingScreen = loading;
    screen.currencyRewardManager = manager;
    complete.gameObject().AddComponent<game::MRecBannerADOnPanels>();
    panels.MissionCompletePanel = complete.gameObject();
}

// Builds the failure screen. The display receives the three reason labels, while the screen
// component binds the home and retry buttons itself.
void BuildFailed(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                 game::GameplayUIPanels& panels, game::LoadingScreen& loading) {
    RectTransform& failed = Panel(root, "MissionFailedPanel", true);
    const float x = -kFailedFromRight;
    Card(failed, "Card", {x, 30.0f}, {900.0f, 520.0f}, kRightMiddle);
    engine::Text& title = Label(failed, "Title", kRightMiddle, {x, 200.0f}, {860.0f, 110.0f}, 88, "MISSION FAILED",
                                engine::TextAnchor::MiddleCenter, true);
    title.SetColor(Color{0.90f, 0.22f, 0.20f, 1.0f});
    // One reason at a time, in the same place.
    auto reason = [&failed, x](std::string name, std::string text) {
        engine::Text& label =
            Label(failed, std::move(name), kRightMiddle, {x, 90.0f}, {860.0f, 60.0f}, 38, std::move(text));
        // Every reason starts hidden because they overlap. The display keeps a reference to each
        // and can show the one that applies.
        label.gameObject().SetActive(false);
        return engine::Ref<engine::GameObject>(label.gameObject());
    };
    display.PrisonerEscapedInfoOnFail = reason("Prisoner Escaped", "THE PRISONER ESCAPED");
    display.NPCDiedInfoOnFail = reason("NPC Died", "THE HOSTAGE DIED");
    display.TimeUpInfoOnFail = reason("Time Up", "TIME IS UP");
    // The buttons are 420 wide and 225 either side of the centre, so there are 30 units between
    // them and 15 from each to the card's edge.
    engine::Button& retry =
        ButtonElement(failed, "Retry Button", kRightMiddle, {x - 225.0f, -150.0f}, {420.0f, 120.0f}, "RETRY");
    engine::Button& home =
        ButtonElement(failed, "Home Button", kRightMiddle, {x + 225.0f, -150.0f}, {420.0f, 120.0f}, "HOME");
    auto& screen = failed.gameObject().AddComponent<game::MissionFailedScreen>();
    WatchReplayButton(failed, engine::Ref<game::MissionFailedScreen>(screen));
    screen.homeButton = home;
    screen.retryButton = retry;
    screen.loadingScreen = loading;
    screen.gameplayHandler = handler;
    screen.gameplayLevelHandler = handler.gameplayLevelsHandler;
    failed.gameObject().AddComponent<game::MRecBannerADOnPanels>();
    panels.MissionFailedPanel = failed.gameObject();
}

// Builds the zoom hint, centred because it carries no ad. Its only button closes it through the
// switcher, so the hint has no screen component of its own.
void BuildUnZoomHint(RectTransform& root, game::GameplayUIPanels& panels) {
    RectTransform& hint = Panel(root, "ReleaseFor2SecondToUnZoomPanel", true);
    Card(hint, "Card", {0.0f, 30.0f}, {1180.0f, 380.0f});
    Label(hint, "Hint", kCentre, {0.0f, 110.0f}, {1120.0f, 90.0f}, 52, "RELEASE FOR 2 SECONDS TO ZOOM OUT",
          engine::TextAnchor::MiddleCenter, true);
    engine::Button& close = ButtonElement(hint, "Close Button", kCentre, {0.0f, -80.0f}, {360.0f, 110.0f}, "GOT IT");
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    Bind(close, panelsRef, [panelsRef] { panelsRef->CloseReleaseFor2SecondToUnZoom(); });
    panels.ReleaseFor2SecondToUnZoomPanel = hint.gameObject();
}

}  // namespace

// Builds every panel under one root, where a later sibling covers an earlier one. The banners
// therefore come first and lie beneath the modal panels.
void BuildResultPanels(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                       game::GameplayUIPanels& panels) {
    // The statistics of this level, counted from its first shot.
    root.gameObject().AddComponent<game::MissionStatsTracker>();
    BuildBanners(root, display, panels);
    BuildUnZoomHint(root, panels);
    // The loading screen is built first so every screen can point at it; it is moved on top at the end.
    game::LoadingScreen& loading = menu::BuildLoadingPanel(root, "Level Loading Panel");
    BuildPause(root, handler, panels, loading);
    BuildComplete(root, handler, display, panels, loading);
    BuildFailed(root, handler, display, panels, loading);
    // Without this move, the pause and result panels, built after the loading screen, would cover
    // it while it is up.
    loading.GetComponent<RectTransform>()->SetAsLastSibling();
    panels.LoadingPanel = loading.gameObject();
}

}  // namespace content
