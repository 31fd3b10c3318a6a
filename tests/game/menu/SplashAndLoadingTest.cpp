/*
 * Checks the two waits that come before a scene: the splash, which picks the first scene from the
 * stored progress once the privacy policy is accepted, and the loading screen, which fills its bar
 * before it loads. The tests advance the engine with StepSeconds and read the result from
 * `loaded`, the list of scenes loaded so far. The constructor stores the acceptance, so a test of
 * the first run has to remove it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuSceneFixture.h"
#include "game/state/DataSaver.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"

namespace game {
namespace {

class SplashAndLoadingTest : public testing::MenuSceneFixture {
public:
    // A returning player accepted the privacy policy in an earlier run.
    SplashAndLoadingTest() { store.SetInt("VQPrefs_PrivacyPolicy", 1); }
};

TEST_F(SplashAndLoadingTest, TheSplashSendsANewPlayerIntoLevelOneAndOthersToTheMenu) {
    struct Case {
        int mission, level;
        const char* scene;
    };
    // Only mission 1, level 1 counts as new. The other rows each change one of the two numbers, so
    // a check of just one of them would fail.
    for (const Case c :
         {Case{1, 1, "Sniper Level 1"}, Case{1, 2, "Main Menu Screen"}, Case{3, 1, "Main Menu Screen"}}) {
        Progress(c.mission, c.level);
        // Rows two and three expect the same scene, so an entry left from the earlier row would
        // let the later one pass.
        loaded.clear();
        engine::Time::SetTimeScale(0.0f);  // whatever stopped time before, the splash's load runs
        engine::SceneManager::LoadScene(content::kSplashSceneName);
        engine.Step();
        StepSeconds(5.3f);
        EXPECT_TRUE(Loaded(c.scene)) << c.mission << "-" << c.level;
    }
}

TEST_F(SplashAndLoadingTest, TheSplashWaitsForThePrivacyPolicy) {
    store.DeleteKey("VQPrefs_PrivacyPolicy");  // a first run: the package's panel asks
    engine::SceneManager::LoadScene(content::kSplashSceneName);
    // Far longer than the 5.3 seconds that are enough after acceptance, so only the missing
    // consent can be holding the splash.
    StepSeconds(20.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Splash Screen"});
    engine::GameObject::Create("Privacy Panel").AddComponent<monetization::PrivacyPolicyPanel>().Accept();
    StepSeconds(5.3f);
    EXPECT_TRUE(Loaded("Sniper Level 1"));
}

TEST_F(SplashAndLoadingTest, TheBarTakesItsFixedTimeOnGameTimeAndLoadsOnce) {
    engine::GameObject& object = engine::GameObject::Create("Loading");
    auto& bar = object.AddComponent<engine::Image>();
    auto& screen = object.AddComponent<LoadingScreen>();
    screen.FillBar = bar;
    EXPECT_EQ(LoadingScreen::Instance.Get(), &screen);
    EXPECT_TRUE(screen.LoadScene("Sniper Level Desert"));
    EXPECT_FALSE(screen.LoadScene("Sniper Level Defend"));  // a double tap
    EXPECT_FALSE(screen.FillBarOverTime("Sniper Level 1"));
    // Half full after 2.5 seconds means about 5 for the whole bar. The 3 stopped seconds add
    // nothing, and the next 2.5 fill it.
    StepSeconds(2.5f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.01f);
    engine::Time::SetTimeScale(0.0f);  // stopped game time holds the bar
    StepSeconds(3.0f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.01f);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_TRUE(loaded.empty());  // full, then the add-on wait
    StepSeconds(0.3f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Sniper Level Desert"});
}

TEST_F(SplashAndLoadingTest, AHiddenLoadingScreenRefusesToStart) {
    engine::GameObject& object = engine::GameObject::Create("Loading");
    auto& screen = object.AddComponent<LoadingScreen>();
    object.SetActive(false);
    EXPECT_FALSE(screen.LoadScene("Sniper Level 1"));
    EXPECT_TRUE(log.Contains("LoadingScreen: cannot load \"Sniper Level 1\" while the loading screen is hidden"));
    object.SetActive(true);
    // The earlier refusal must not count as a load in progress, or this call would be turned away
    // like the double tap.
    EXPECT_TRUE(screen.LoadScene("Sniper Level 1"));
}

}  // namespace
}  // namespace game
