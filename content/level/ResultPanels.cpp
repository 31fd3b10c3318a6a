#include "content/level/ResultPanels.h"

#include <string>
#include <utility>

#include "content/currency/CoinEffects.h"
#include "content/level/HudWidgets.h"
#include "content/menu/LoadingPanel.h"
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

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace content::hud;

constexpr Color kCard{0.09f, 0.12f, 0.16f, 0.92f};
constexpr Color kTrack{0.16f, 0.20f, 0.26f, 0.95f};
constexpr Color kCashColour{0.36f, 0.86f, 0.42f, 1.0f};
constexpr Color kGoldColour{1.0f, 0.80f, 0.20f, 1.0f};
// The rectangle ad these panels carry sits top left (its position is the ad settings'), about 900 by 750
// reference pixels: the pause and failure contents stand to its right, clear of it.
constexpr float kPauseBesideRectangle = 300.0f;
constexpr float kFailedBesideRectangle = 460.0f;

RectTransform& Card(RectTransform& parent, std::string name, Vector2 position, Vector2 size) {
    RectTransform& card = engine::UiBuild::CreateElement(std::move(name), parent, kCentre, position, size);
    card.gameObject().AddComponent<engine::Image>().SetColor(kCard);
    return card;
}

// A statistic row: title on the left, value on the right, a bar that fills below them.
engine::Image& StatRow(RectTransform& card, const std::string& name, float y, engine::Ref<engine::Text>& value) {
    Label(card, name + " Title", kTop, {-110.0f, y}, {480.0f, 50.0f}, 32, name, engine::TextAnchor::MiddleLeft);
    value = Label(card, name + " Value", kTop, {250.0f, y}, {200.0f, 50.0f}, 34, "0", engine::TextAnchor::MiddleRight);
    RectTransform& track =
        engine::UiBuild::CreateElement(name + " Bar", card, kTop, {0.0f, y - 45.0f}, {700.0f, 22.0f});
    track.gameObject().AddComponent<engine::Image>().SetColor(kTrack);
    RectTransform& fillRect = engine::UiBuild::CreateStretched("Fill", track);
    auto& fill = fillRect.gameObject().AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    return fill;
}

// A reward line: title and amount.
engine::Ref<engine::Text> RewardRow(RectTransform& card, const std::string& name, float y, int fontSize = 32) {
    const float height = static_cast<float>(fontSize) * 1.5f;
    Label(card, name + " Title", kTop, {-90.0f, y}, {420.0f, height}, fontSize, name, engine::TextAnchor::MiddleLeft);
    engine::Text& value = Label(card, name + " Value", kTop, {200.0f, y}, {160.0f, height}, fontSize, "0",
                                engine::TextAnchor::MiddleRight);
    value.SetColor(kCashColour);
    return value;
}

RectTransform& Banner(RectTransform& root, std::string name, std::string text, Color colour) {
    RectTransform& banner = Panel(root, std::move(name), false);
    engine::Text& label = Label(banner, "Banner Text", kCentre, {0.0f, 260.0f}, {900.0f, 80.0f}, 56, std::move(text));
    label.SetColor(colour);
    return banner;
}

void BuildBanners(RectTransform& root, game::GameplayUIHandler& display, game::GameplayUIPanels& panels) {
    RectTransform& bodyPart = Panel(root, "Body Part Banner", false);
    engine::Text& label = Label(bodyPart, "Body Part Hit", kCentre, {0.0f, 260.0f}, {700.0f, 70.0f}, 44, "");
    display.hitBodyPartText = label;
    panels.hitBodyPartText = label;
    panels.hitBodyPartPanel = bodyPart.gameObject();
    panels.headshotObject = Banner(root, "Headshot Banner", "HEADSHOT!", Color{1.0f, 0.35f, 0.25f, 1.0f}).gameObject();
    panels.doubleKillObject = Banner(root, "Double Kill Banner", "DOUBLE KILL!", kGoldColour).gameObject();
    panels.ExplosiveKillObject =
        Banner(root, "Explosive Kill Banner", "EXPLOSIVE KILL!", Color{1.0f, 0.55f, 0.1f, 1.0f}).gameObject();
}

