/*
 * Drives the ads manager against two simulated networks and checks what the game sees: rewards,
 * pacing, banners, revenue reports and app-open ads. Index 0 in the network list is AppLovin and
 * index 1 is Admob. A test scripts their answers in JSON and sets preferences before StartAds,
 * because the networks read them while starting. It then runs frames of 0.1 s until an ad is
 * ready, shows it and waits for the full-screen flag to drop, so 100 frames stand for 10 s.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "monetization/ads/admob/AdmobUnits.h"
#include "monetization/ads/applovin/ApplovinUnits.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization::testing {
namespace {

// How the viewer and the networks behave for one rewarded request, and what the game must see.
struct RewardedCase {
    // Also used as the GoogleTest name of the row, so it must be unique and made of letters and
    // digits only.
    const char* name;
    bool secondNetwork;  // the first network has nothing to show
    // Goes into the sim configuration under the network being tested.
    nlohmann::json network;
    // How often the reward callback must run in total.
    int rewards;
};

// GoogleTest finds this by the argument's type and prints the row's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const RewardedCase& row, std::ostream* out) {
    *out << row.name;
}

class RewardedTest : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

// The flow is the same for each row: show, check the suspended game while the ad is up, wait for
// the end, count the rewards. A reward must come once for a watched ad, even when the network
// repeats its events, and not at all for one closed early or failed.
TEST_P(RewardedTest, PaysOnlyAWatchedAdAndOnlyOnce) {
    const RewardedCase& c = GetParam();
    nlohmann::json services = {{c.secondNetwork ? "Admob" : "Applovin", c.network}};
    // With the first network's rewarded loads failing, the ad that becomes ready below can only be
    // the second's.
    if (c.secondNetwork) services["Applovin"] = {{"calls", {{"LoadRewarded", "fail"}}}};
    StartAds(services);
    ASSERT_TRUE(FramesUntil([] { return AdsManager::HasRewardedAd(); }));
    // The request refused further down would add 100, so a reward paid to the wrong caller stands
    // out from one paid twice.
    int rewards = 0;
    engine::GameObject& owner = engine::GameObject::Create("Caller");
    ASSERT_TRUE(AdsManager::ShowRewarded(
        "double_reward_Victory", [&] { ++rewards; }, false, engine::OwnerRef(&owner)));
    // Read right after the show and before another frame, so the checks can tell standing time
    // from slow time.
    const double gameTimeAtShow = engine::Time::timeAsDouble();
    // A row whose Show fails has no ad on the screen, so there is no suspended game to look at.
    if (ads().screen().fullScreenVisible()) {
        // The game is suspended, not slowed: time stands, the scale is untouched, the app paused and unfocused.
        AdFrames(3);
        EXPECT_EQ(engine::Time::timeAsDouble(), gameTimeAtShow);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(device->isPaused());
        EXPECT_FALSE(device->hasFocus());
        // One full-screen ad at a time.
        EXPECT_FALSE(AdsManager::ShowRewarded(
            "gold_mine_shop", [&] { rewards += 100; }, false));
    }
    // The manager's flag and the screen are separate states, and both must have let go of the ad.
    ASSERT_TRUE(FramesUntil([&] { return !ads().fullScreenShowing && !ads().screen().fullScreenVisible(); }));
    // A few more frames give a repeated or late reward the chance to arrive before the count is
    // checked.
    AdFrames(3);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_FALSE(device->isPaused());
    EXPECT_TRUE(device->hasFocus());
    EXPECT_GT(engine::Time::timeAsDouble(), gameTimeAtShow);
    // The ad is replaced: the player can ask again.
    EXPECT_TRUE(FramesUntil([] { return AdsManager::HasRewardedAd(); }));
}

// The early-close rows leave a 5 s ad after 1 s. The duplicate rows send their events twice and
// still expect one reward. Each outcome runs once per network.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedTest,
    ::testing::Values(
        RewardedCase{"FirstWatched", false, {{"viewer", {{"mode", "watch"}, {"seconds", 2}}}}, 1},
        RewardedCase{"SecondWatched", true, {{"viewer", {{"mode", "watch"}, {"seconds", 2}}}}, 1},
        RewardedCase{
            "FirstClosedEarly", false, {{"viewer", {{"mode", "close"}, {"seconds", 5}, {"closeAfter", 1}}}}, 0},
        RewardedCase{
            "SecondClosedEarly", true, {{"viewer", {{"mode", "close"}, {"seconds", 5}, {"closeAfter", 1}}}}, 0},
        RewardedCase{"FirstShowFails", false, {{"calls", {{"Show", "fail"}}}}, 0},
        RewardedCase{"SecondShowFails", true, {{"calls", {{"Show", "fail"}}}}, 0},
        RewardedCase{"FirstDuplicated", false, {{"duplicateEvents", true}, {"viewer", {{"seconds", 1}}}}, 1},
        RewardedCase{"SecondDuplicated", true, {{"duplicateEvents", true}, {"viewer", {{"seconds", 1}}}}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// A full-screen show whose network never answers, per network and format: it holds "an ad is up" only for
// the answer timeout, then it is dropped (warning; banners it hid are back; a late reward pays nothing) and
// the next show goes through.
struct UnansweredCase {
    const char* name;
    bool secondNetwork;
    AdFormat format;
};

void PrintTo(const UnansweredCase& row, std::ostream* out) {
    *out << row.name;
}

// Lets one test body run for three ad formats, by giving them a common way to show an ad and to
// ask whether one could be shown now.
class UnansweredShowTest : public AdsFixture, public ::testing::WithParamInterface<UnansweredCase> {
protected:
    // Returns whether an ad is now up. Only ShowRewarded reports that itself; for the other two
    // the manager's flag is read straight after the call.
    bool Show(AdFormat format, int& rewards) {
        switch (format) {
            case AdFormat::Rewarded:
                return AdsManager::ShowRewarded(
                    "double_reward_Victory", [&rewards] { ++rewards; }, false);
            case AdFormat::Interstitial:
                AdsManager::ShowInterstitial("lvlcomplete_3", nullptr, false);
                return ads().fullScreenShowing;
            default:
                AdsManager::ShowAppOpen();
                return ads().fullScreenShowing;
        }
    }
    // True when a show would go through now. For app-open ads that takes two things: the waiting
    // time is over, and a started network holds a loaded ad.
    bool Ready(AdFormat format) {
        switch (format) {
            case AdFormat::Rewarded:
                return AdsManager::HasRewardedAd();
            case AdFormat::Interstitial:
                return AdsManager::HasInterstitial();
            default:
                // The timer is a point in game time, and the moment itself still counts as
                // waiting.
                if (ads().AppOpenTimer >= engine::Time::timeAsDouble()) return false;
                for (auto& network : ads().adNetworks) {
                    // A network may have no app-open unit, hence the null test before it is asked.
                    AppOpenAdUnit* unit = network->GetAdType2<AppOpenAdUnit>();
                    if (network->IsInitialized && unit && unit->HasAppOpen(false)) return true;
                }
                return false;
        }
    }
};

// The time line: the show hangs, is still up at 9 s, is gone by 10.5 s, and after another 11 s a
// second show works from start to end.
TEST_P(UnansweredShowTest, IsDroppedAfterTheAnswerTimeoutAndTheNextShowGoesThrough) {
    const UnansweredCase& c = GetParam();
    // Consent and the ShowAppOpen tunable are set for the app-open rows; the other formats run
    // with the same settings.
    MonetizationPreferences::HasUserConsent_UMP.Set(true);
    MonetizationPreferences::SessionCount.Set(1);  // no app-open ad on load
    context().tunables() = {
        {"ShowAppOpen", [] { return RemoteTunable::Value(true); }, [](const RemoteTunable::Value&) {}}};
    // Only the Show call hangs; loads still work, so an ad becomes ready and the show is accepted.
    // The 1 s viewing time matters once Show answers again.
    nlohmann::json services = {
        {c.secondNetwork ? "Admob" : "Applovin", {{"calls", {{"Show", "never"}}}, {"viewer", {{"seconds", 1}}}}}};
    if (c.secondNetwork) {
        // None of the first network's full-screen loads finish, so the second has to serve all
        // three formats. Banner loads are left alone.
        services["Applovin"] = {
            {"calls", {{"LoadInterstitial", "never"}, {"LoadRewarded", "never"}, {"LoadAppOpen", "never"}}}};
    }
    StartAds(services);
    // A banner is up before the show, so the test can see that the dropped ad gives it back.
    AdsManager::ShowBanner();
    ASSERT_TRUE(FramesUntil([&] { return !ads().screen().VisibleBanners().empty(); }));
    AdFrames(100);  // past the pacing of interstitials and app-open ads
    ASSERT_TRUE(FramesUntil([&] { return Ready(c.format); }));

    int rewards = 0;
    ASSERT_TRUE(Show(c.format, rewards));
    // 90 frames are 9 s, just inside the timeout.
    AdFrames(90);
    EXPECT_TRUE(ads().fullScreenShowing) << "within the timeout the show still counts as up";
    EXPECT_FALSE(AdsManager::ShowRewarded(
        "gold_mine_shop", [&] { rewards += 100; }, false));
    // 15 more make 10.5 s, just past it.
    AdFrames(15);
    EXPECT_FALSE(ads().fullScreenShowing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Full-screen ad did not answer within 10 s; dropped"));
    EXPECT_TRUE(AdsManager::BannerStatus());
    EXPECT_FALSE(ads().screen().VisibleBanners().empty());
    // The dropped ad must not leave the app suspended.
    EXPECT_FALSE(device->isPaused());

    // The network answers again: a fresh ad loads and shows, and only its own reward is paid.
    engine::StandIn& sdk =
        c.secondNetwork ? static_cast<engine::StandIn&>(admob()) : static_cast<engine::StandIn&>(max());
    sdk.SetOutcome("Show", engine::ServiceOutcome::Succeed());
    // 110 frames are 11 s, enough for the waiting time between ads to pass again.
    AdFrames(110);
    ASSERT_TRUE(FramesUntil([&] { return Ready(c.format); }));
    ASSERT_TRUE(Show(c.format, rewards));
    EXPECT_TRUE(ads().screen().fullScreenVisible());
    ASSERT_TRUE(FramesUntil([&] { return !ads().fullScreenShowing; }));
    AdFrames(3);
    // One reward for two rewarded shows: a late payment for the dropped one would make it 2.
    // Interstitial and app-open ads pay nothing.
    EXPECT_EQ(rewards, c.format == AdFormat::Rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, UnansweredShowTest,
                         ::testing::Values(UnansweredCase{"FirstRewarded", false, AdFormat::Rewarded},
                                           UnansweredCase{"SecondRewarded", true, AdFormat::Rewarded},
                                           UnansweredCase{"FirstInterstitial", false, AdFormat::Interstitial},
                                           UnansweredCase{"SecondInterstitial", true, AdFormat::Interstitial},
                                           UnansweredCase{"FirstAppOpen", false, AdFormat::AppOpen},
                                           UnansweredCase{"SecondAppOpen", true, AdFormat::AppOpen}),
                         [](const auto& row) { return std::string(row.param.name); });

class AdsTest : public AdsFixture {};

// One network's rewarded load does not answer and the other's fails, so no ad can be ready. With
// the network gone as well, the connection message takes the place of the missing-ad message.
TEST_F(AdsTest, RewardedRefusalsToastAndNeverPay) {
    StartAds(
        {{"Applovin", {{"calls", {{"LoadRewarded", "never"}}}}}, {"Admob", {{"calls", {{"LoadRewarded", "fail"}}}}}});
    int rewards = 0;
    EXPECT_FALSE(AdsManager::ShowRewarded(
        "gold_mine_shop", [&] { ++rewards; }, false));
    EXPECT_EQ(Toasts("Video Ad not Available!"), 1u);
    device->SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(AdsManager::ShowRewarded(
        "gold_mine_shop", [&] { ++rewards; }, false));
    EXPECT_EQ(Toasts("Sorry, No Internet Connection!"), 1u);
    // Two more seconds, so a reward paid late would be counted.
    AdFrames(20);
    EXPECT_EQ(rewards, 0);
}

// Two things can vanish while an ad is up, the caller and the ad units, and neither may lead to a
// payment or a crash.
TEST_F(AdsTest, ACallerThatHasGoneIsNotPaidAndAUnitThatHasGoneIsSkipped) {
    StartAds({{"Applovin", {{"viewer", {{"seconds", 1}}}}}});
    ASSERT_TRUE(FramesUntil([] { return AdsManager::HasRewardedAd(); }));
    int rewards = 0;
    engine::GameObject& owner = engine::GameObject::Create("Caller");
    ASSERT_TRUE(AdsManager::ShowRewarded(
        "double_reward_Victory", [&] { ++rewards; }, false, engine::OwnerRef(&owner)));
    // The ad was accepted with this object as its owner. Destroying it before the ad ends must
    // cancel the payment, though the ad itself runs on to its close.
    engine::DestroyImmediate(&owner);
    ASSERT_TRUE(FramesUntil([&] { return !ads().fullScreenShowing; }));
    EXPECT_EQ(rewards, 0);

    ASSERT_TRUE(FramesUntil([] { return AdsManager::HasRewardedAd(); }));
    // No owner is passed this time, so only the loss of the units can explain a missing reward.
    ASSERT_TRUE(AdsManager::ShowRewarded(
        "double_reward_Victory", [&] { ++rewards; }, false));
    ads().adNetworks.clear();  // the units go while the ad is up: their late events find nothing
    // 30 frames are 3 s, well past the end of the 1 s ad.
    AdFrames(30);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, InterstitialsArePacedInRealTimeAndReportTheirFirstNetwork) {
    // Created before the ads start, so the events of the very first load are recorded.
    AnalyticsManager::Create();
    // The first network cannot load an interstitial, so the second serves and must be named in the
    // report.
    StartAds({{"Applovin", {{"calls", {{"LoadInterstitial", "fail"}}}}}, {"Admob", {{"viewer", {{"seconds", 1}}}}}});
    int closed = 0;
    AdsManager::ShowInterstitial(
        "lvlcomplete_1", [&] { ++closed; }, true);
    EXPECT_FALSE(ads().screen().fullScreenVisible()) << "within NextInterstitialDelay of the set-up";
    AdFrames(100);  // 10 s of real time
    ASSERT_TRUE(AdsManager::HasInterstitial());
    AdsManager::ShowInterstitial(
        "lvlcomplete_1", [&] { ++closed; }, true);
    EXPECT_TRUE(ads().screen().fullScreenVisible());
    ASSERT_TRUE(FramesUntil([&] { return closed == 1; }));
    // Each event's value is collected in a list, so comparing whole lists also proves that each
    // was sent exactly once.
    std::vector<std::string> extras, gameData;
    for (const auto& [name, params] : context().analytics().appMetrica().service().Events()) {
        // An "Extras" event without this key adds an empty string and so fails the comparison.
        if (name == "Extras") extras.push_back(params.value("FirstInterstitialNetworkIndex", ""));
        if (name == "GameData") gameData.push_back(params.begin().value().get<std::string>());
    }
    // "1" is the list index of the second network.
    EXPECT_EQ(extras, std::vector<std::string>{"1"});
    EXPECT_EQ(gameData, std::vector<std::string>{"Inter_lvlcomplete_1"});
    // The window restarts at the close.
    ASSERT_TRUE(FramesUntil(
        [] { return AdsManager::State().adNetworks[1]->GetAdType<IntersitialAdUnit>()->HasInterstitial(false); }));
    // The unit has just said that its ad is loaded, so this refusal can only come from the pacing.
    EXPECT_FALSE(AdsManager::HasInterstitial());
    AdFrames(100);
    EXPECT_TRUE(AdsManager::HasInterstitial());
    // Ad removal stops interstitials and banners at once.
    MonetizationPreferences::AdsRemoved.Set(true);
    AdsManager::ShowInterstitial(
        "lvlcomplete_2", [&] { ++closed; }, false);
    AdsManager::ShowBanner();
    AdFrames(20);
    // Still the one close from before: a show refused because ads are removed does not run its
    // callback.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdsManager::BannerStatus());
    EXPECT_TRUE(log.Contains("Cannot show interstitial ad because ads are removed!"));
    EXPECT_TRUE(ads().screen().VisibleBanners().empty());
}

// When Show itself fails, the full-screen flag must be released and a new ad loaded, but the close
// callback does not run, since nothing was closed.
TEST_F(AdsTest, AFailedInterstitialShowIsReplaced) {
    StartAds({{"Applovin", {{"calls", {{"LoadInterstitial", "fail"}}}}}, {"Admob", {{"calls", {{"Show", "fail"}}}}}});
    AdFrames(100);
    int closed = 0;
    AdsManager::ShowInterstitial(
        "lvlcomplete_3", [&] { ++closed; }, false);
    AdFrames(3);
    EXPECT_FALSE(ads().fullScreenShowing);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(FramesUntil([] { return AdsManager::HasInterstitial(); }));
}

// After each failure the wait doubles, 2, 4, 8 s and so on, and stays at 64 s from the sixth on.
TEST_F(AdsTest, TheFirstNetworkFailsItsInterstitialLoadsWithAGrowingDelay) {
    StartAds({{"Applovin", {{"calls", {{"LoadInterstitial", "fail"}}}}}});
    const auto loads = [&] { return max().Count("LoadInterstitial"); };
    const std::size_t first = loads();
    ASSERT_GE(first, 1u);
    std::vector<int> gaps;
    int since = 0;
    // The seven gaps add up to 190 s and 2200 frames are 220 s, so the limit ends the loop only if
    // the retries are late or have stopped.
    for (int frame = 0; frame < 2200 && gaps.size() < 7; ++frame) {
        const std::size_t before = loads();
        AdFrames(1);
        ++since;
        if (loads() > before) {
            // Frames are tenths of a second, and adding 5 rounds to the nearest second: 15 to 24
            // frames give 2. That absorbs the first gap, which is counted from the end of StartAds
            // and not from the load.
            gaps.push_back((since + 5) / 10);  // whole seconds
            since = 0;
        }
    }
    EXPECT_EQ(gaps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
}

// Banners follow what the game last asked for, not the order in which loads finish.
TEST_F(AdsTest, BannersGoToTheFirstReadyNetworkAndFollowTheWantedState) {
    StartAds({{"Applovin", {{"calls", {{"LoadBanner", "fail"}}}}},
              {"Admob", {{"calls", {{"LoadBanner", {{"outcome", "succeed"}, {"delay", 1}}}}}}}});
    AdsManager::ShowBanner();
    ASSERT_TRUE(FramesUntil([&] { return ads().screen().VisibleBanners().size() == 1; }));
    // rfind with start position 0 can match only at the beginning, so this checks a prefix.
    EXPECT_EQ(ads().screen().VisibleBanners()[0].label.rfind("Admob Banner", 0), 0u);
    EXPECT_EQ(ads().screen().VisibleBanners()[0].anchorY, 0.0f) << "at the bottom";
    // A banner hidden while its load runs stays hidden when the load lands.
    AdsManager::DestroyBanner();
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    // 20 frames are 2 s, longer than the 1 s load delay, so the load has landed by the time of the
    // check.
    AdFrames(20);
    EXPECT_TRUE(ads().screen().VisibleBanners().empty());
    auto* admobBanner = ads().adNetworks[1]->GetAdType<BannerAdUnit>();
    EXPECT_FALSE(admobBanner->IsBannerActive());
    // Around a full-screen app-open ad: only what was wanted comes back.
    AdsManager::ShowBanner();
    AdFrames(2);
    AdsManager::HideAllBanners();
    EXPECT_FALSE(AdsManager::BannerStatus());
    AdsManager::ResumeAllBanners();
    EXPECT_TRUE(AdsManager::BannerStatus());
    // The rectangle was not shown before the hide, so resuming must not bring it up.
    EXPECT_FALSE(AdsManager::MRecStatus());
}

TEST_F(AdsTest, TheFirstNetworksBannerWinsAndRectanglesKeepTheirOwnPositions) {
    StartAds();
    AdsManager::ShowBanner();
    ASSERT_TRUE(FramesUntil([&] { return !ads().screen().VisibleBanners().empty(); }));
    // Time for the second network's banner to turn up by mistake next to the first.
    AdFrames(5);
    const auto views = ads().screen().VisibleBanners();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].label, "AppLovin Banner 320x50 BottomCenter");
    AdsManager::RepositionMRec(MRecPosition::CenterRight);
    const std::string maxMrec = ads().adNetworks[0]->GetAdType<MRecAdUnit>()->adUnitId;
    EXPECT_EQ(max().ViewOf(AdFormat::MRec, maxMrec)->position, MaxPosition::CenterRight);
    // The two networks' position types differ, so each has its own conversion; for AppLovin the
    // centre has a match.
    EXPECT_EQ(ToMaxBannerPosition(BannerPosition::Center), MaxPosition::Centered);
    // The second network has no such position: bottom.
    EXPECT_EQ(ToGmaPosition(static_cast<int>(MRecPosition::CenterRight)), GmaPosition::Bottom);
}

// Uses a banner unit built by hand instead of the manager's, so each request can be triggered and
// read directly.
TEST_F(AdsTest, TheCollapsibleBannerAsksForItsSideOnlyWhileTheRemoteSwitchIsOn) {
    StartAds();
    auto banner = std::make_shared<AdmobCollapsibleBanner>(context().dispatcher(), admob());
    EXPECT_EQ(banner->AdType(), AdFormat::CollapsibleBanner);
    banner->Initialize("collapsible-unit");
    const auto lastExtras = [&] { return admob().Requests().back().extras; };
    struct Case {
        BannerPosition position;
        bool switchOn;
        const char* collapsible;  // nullptr: not asked for
    };
    // Top positions ask for "top"; the rest, including Center, which is neither side, ask for
    // "bottom". With the switch off the key must be absent altogether.
    for (const Case& c : {Case{BannerPosition::TopLeft, true, "top"}, Case{BannerPosition::Bottom, true, "bottom"},
                          Case{BannerPosition::Center, true, "bottom"}, Case{BannerPosition::Top, false, nullptr}}) {
        RemoteConfigManager::Configuration().UseAdmobCollapsible = c.switchOn;
        banner->bannerInfo.BannerPosition = c.position;
        // The old banner and its loading flag are both cleared, or HasBanner would not start a
        // load and the last request would still be the previous row's.
        banner->DestroyBanner();
        banner->isLoading = false;
        ASSERT_FALSE(banner->HasBanner());  // starts a load
        const auto extras = lastExtras();
        EXPECT_EQ(extras.at("npa"), "0");
        if (c.collapsible)
            EXPECT_EQ(extras.at("collapsible"), c.collapsible);
        else
            EXPECT_EQ(extras.count("collapsible"), 0u);
    }
}

TEST_F(AdsTest, SecondNetworkRequestsCarryThePersonalisationChoiceAndReportRevenueInDollars) {
    // Must come before StartAds, since the first requests go out during the start.
    MonetizationPreferences::PersonalizedAds.Set(false);
    StartAds({{"Applovin", {{"calls", {{"LoadInterstitial", "fail"}}}}},
              {"Admob", {{"currency", "EUR"}, {"revenueMicros", 1500}, {"viewer", {{"seconds", 1}}}}}});
    for (const GmaRequest& request : admob().Requests()) EXPECT_EQ(request.extras.at("npa"), "1");
    // The loop above would also pass with no requests, so this makes sure there were some.
    ASSERT_FALSE(admob().Requests().empty());
    // Past the pacing window, or the interstitial would be refused.
    AdFrames(100);
    std::vector<AdRevenueInfo> paid;
    context().analytics().OnAdRevenuePaidEvent.Subscribe([&](const AdRevenueInfo& info) { paid.push_back(info); });
    AdsManager::ShowInterstitial("lvlcomplete_4", nullptr, false);
    ASSERT_TRUE(FramesUntil([&] { return !paid.empty(); }));
    EXPECT_EQ(paid[0].Currency, "USD");
    EXPECT_EQ(paid[0].Platform, "Admob");
    EXPECT_EQ(paid[0].AdSource, "Admob_Native");
    EXPECT_EQ(paid[0].AdPlacement, "lvlcomplete_4");
    // Revenue arrives in millionths: 1500 / 1,000,000 = 0.0015.
    EXPECT_NEAR(paid[0].Revenue, 0.0015, 1e-9);
}

// App-open ads can come from three places: the first load, a return from the background and a
// direct call. This goes through them in turn and ends with the ad's own pause, which must not
// look like a return.
TEST_F(AdsTest, AppOpenAdsWaitForGameTimeAfterAFullScreenAdAndTheFirstTouchStopsTheOnLoadShow) {
    MonetizationPreferences::HasUserConsent_UMP.Set(true);
    MonetizationPreferences::SessionCount.Set(2);
    bool showAppOpen = true;
    context().tunables() = {
        {"ShowAppOpen", [&] { return RemoteTunable::Value(showAppOpen); }, [](const RemoteTunable::Value&) {}}};
    // The player touched before the networks were up: no ad on load.
    engine::Input::InjectPointer(engine::PointerAction::Down, {10.0f, 10.0f});
    // A frame between press and release, so the touch is seen as held for one frame.
    AdFrames(1);
    engine::Input::InjectPointer(engine::PointerAction::Up, {10.0f, 10.0f});
    StartAds({{"Applovin", {{"viewer", {{"seconds", 1}}}}}});
    AdFrames(10);
    EXPECT_FALSE(ads().screen().fullScreenVisible());
    // Back from the background within the window after an ad: nothing; later: the ad.
    AdsManager::ExtendAppOpenTime();
    // Pause on and off again is what leaving the app and coming back looks like.
    device->NotifyPauseChanged(true);
    device->NotifyPauseChanged(false);
    AdFrames(3);
    EXPECT_FALSE(ads().screen().fullScreenVisible());
    // 11 s, which outlasts the waiting time set by ExtendAppOpenTime.
    AdFrames(110);
    AdsManager::ShowAppOpen();
    EXPECT_TRUE(ads().screen().fullScreenVisible());
    // The ad pauses the app, but that is not a return from the background: no second request.
    const std::size_t shows = max().Count("Show");
    ASSERT_TRUE(FramesUntil([&] { return !ads().fullScreenShowing; }));
    AdFrames(5);
    // Closing the ad unpauses the app. Were that taken for a return from the background, the count
    // would have gone up.
    EXPECT_EQ(max().Count("Show"), shows);
}

// Two launches: in the first the on-load ad is ruled out by the session count; in the second it is
// allowed, then stopped by a purchase made before the ad arrives.
TEST_F(AdsTest, OnLoadAppOpenAdsSkipTheFirstLaunchAndAdsRemovedMeanwhile) {
    MonetizationPreferences::HasUserConsent_UMP.Set(true);
    context().tunables() = {
        {"ShowAppOpen", [] { return RemoteTunable::Value(true); }, [](const RemoteTunable::Value&) {}}};
    MonetizationPreferences::SessionCount.Set(1);
    const nlohmann::json slowAppOpen = {
        {"Applovin", {{"calls", {{"LoadAppOpen", {{"outcome", "succeed"}, {"delay", 3}}}}}}},
        {"Admob", {{"calls", {{"LoadAppOpen", "fail"}}}}}};
    StartAds(slowAppOpen);
    // With the frames of StartAds this is well past the 3 s load, so the ad was ready and was held
    // back on purpose.
    AdFrames(40);
    EXPECT_FALSE(ads().screen().fullScreenVisible()) << "never on the first launch";

    // The second launch needs its own Engine, with the subsystems, configuration and preferences
    // set up again before Initialize.
    engine::Engine second(engine::EngineSettings{.frameDeltaTime = 0.1});
    second.AddSubsystem<engine::UiSystem>();
    second.AddSubsystem<engine::DeviceServices>();
    engine::ServicePlatform::Current().SetDeterministic(true);
    engine::ServicePlatform::Current().SetConfig({{"services", slowAppOpen}});
    MonetizationContext& package = MonetizationContext::Current();
    package.tunables() = {
        {"ShowAppOpen", [] { return RemoteTunable::Value(true); }, [](const RemoteTunable::Value&) {}}};
    MonetizationPreferences::HasUserConsent_UMP.Set(true);
    MonetizationPreferences::SessionCount.Set(2);
    // The fixture's frame helpers step its own Engine, so the same round is written out here for
    // this one.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            second.Step();
            package.dispatcher().Tick();
            package.delayedActions().Tick();
            package.ads().Tick();
        }
    };
    AdsManager::Initialize();
    // 22 frames are 2.2 s: the networks have started after 2 s, while the app-open load still
    // needs most of its 3 s.
    frames(22);
    EXPECT_TRUE(log.Contains("ShowAppOpenOnLoad : True"));
    // The log has just shown that the on-load ad was wanted, so the purchase must be checked again
    // when the load lands.
    MonetizationPreferences::AdsRemoved.Set(true);  // bought while the ad was loading
    frames(40);
    EXPECT_FALSE(package.ads().screen().fullScreenVisible());
}

TEST_F(AdsTest, OnlyLeavingTheAppRaisesTheAppStateChange) {
    StartAds({{"Applovin", {{"viewer", {{"seconds", 2}}}}}});
    std::vector<AppState> states;
    std::mutex mutex;
    // The event may be raised on another thread, so writing and reading the list both take the
    // lock.
    admob().appStateChanged.Subscribe([&](AppState state) {
        std::lock_guard lock(mutex);
        states.push_back(state);
    });
    // This is the one real trip to the background and gives exactly the two states expected below.
    // The rewarded ad that follows pauses the app as well but must add none.
    device->NotifyPauseChanged(true);
    device->NotifyPauseChanged(false);
    AdFrames(2);
    ASSERT_TRUE(FramesUntil([] { return AdsManager::HasRewardedAd(); }));
    ASSERT_TRUE(AdsManager::ShowRewarded(
        "gold_mine_shop", [] {}, false));
    ASSERT_TRUE(FramesUntil([&] { return !ads().fullScreenShowing; }));
    AdFrames(2);
    std::lock_guard lock(mutex);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}))
        << "the ad's pause is not one";
}

// The limit includes 2048 MB itself: at 2048 the first network stays down, at 2049 it starts. The
// second must start on both.
TEST_F(AdsTest, TheFirstNetworkStaysDownOnTwoGigabyteDevices) {
    for (const auto& [memory, up] : {std::pair{2048, false}, std::pair{2049, true}}) {
        // A new Engine for each memory size, because the networks are started once per Engine and
        // the size must be set before that.
        engine::Engine run(engine::EngineSettings{.frameDeltaTime = 0.1});
        run.AddSubsystem<engine::UiSystem>();
        run.AddSubsystem<engine::DeviceServices>().SetSystemMemoryOverride(memory);
        engine::ServicePlatform::Current().SetDeterministic(true);
        MonetizationContext& package = MonetizationContext::Current();
        AdsManager::Initialize();
        // 30 frames are 3 s, past the 2 s start. The ads themselves are not ticked, since only the
        // start is checked.
        for (int i = 0; i < 30; ++i) {
            run.Step();
            package.dispatcher().Tick();
            package.delayedActions().Tick();
        }
        EXPECT_EQ(package.ads().adNetworks[0]->IsInitialized, up) << memory << " MB";
        EXPECT_TRUE(package.ads().adNetworks[1]->IsInitialized) << "the second network serves";
    }
}

}  // namespace
}  // namespace monetization::testing
