/*
 * Covers the rating prompt, the panels that show or hide ads, and the trackers that report clicks
 * and screens. Prompt tests script the review service's answers, open the prompt, step time and
 * count review launches and store pages. Panel and tracker tests create an object inactive, set
 * its fields and then activate it, because activation is the moment these components act.
 * AnalyticsButtonTest derives from BannerTest for its engine and log setup and uses none of its
 * parameters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/Button.h"
#include "game/menu/RateUsPopUp.h"
#include "game/services/BannerPanels.h"
#include "game/services/ButtonorScreenEvent.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"

namespace game {
namespace {

class PromptTest : public ::testing::Test {
protected:
    PromptTest() {
        engine::Log::SetStderrEnabled(false);
        device = &engine.AddSubsystem<engine::DeviceServices>();
        platform = &engine::ServicePlatform::Current();
        platform->SetDeterministic(true);
    }
    ~PromptTest() override { engine::Log::SetStderrEnabled(true); }

    // Sets how the two review calls end and how long they take: preparing takes requestDelay
    // seconds, launching always 0.5 s. Tests call it before OpenMenu so the answers are in place
    // when the prompt asks.
    void Script(const char* request, double requestDelay, const char* launch = "succeed") {
        platform->SetConfig(
            nlohmann::json{{"services",
                            {{"InAppReview",
                              {{"calls",
                                {{"RequestReviewFlow", {{"outcome", request}, {"code", 3}, {"delay", requestDelay}}},
                                 {"LaunchReviewFlow", {{"outcome", launch}, {"code", 5}, {"delay", 0.5}}}}}}}}}});
    }
    RateUsPopUp& OpenMenu() {
        // Each call makes a new object with a new component, so anything that must hold for the
        // whole run cannot be kept in the prompt's own fields.
        auto& prompt = engine::GameObject::Create("Rate Us").AddComponent<RateUsPopUp>();
        prompt.CallFromGameplay();
        return prompt;
    }
    // Adding 0.5 before the cast rounds to the nearest frame; 2.5 s gives 150 frames.
    void StepSeconds(double seconds) { engine.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::size_t StorePages() const { return device->Count(engine::DeviceCallKind::OpenUrl); }

    engine::LogCapture log;
    engine::Engine engine;
    engine::DeviceServices* device = nullptr;
    engine::ServicePlatform* platform = nullptr;
};

TEST_F(PromptTest, AtTheChosenLevelTheReviewLaunchesAfterItsSlowPreparation) {
    DataSaver::SetGlobalLevels(3);
    Script("succeed", 3.0);  // still preparing when the 1.5 s are up
    RateUsPopUp& prompt = OpenMenu();
    StepSeconds(2.0);
    // At 2 s the 1.5 s wait is over but the 3 s preparation is not, so the launch has to wait for
    // the slower of the two.
    EXPECT_TRUE(prompt.isInitializing());
    EXPECT_EQ(prompt.reviewManager()->Count("LaunchReviewFlow"), 0u);
    StepSeconds(2.0);
    // At 4 s the preparation has answered and the launch has followed, without a second request
    // being made.
    EXPECT_EQ(prompt.reviewManager()->Count("RequestReviewFlow"), 1u);
    EXPECT_EQ(prompt.reviewManager()->Count("LaunchReviewFlow"), 1u);
    StepSeconds(1.0);
    // The prepared review is used up by its launch and is not kept for another.
    EXPECT_FALSE(prompt.hasReviewInfo());
    EXPECT_EQ(StorePages(), 0u);
}

TEST_F(PromptTest, AtOtherLevelsTheReviewIsOnlyPrepared) {
    DataSaver::SetGlobalLevels(4);
    Script("succeed", 0.2);
    RateUsPopUp& prompt = OpenMenu();
    StepSeconds(3.0);
    // The preparation finished after 0.2 s and its result is still held at 3 s, well past the
    // wait, because level 4 does not launch it.
    EXPECT_TRUE(prompt.hasReviewInfo());
    EXPECT_EQ(prompt.reviewManager()->Count("LaunchReviewFlow"), 0u);
}

TEST_F(PromptTest, WithoutAReviewTheStorePageOpensOncePerRun) {
    DataSaver::SetGlobalLevels(3);
    Script("fail", 0.2);
    OpenMenu();
    // Covers both the failed request at 0.2 s and the 1.5 s wait, after which the prompt falls
    // back to the store page.
    StepSeconds(2.0);
    ASSERT_EQ(StorePages(), 1u);
    EXPECT_EQ(device->journal().back().text, "https://play.google.com/store/apps/details?id=com.example.sniper");
    OpenMenu();  // the menu opens again in the same run
    StepSeconds(2.0);
    EXPECT_EQ(StorePages(), 1u);
}

TEST_F(PromptTest, AFailedLaunchFallsBackToTheStorePage) {
    DataSaver::SetGlobalLevels(3);
    Script("succeed", 0.2, "fail");
    RateUsPopUp& prompt = OpenMenu();
    // The 1.5 s wait and the 0.5 s failing launch end at about 2 s, which leaves half a second for
    // the fallback.
    StepSeconds(2.5);
    EXPECT_EQ(prompt.reviewManager()->Count("LaunchReviewFlow"), 1u);
    EXPECT_EQ(StorePages(), 1u);
}

// One row of the banner table: the panel's own setting, the global banner switch, the state before
// the panel opens, and the banner status expected while it is open and after it closes.
struct BannerCase {
    const char* name;
    bool showOnEnable;
    bool showBanner;
    bool wantedBefore;  // a banner already wanted by an earlier screen
    bool whileShown, afterHidden;
};

class BannerTest : public ::testing::TestWithParam<BannerCase> {
protected:
    BannerTest() { engine::Log::SetStderrEnabled(false); }
    ~BannerTest() override { engine::Log::SetStderrEnabled(true); }
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_P(BannerTest, APanelShowsOrHidesTheBannerWhileItIsOnScreen) {
    const BannerCase& c = GetParam();
    if (c.wantedBefore) monetization::AdsManager::ShowBanner();
    // The switch and the panel's field are both set before activation, when the panel decides what
    // to do with the banner.
    GlobalConstant::Current().ShowBanner = c.showBanner;
    engine::GameObject& panel = engine::GameObject::Create(engine::GameObjectDef{.name = "Panel", .active = false});
    panel.AddComponent<BannerADOnPanels>().showOnEnable = c.showOnEnable;
    panel.SetActive(true);
    EXPECT_EQ(monetization::AdsManager::BannerStatus(), c.whileShown);
    panel.SetActive(false);
    EXPECT_EQ(monetization::AdsManager::BannerStatus(), c.afterHidden);
}

// Carrier turns the banner on and takes it away again on closing. FullScreen hides a banner that
// was wanted before and does not bring it back. RemoteOff has the global switch off, so the panel
// leaves the earlier banner as it was, both on opening and on closing.
INSTANTIATE_TEST_SUITE_P(Carriers, BannerTest,
                         ::testing::Values(BannerCase{"Carrier", true, true, false, true, false},
                                           BannerCase{"FullScreen", false, true, true, false, false},
                                           BannerCase{"RemoteOff", true, false, true, true, true}),
                         [](const ::testing::TestParamInfo<BannerCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

// Runs as a plain test on a parameterized fixture, so GetParam() must not be called here.
TEST_F(BannerTest, TheRectangleFollowsItsPanelAndItsSwitch) {
    engine::GameObject& dialog = engine::GameObject::Create(engine::GameObjectDef{.name = "Pause", .active = false});
    dialog.AddComponent<MRecBannerADOnPanels>();
    dialog.SetActive(true);
    EXPECT_TRUE(monetization::AdsManager::MRecStatus());
    dialog.SetActive(false);
    EXPECT_FALSE(monetization::AdsManager::MRecStatus());
    // Changed between two showings of the same panel, so the switch has to be read at each
    // activation and not just once.
    GlobalConstant::Current().ShowRectBanner = false;
    dialog.SetActive(true);
    EXPECT_FALSE(monetization::AdsManager::MRecStatus());
}

class AnalyticsButtonTest : public BannerTest {
protected:
    AnalyticsButtonTest() {
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        monetization::AnalyticsManager::Create();
        // This level number appears as the Level_12 key in the expected events.
        DataSaver::SetGlobalLevels(12);
    }
    // Flattens each event to its name, a space and its compact JSON, so one comparison checks
    // number, order and content.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& [name, values] : monetization::AnalyticsManager::State().appMetrica().service().Events())
            out.push_back(name + " " + values.dump());
        return out;
    }
    // The button is added before the tracker and setUp runs before activation, so the tracker
    // finds both in place when it wakes. setUp is a plain function pointer, so the lambdas passed
    // in cannot capture anything.
    ButtonorScreenEvent& Make(bool withButton, void (*setUp)(ButtonorScreenEvent&)) {
        engine::GameObject& object =
            engine::GameObject::Create(engine::GameObjectDef{.name = "Tracked", .active = false});
        // Points at the latest button made; a call without a button leaves the earlier pointer in
        // place.
        if (withButton) button = &object.AddComponent<engine::Button>();
        auto& tracker = object.AddComponent<ButtonorScreenEvent>();
        setUp(tracker);
        object.SetActive(true);
        return tracker;
    }
    engine::Button* button = nullptr;
};

TEST_F(AnalyticsButtonTest, ButtonsReportEachClickAndScreensEachShowing) {
    Make(true, [](ButtonorScreenEvent& e) {
        e.isButton = true;
        e.isScreen = true;  // the button wins
        e.PlacementName = "Play";
    });
    // Showing a button tracker reports nothing, even with isScreen set; its events come from
    // presses.
    EXPECT_TRUE(Events().empty());
    button->Press();
    button->Press();
    // A screen tracker reports as it is activated, so this event arrives without a press.
    Make(false, [](ButtonorScreenEvent& e) {
        e.isScreen = true;
        e.isExtra = true;
        e.PlacementName = "Shop";
    });
    Make(true, [](ButtonorScreenEvent& e) {
        e.isButton = e.isExtra = e.isCustomForSome = true;
        e.PlacementName = "GoldPack";
    });
    button->Press();
    // Plain events go to GameData under the current level, with BTN_ before a button's placement.
    // Extra ones go to Extras, where the key BTN or Screen tells the kind and the placement has no
    // prefix.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{R"(GameData {"Level_12":"BTN_Play"})", R"(GameData {"Level_12":"BTN_Play"})",
                                        R"(Extras {"Screen":"Shop"})", R"(Extras {"BTN":"GoldPack"})"}));
}

TEST_F(AnalyticsButtonTest, AButtonTrackerWithoutAButtonWarnsAndReportsNothing) {
    Make(false, [](ButtonorScreenEvent& e) {
        e.isButton = true;
        e.PlacementName = "Ghost";
    });
    // With neither flag set, a tracker has nothing to report, even on activation.
    Make(false, [](ButtonorScreenEvent& e) { e.PlacementName = "Neither"; });
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ButtonorScreenEvent: No button to watch on 'Tracked'."));
}

}  // namespace
}  // namespace game
