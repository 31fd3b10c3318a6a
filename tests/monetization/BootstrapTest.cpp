#include <gtest/gtest.h>

#include <stdexcept>

#include "PackageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/consent/ConsentManager.h"
#include "monetization/core/Preferences.h"

namespace monetization::testing {
namespace {

class BootstrapTest : public PackageFixture {
protected:
    bool AnalyticsStarted() { return context().analytics().adjust().IsInitialized(); }
    PrivacyPolicyPanel* Panel() {
        engine::GameObject* panel = context().bootstrap().privacyPanel.Get();
        return panel ? panel->GetComponent<PrivacyPolicyPanel>() : nullptr;
    }
    std::size_t LogCount(const std::string& text) {
        std::size_t count = 0;
        for (const auto& record : log.Records()) count += record.text == text;
        return count;
    }
};

// First launch: the panel holds everything after it until the player accepts; one second later analytics
// start. Second launch: no panel, and the same start one second in.
TEST_F(BootstrapTest, TheFirstLaunchWaitsForAcceptanceAndTheSecondDoesNot) {
    // Each Engine owns its store: the second launch reopens the first one's file.
    const engine::PreferenceStoreDef storeFile{.file = dataDir / "preferences.sqlite"};
    engine::PlayerPrefs::Open(storeFile);
    MonetizationInitializeOnLoad::Activate();
    EXPECT_EQ(MonetizationPreferences::SessionCount.Get(), 1);
    EXPECT_TRUE(log.Contains("[Monetization] [SDK] Session Count : 1"));
    EXPECT_EQ(context().analytics().appMetrica().service().Count("Activate"), 1u);
    MonetizationInitializeOnLoad::OnGameInitialized();
    ASSERT_NE(Panel(), nullptr);
    engineInstance.Step(60);
    EXPECT_FALSE(AnalyticsStarted());
    Panel()->Accept();
    EXPECT_TRUE(MonetizationPreferences::PrivacyPolicy.Get());
    engineInstance.Step(5);
    EXPECT_FALSE(AnalyticsStarted());
    engineInstance.Step(8);
    EXPECT_TRUE(AnalyticsStarted());
    std::vector<std::string> privacy;
    for (const auto& [name, params] : context().analytics().appMetrica().service().Events())
        if (params.contains("PrivacyPolicy")) privacy.push_back(params["PrivacyPolicy"]);
    EXPECT_EQ(privacy, (std::vector<std::string>{"Show", "Accept"}));

    engine::Engine second(engine::EngineSettings{.frameDeltaTime = 0.1});
    second.AddSubsystem<engine::UiSystem>();
    engine::PlayerPrefs::Open(storeFile);
    engine::ServicePlatform::Current().SetDeterministic(true);
    MonetizationInitializeOnLoad::Activate();
    MonetizationInitializeOnLoad::OnGameInitialized();
    EXPECT_EQ(MonetizationPreferences::SessionCount.Get(), 2);
    EXPECT_EQ(Panel(), nullptr);
    second.Step(13);
    EXPECT_TRUE(AnalyticsStarted());
}

TEST_F(BootstrapTest, SecondCallsAndRepeatedConsentStartThingsOnce) {
    MonetizationPreferences::PrivacyPolicy.Set(true);
    MonetizationInitializeOnLoad::Activate();
    MonetizationInitializeOnLoad::Initialize();
    MonetizationInitializeOnLoad::Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Initialize was called again"));
    engineInstance.Step(15);
    MonetizationInitializeOnLoad::OnConsentCompleted({UMPStatus::ShowSuccess, "again"});
    EXPECT_EQ(LogCount("[Monetization] [SDK] Initializing Analytics Manager..."), 1u);
    EXPECT_EQ(LogCount("[Monetization] [UMP] ShowSuccess: again"), 1u);
    EXPECT_EQ(context().analytics().adjust().service().Count("InitSdk"), 1u);
    EXPECT_EQ(LogCount("[Monetization] [SDK] Ads already initialized."), 0u) << "ads start once";
    // A ShowSuccess completion pushes the facts to the services again.
    EXPECT_EQ(LogCount("[Monetization] [InAppPurchasing] Updating all consent services"), 1u);
}

// Without its template the privacy panel cannot be shown, and nothing is accepted in its place.
TEST_F(BootstrapTest, AMissingPrivacyTemplateBlocksTheStart) {
    MonetizationInitializeOnLoad::Initialize();  // before Activate: the package's templates are not registered
    engineInstance.Step(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No privacy panel template at 'Monetization/PrivacyPanel'"));
    EXPECT_FALSE(MonetizationPreferences::PrivacyPolicy.Get());
    EXPECT_FALSE(AnalyticsStarted());
}

// Delayed actions: delay 0 runs on the next tick, those due together run newest first, and one that throws
// is reported once and never runs again.
TEST_F(BootstrapTest, DelayedActionsRunOnceNewestFirst) {
    std::vector<int> order;
    int throws = 0;
    DelayedActionManager::Add([&] { order.push_back(1); }, 0.0f, "first");
    DelayedActionManager::Add([&] { order.push_back(2); }, 0.0f);
    DelayedActionManager::Add(
        [&] {
            ++throws;
            throw std::runtime_error("broken");
        },
        0.0f);
    DelayedActionManager::Add([&] { order.push_back(3); }, 0.25f);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(log.Contains("Added action 'first' to be invoked after 0s delay"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception > Message : broken"));
}

TEST_F(BootstrapTest, FivePressesSwitchLogsOn) {
    MonetizationDebugger& debugger =
        engine::GameObject::Create("MonetizationDebugger").AddComponent<MonetizationDebugger>();
    for (int i = 0; i < 4; ++i) debugger.Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UseLogs", 0), 0);
    debugger.Press();
    debugger.Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UseLogs", 0), 1);
    EXPECT_EQ(device->Count(engine::DeviceCallKind::Toast), 1u);
    engine::Log::SetStderrEnabled(false);
}

}  // namespace
}  // namespace monetization::testing