void BuildPause(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIPanels& panels,
                game::LoadingScreen& loading) {
    RectTransform& paused = Panel(root, "PausePanel", true);
    const float x = kPauseBesideRectangle;
    Label(paused, "Title", kCentre, {x, 220.0f}, {700.0f, 90.0f}, 64, "PAUSED");
    engine::Button& resume = ButtonElement(paused, "Resume Button", kCentre, {x, 40.0f}, {420.0f, 110.0f}, "RESUME");
    engine::Button& replay = ButtonElement(paused, "Replay Button", kCentre, {x, -100.0f}, {420.0f, 110.0f}, "REPLAY");
    engine::Button& exit = ButtonElement(paused, "Exit Button", kCentre, {x, -240.0f}, {420.0f, 110.0f}, "EXIT");
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    Bind(resume, panelsRef, [panelsRef] { panelsRef->ClosePausePanel(); });
    auto& screen = paused.gameObject().AddComponent<game::PauseScreen>();
    screen.exitButton = exit;
    screen.replayButton = replay;
    screen.loadingScreen = loading;
    screen.gameplayHandler = handler;
    screen.gameplayLevelHandler = handler.gameplayLevelsHandler;
    paused.gameObject().AddComponent<game::MRecBannerADOnPanels>();
    panels.PausePanel = paused.gameObject();
}

