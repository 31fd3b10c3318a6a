/*
 * Drives the internet panel through simulated reachability changes and checks what a connection
 * drop does to game time, audio and analytics, and what the return undoes. The fixture starts the
 * package once in its constructor, then Online switches the device's reachability and steps enough
 * frames for the periodic check to notice. The tests then read the panel from the context, the
 * hold and scale from engine::Time, and the popup events from the analytics service. Frames last
 * 0.1 s, so the step counts are really durations and must stay longer than the delays they wait
 * out.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/core/Preferences.h"
#include "monetization/internet/InternetPanelManager.h"

namespace monetization::testing {
namespace {

class InternetPanelTest : public PackageFixture {
protected:
    // The audio system is added and the privacy policy accepted before the package is activated
    // and initialized, so both are in place when it starts. The 25 frames make 2.5 s, just past
    // the 2 s after which the watcher exists; with fewer, a test's first drop could go unseen.
    InternetPanelTest() {
        audio = &engineInstance.AddSubsystem<engine::AudioSystem>();
        MonetizationPreferences::PrivacyPolicy.Set(true);
        MonetizationInitializeOnLoad::Activate();
        MonetizationInitializeOnLoad::Initialize();
        engineInstance.Step(25);  // the watcher is created 2 s after start
    }
    // 15 frames are 1.5 s, so at least one check falls inside each call. The panel also has to
    // close here while game time is frozen, so the check cannot depend on the game clock moving.
    void Online(bool online) {
        device->SetReachabilityOverride(online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                               : engine::NetworkReachability::NotReachable);
        engineInstance.Step(15);  // checks about once a second
    }
    bool PanelUp() { return context().internet().panel() != nullptr; }
    std::vector<std::string> PopupEvents() {
        std::vector<std::string> events;
        // Events are picked by the presence of the key, whatever the event's name. The check must
        // come before the read, because the parameters are const here and reading a missing key
        // from a const json object is undefined.
        for (const auto& [name, params] : context().analytics().appMetrica().service().Events())
            if (params.contains("InternetPopup")) events.push_back(params["InternetPopup"]);
        return events;
    }
    engine::AudioSystem* audio = nullptr;
};

// A drop freezes game time (a suspension hold) and mutes audio without touching the time scale; the
// connection's return gives the game back exactly the scale it had, whether it was paused, finished, in slow
// motion, or resumed under the panel meanwhile.
TEST_F(InternetPanelTest, ReconnectionLeavesTheGameAsItWas) {
    // An empty setUnderPanel means nothing touches the scale while the panel is up, so before and
    // after are then equal.
    struct Case {
        const char* name;
        float before;
        std::optional<float> setUnderPanel;
        float after;
    };
    const Case cases[] = {{"paused level", 0.0f, {}, 0.0f},
                          {"completed level", 0.0f, {}, 0.0f},
                          {"bullet ride", 0.2f, {}, 0.2f},
                          {"playing", 1.0f, {}, 1.0f},
                          {"resumed under the panel", 0.0f, 1.0f, 1.0f}};
    // The cases share one engine, so each must end online with the panel gone, and their events
    // add up for the check after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.before);
        Online(false);
        ASSERT_TRUE(PanelUp());
        EXPECT_EQ(engine::Time::timeScale(), c.before);
        EXPECT_TRUE(engine::Time::owners().suspended());
        EXPECT_TRUE(audio->listenerPaused());
        // The clock is read once the hold is in place. In the last case the scale becomes 1 under
        // the panel, yet three more frames must not move the clock, which shows that the hold
        // works apart from the scale.
        const double frozen = engineInstance.clock().time;
        if (c.setUnderPanel) engine::Time::SetTimeScale(*c.setUnderPanel);
        engineInstance.Step(3);
        EXPECT_EQ(engineInstance.clock().time, frozen);
        Online(true);
        EXPECT_FALSE(PanelUp());
        EXPECT_FALSE(engine::Time::owners().suspended());
        EXPECT_EQ(engine::Time::timeScale(), c.after);
        EXPECT_FALSE(audio->listenerPaused());
    }
    // Five cases give ten entries, Show and Hide in turn; a second Show during one drop, or a
    // missing Hide, breaks the sequence.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        expected.push_back("Show");
        expected.push_back("Hide");
    }
    EXPECT_EQ(PopupEvents(), expected);
}

// The mute was there before the drop, so the return must restore the earlier state and not simply
// unmute.
TEST_F(InternetPanelTest, AudioMutedByTheGameStaysMuted) {
    audio->SetListenerPaused(true);
    Online(false);
    Online(true);
    EXPECT_TRUE(audio->listenerPaused());
}

// Retry closes only when online, and a close by retry lets the next drop bring the panel back.
TEST_F(InternetPanelTest, RetryClosesWhenOnlineAndTheNextDropShowsThePanelAgain) {
    Online(false);
    auto* panel = context().internet().panel()->GetComponent<InternetPanelObject>();
    panel->PanelRetryButton();
    EXPECT_TRUE(PanelUp());
    // Reachability is set directly because the 15 frames of Online would let the periodic check
    // close the panel before the button is pressed.
    device->SetReachabilityOverride(engine::NetworkReachability::ViaCarrierDataNetwork);
    panel->PanelRetryButton();
    engineInstance.Step(1);
    EXPECT_FALSE(PanelUp());
    Online(false);
    EXPECT_TRUE(PanelUp());
}

TEST_F(InternetPanelTest, SuppressedPanelsWarnOnEveryDrop) {
    // Ad removal is set after the package has started, so the preference has to be read at the
    // moment of the drop.
    MonetizationPreferences::AdsRemoved.Set(true);
    Online(false);
    Online(true);
    Online(false);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Two drops with a return between them must give exactly two warnings: the first drop does not
    // silence the second, and the return adds none.
    std::size_t warnings = 0;
    for (const auto& record : log.Records())
        warnings +=
            record.text == "[Monetization] [SDK] Failed to show internet panel because ads are removed via IAP!";
    EXPECT_EQ(warnings, 2u);
}

TEST_F(InternetPanelTest, TheSecondButtonToastsInEnglishAndOpensThePickerOtherwise) {
    Online(false);
    auto* panel = context().internet().panel()->GetComponent<InternetPanelObject>();
    panel->ShowToast();
    EXPECT_EQ(device->Count(engine::DeviceCallKind::Toast), 1u);
    // The language changes while the same panel is open, so ShowToast must look it up on each
    // press and not keep what it was when the panel appeared.
    platform.SetConfig(nlohmann::json{{"platform", {{"language", "German"}}}});
    panel->ShowToast();
    EXPECT_EQ(device->Count(engine::DeviceCallKind::OpenNetworkSettings), 1u);
}

}  // namespace
}  // namespace monetization::testing