void BuildComplete(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                   game::GameplayUIPanels& panels, game::LoadingScreen& loading) {
    RectTransform& complete = Panel(root, "MissionCompletePanel", true);
    auto& screen = complete.gameObject().AddComponent<game::MissionLevelCompleteScreen>();
    engine::Text& title = Label(complete, "Title", kCentre, {0.0f, 400.0f}, {1100.0f, 110.0f}, 72, "MISSION COMPLETE");
    title.SetColor(kGoldColour);

    RectTransform& stats = Card(complete, "Statistics", {-420.0f, 40.0f}, {800.0f, 520.0f});
    Label(stats, "Heading", kTop, {0.0f, -50.0f}, {700.0f, 60.0f}, 40, "STATISTICS");
    screen.enemiesKilledBar = StatRow(stats, "ENEMIES KILLED", -140.0f, screen.enemiesKilled);
    screen.hitAccuracyBar = StatRow(stats, "HIT ACCURACY", -270.0f, screen.enemiesHitAccuracy);
    screen.headshotAccuracyBar = StatRow(stats, "HEADSHOT ACCURACY", -400.0f, screen.enemiesHeadshotAccuracy);

    RectTransform& rewards = Card(complete, "Rewards", {420.0f, 40.0f}, {700.0f, 520.0f});
    Label(rewards, "Heading", kTop, {0.0f, -50.0f}, {600.0f, 60.0f}, 40, "REWARD");
    screen.levelReward = RewardRow(rewards, "LEVEL REWARD", -130.0f);
    screen.Headshots = RewardRow(rewards, "HEADSHOTS", -200.0f);
    screen.movingTargets = RewardRow(rewards, "MOVING TARGETS", -270.0f);
    screen.explosiveKills = RewardRow(rewards, "EXPLOSIVE KILLS", -340.0f);
    screen.totalReward = RewardRow(rewards, "TOTAL", -430.0f, 42);

    // The counter the coins fly to, with its icon.
    RectTransform& counter =
        engine::UiBuild::CreateElement("Cash Counter", complete, kTopRight, {-220.0f, -80.0f}, {320.0f, 90.0f});
    counter.gameObject().AddComponent<engine::Image>().SetColor(kTrack);
    RectTransform& icon =
        engine::UiBuild::CreateElement("Cash Icon", counter, {0.0f, 0.5f}, {50.0f, 0.0f}, {64.0f, 64.0f});
    auto& iconImage = icon.gameObject().AddComponent<engine::Image>();
    iconImage.SetColor(kCashColour);
    iconImage.SetSprite("builtin/circle");
    iconImage.SetRaycastTarget(false);
    engine::Text& amount =
        Label(counter, "Amount", kCentre, {30.0f, 0.0f}, {220.0f, 80.0f}, 42, "0", engine::TextAnchor::MiddleRight);
    amount.SetColor(kCashColour);

    engine::Button& single =
        ButtonElement(complete, "Continue Button", kCentre, {0.0f, -360.0f}, {440.0f, 120.0f}, "CONTINUE");
    single.gameObject().SetActive(false);
    RectTransform& twice =
        engine::UiBuild::CreateElement("Double Reward", complete, kCentre, {0.0f, -360.0f}, {1000.0f, 120.0f});
    engine::Button& doubleButton =
        ButtonElement(twice, "Double Reward Button", kCentre, {-250.0f, 0.0f}, {460.0f, 120.0f}, "2X REWARD");
    screen.totalReward_2X = Label(*doubleButton.GetComponent<RectTransform>(), "Double Amount", kBottomRight,
                                  {-60.0f, 22.0f}, {160.0f, 40.0f}, 28, "0");
    engine::Button& noThanks =
        ButtonElement(twice, "Continue Button", kCentre, {250.0f, 0.0f}, {460.0f, 120.0f}, "NO THANKS");
    twice.gameObject().SetActive(false);
    display.SingleContinue = single.gameObject();
    display.ContinueWithDoubleReward = twice.gameObject();
    screen.singleContinueGroup = single.gameObject();
    screen.doubleRewardGroup = twice.gameObject();
    const engine::Ref<game::MissionLevelCompleteScreen> screenRef(screen);
    Bind(single, screenRef, [screenRef] { screenRef->Continue(); });
    Bind(noThanks, screenRef, [screenRef] { screenRef->Continue(); });
    Bind(doubleButton, screenRef, [screenRef] { screenRef->DoubleReward(); });

    // The cash burst, its counter and the reward manager of the scene. The counter's object is active from the
    // scene's start, so it shows the balance before this level's reward.
    game::CoinFlyEffect& effect = BuildCoinEffect(complete, CoinKind::Cash, {420.0f, -180.0f}, icon);
    effect.isGameplay = true;
    effect.loadNextScene = [screenRef] {
        if (game::MissionLevelCompleteScreen* s = screenRef.Get()) s->LoadNextSceneNow();
    };
    // Its own object: a second manager in a scene removes its object, which must never take the canvas along.
    engine::GameObject& rewardsObject = engine::UiBuild::CreateElement("Currency Rewards", root).gameObject();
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

void BuildFailed(RectTransform& root, game::GameplayHandler& handler, game::GameplayUIHandler& display,
                 game::GameplayUIPanels& panels, game::LoadingScreen& loading) {
    RectTransform& failed = Panel(root, "MissionFailedPanel", true);
    const float x = kFailedBesideRectangle;
    engine::Text& title = Label(failed, "Title", kCentre, {x, 220.0f}, {900.0f, 110.0f}, 72, "MISSION FAILED");
    title.SetColor(Color{0.90f, 0.22f, 0.20f, 1.0f});
    // One reason at a time, in the same place.
    auto reason = [&failed, x](std::string name, std::string text) {
        engine::Text& label = Label(failed, std::move(name), kCentre, {x, 90.0f}, {900.0f, 60.0f}, 38, std::move(text));
        label.gameObject().SetActive(false);
        return engine::Ref<engine::GameObject>(label.gameObject());
    };
    display.PrisonerEscapedInfoOnFail = reason("Prisoner Escaped", "THE PRISONER ESCAPED");
    display.NPCDiedInfoOnFail = reason("NPC Died", "THE HOSTAGE DIED");
    display.TimeUpInfoOnFail = reason("Time Up", "TIME IS UP");
    engine::Button& retry =
        ButtonElement(failed, "Retry Button", kCentre, {x - 225.0f, -150.0f}, {420.0f, 120.0f}, "RETRY");
    engine::Button& home =
        ButtonElement(failed, "Home Button", kCentre, {x + 225.0f, -150.0f}, {420.0f, 120.0f}, "HOME");
    auto& screen = failed.gameObject().AddComponent<game::MissionFailedScreen>();
    screen.homeButton = home;
    screen.retryButton = retry;
    screen.loadingScreen = loading;
    screen.gameplayHandler = handler;
    screen.gameplayLevelHandler = handler.gameplayLevelsHandler;
    failed.gameObject().AddComponent<game::MRecBannerADOnPanels>();
    panels.MissionFailedPanel = failed.gameObject();
}

void BuildUnZoomHint(RectTransform& root, game::GameplayUIPanels& panels) {
    RectTransform& hint = Panel(root, "ReleaseFor2SecondToUnZoomPanel", true);
    Label(hint, "Hint", kCentre, {0.0f, 120.0f}, {1300.0f, 90.0f}, 46, "RELEASE FOR 2 SECONDS TO ZOOM OUT");
    engine::Button& close = ButtonElement(hint, "Close Button", kCentre, {0.0f, -80.0f}, {360.0f, 110.0f}, "GOT IT");
    const engine::Ref<game::GameplayUIPanels> panelsRef(panels);
    Bind(close, panelsRef, [panelsRef] { panelsRef->CloseReleaseFor2SecondToUnZoom(); });
    panels.ReleaseFor2SecondToUnZoomPanel = hint.gameObject();
}

}  // namespace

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
    loading.GetComponent<RectTransform>()->SetAsLastSibling();
    panels.LoadingPanel = loading.gameObject();
}

}  // namespace content
