/*
 * Exercises the menu navigator on a small set of panels, without the full menu scene. Build starts
 * the navigator, optionally after a callback has changed its panel list. Main panels replace one
 * another and leave a history for Back; overlays stack on top and are closed before that history
 * is touched. The tests compare visible panels, both histories, the selected tab and the logged
 * warnings. Only one navigator may live at a time, so a test that builds again destroys the old
 * one first.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/menu/NavigatorFixture.h"
#include "game/menu/UIButtons.h"
#include "game/state/DataSaver.h"

namespace game {
namespace {

using ID = UIPanelID;

class NavigationTest : public testing::NavigatorFixture {};

TEST_F(NavigationTest, StartShowsHomeAloneAndSelectsItsTab) {
    Build();
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);
    // Checking the other panels as well catches one that was left active when the navigator
    // started.
    for (int i = 1; i < kUIPanelIDCount; ++i) {
        EXPECT_EQ(Shown(static_cast<ID>(i)), i == static_cast<int>(ID::MainMenu)) << UIPanelIDName(static_cast<ID>(i));
    }
    // Tab 2 belongs to home, 3 to the weapons and 1 to the shop; the later tests rely on these
    // numbers.
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(manager->mainPanelHistory().empty());
    EXPECT_EQ(UIManager::Instance.Get(), manager);
}

TEST_F(NavigationTest, MainPanelsGoBackThroughTheirHistory) {
    Build();
    manager->ShowMainPanel(ID::WeaponPanel);
    EXPECT_EQ(tabs->currentIndex(), 3);
    manager->ShowMainPanel(ID::ShopPanel);
    EXPECT_EQ(tabs->currentIndex(), 1);
    manager->ShowMainPanel(ID::Settings);  // no tab of its own: the bar stays
    EXPECT_EQ(tabs->currentIndex(), 1);

    // Back takes the newest entry first, so settings lead to the shop, then the weapons, then
    // home, and the tab bar follows.
    const ID expected[] = {ID::ShopPanel, ID::WeaponPanel, ID::MainMenu};
    for (ID id : expected) {
        manager->HandleBack();
        EXPECT_EQ(manager->CurrentMainPanel(), id);
        EXPECT_TRUE(Shown(id));
    }
    EXPECT_EQ(tabs->currentIndex(), 2);
    log.Clear();
    // With the history empty, Back only logs; it must not hide home, as nothing would be left on
    // screen.
    manager->HandleBack();
    EXPECT_TRUE(log.Contains("UIManager: No previous main panel in history."));
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);
    EXPECT_TRUE(Shown(ID::MainMenu));
}

TEST_F(NavigationTest, HistoryKeepsDuplicatesAndBackSkipsTheCurrentPanel) {
    Build();
    manager->ShowMainPanel(ID::WeaponPanel);
    manager->ShowMainPanel(ID::MainMenu);
    manager->ShowMainPanel(ID::WeaponPanel);
    // The history holds the panels left behind, not the current one, and repeats are kept. From
    // the weapons, three Backs use up the three entries from the end: home, weapons, home.
    EXPECT_EQ(manager->mainPanelHistory(), (std::vector<ID>{ID::MainMenu, ID::WeaponPanel, ID::MainMenu}));
    manager->HandleBack();  // MainMenu
    manager->HandleBack();  // WeaponPanel
    manager->HandleBack();  // MainMenu
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);
    EXPECT_TRUE(manager->mainPanelHistory().empty());
}

TEST_F(NavigationTest, OverlaysCloseTopFirstAndLeaveTheMainHistory) {
    Build();
    manager->ShowMainPanel(ID::WeaponPanel);
    manager->ShowOverlay(ID::RecommendedUpgradePanel);
    manager->ShowOverlay(ID::RecommendedUpgradePanel);  // already shown: no second entry
    manager->ShowOverlay(ID::WeaponBoughtPanel);
    EXPECT_EQ(manager->overlayHistory(), (std::vector<ID>{ID::RecommendedUpgradePanel, ID::WeaponBoughtPanel}));

    // While an overlay is open, Back closes just the top one; the main panel and its history stay
    // as they are.
    manager->HandleBack();
    EXPECT_FALSE(Shown(ID::WeaponBoughtPanel));
    EXPECT_TRUE(Shown(ID::RecommendedUpgradePanel));
    EXPECT_EQ(manager->CurrentMainPanel(), ID::WeaponPanel);
    EXPECT_EQ(manager->mainPanelHistory(), (std::vector<ID>{ID::MainMenu}));

    // Closing the lower of two leaves the upper one on top.
    manager->ShowOverlay(ID::WeaponBoughtPanel);
    // The entry is taken out from the middle of the stack, so a later Back does not meet an
    // overlay that is already closed.
    manager->CloseOverlay(ID::RecommendedUpgradePanel);
    EXPECT_EQ(manager->overlayHistory(), (std::vector<ID>{ID::WeaponBoughtPanel}));

    // A main-panel change closes every overlay; showing the same main panel again does too, and nothing else.
    manager->ShowOverlay(ID::RemoveAdsBought);
    manager->ShowMainPanel(ID::WeaponPanel);
    EXPECT_FALSE(Shown(ID::WeaponBoughtPanel));
    EXPECT_FALSE(Shown(ID::RemoveAdsBought));
    EXPECT_TRUE(manager->overlayHistory().empty());
    // Showing the current panel again adds no entry; otherwise Back would appear to do nothing
    // once.
    EXPECT_EQ(manager->mainPanelHistory(), (std::vector<ID>{ID::MainMenu}));
}

TEST_F(NavigationTest, StaleOverlayEntriesAreDiscardedByBack) {
    Build();
    manager->ShowOverlay(ID::RemoveAdsBought);
    manager->ShowOverlay(ID::WeaponBoughtPanel);
    Panel(ID::WeaponBoughtPanel).Hide();  // hidden behind the navigator's back: its entry stays
    // Closing an overlay that is already hidden does nothing, not even to the history, so both
    // entries remain.
    manager->CloseOverlay(ID::WeaponBoughtPanel);
    EXPECT_EQ(manager->overlayHistory().size(), 2u);
    // One press drops the stale entry on top and goes on to close the visible overlay below it, so
    // the player does not press Back in vain.
    manager->HandleBack();
    EXPECT_FALSE(Shown(ID::RemoveAdsBought));
    EXPECT_TRUE(manager->overlayHistory().empty());
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);
}

TEST_F(NavigationTest, WrongKindsAndUnknownPanelsWarnAndChangeNothing) {
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // navigator as its argument.
        void (*call)(UIManager&);
        const char* warning;
    };
    const Case cases[] = {
        {[](UIManager& m) { m.ShowOverlay(ID::ShopPanel); },
         "UIManager: Tried to open ShopPanel as Overlay, but its type is Main."},
        {[](UIManager& m) { m.ShowMainPanel(ID::WeaponBoughtPanel); },
         "UIManager: Tried to open WeaponBoughtPanel as Main, but its type is Overlay."},
        {[](UIManager& m) { m.CloseOverlay(ID::MainMenu); },
         "UIManager: Tried to close MainMenu, but it is not an Overlay."},
        {[](UIManager& m) { m.OpenPanelFromAnywhere(ID::StarterPackPanel); },
         "UIManager: Panel not found for ID StarterPackPanel"},
    };
    Build([](NavigatorFixture& f) {
        // The panel still exists but is off the list, so its ID is unknown to the navigator.
        std::erase(f.manager->panels, engine::Ref<UIPanel>(&f.Panel(ID::StarterPackPanel)));
    });
    // The rows share one navigator, so the checks after each call also show that no earlier
    // refusal left anything behind.
    for (const Case& c : cases) {
        log.Clear();
        c.call(*manager);
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);
        EXPECT_TRUE(manager->overlayHistory().empty());
        EXPECT_FALSE(Shown(ID::ShopPanel));
        EXPECT_FALSE(Shown(ID::WeaponBoughtPanel));
    }
    // Asking about an unknown panel answers false and is not an error.
    EXPECT_FALSE(manager->IsPanelOpen(ID::StarterPackPanel));
    EXPECT_TRUE(manager->IsPanelOpen(ID::MainMenu));
}

TEST_F(NavigationTest, MissingAndDuplicateListEntriesAreLoggedAndSkipped) {
    Build([](NavigatorFixture& f) {
        // The empty reference goes in at index 1, the index the warning must name. The repeated
        // shop entry is reported by its ID, and the shop still works.
        f.manager->panels.insert(f.manager->panels.begin() + 1, engine::Ref<UIPanel>());
        f.manager->panels.push_back(&f.Panel(ID::ShopPanel));
    });
    EXPECT_TRUE(log.Contains("UIManager: Null panel found in panel list at index 1."));
    EXPECT_TRUE(log.Contains("UIManager: Duplicate panel ID found: ShopPanel"));
    manager->ShowMainPanel(ID::ShopPanel);  // the hide loops pass the missing entry
    manager->ShowOverlay(ID::RemoveAdsBought);
    manager->ShowMainPanel(ID::MainMenu);
    EXPECT_TRUE(Shown(ID::MainMenu));
    EXPECT_FALSE(Shown(ID::ShopPanel));
    EXPECT_FALSE(Shown(ID::RemoveAdsBought));
}

TEST_F(NavigationTest, TheBackKeyAndTheButtonsNavigate) {
    Build();
    engine.Step();
    manager->ShowMainPanel(ID::ShopPanel);
    manager->ShowOverlay(ID::RemoveAdsBought);
    // The key is handled during the next step, one press per frame: the first closes the overlay,
    // the second leaves the shop.
    engine::Input::InjectBack();
    engine.Step();
    EXPECT_FALSE(Shown(ID::RemoveAdsBought));
    EXPECT_EQ(manager->CurrentMainPanel(), ID::ShopPanel);
    engine::Input::InjectBack();
    engine.Step();
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);

    engine::GameObject& buttons = engine::GameObject::Create("Buttons");
    auto& open = buttons.AddComponent<UIButtonOpenPanel>();
    auto& close = buttons.AddComponent<UIButtonClosePanel>();
    auto& back = buttons.AddComponent<UIButtonBack>();
    open.targetPanel = ID::WeaponBoughtPanel;
    open.OpenPanel();  // found among the inactive panels
    EXPECT_TRUE(Shown(ID::WeaponBoughtPanel));
    close.targetPanel = ID::WeaponBoughtPanel;
    close.ClosePanel();
    EXPECT_FALSE(Shown(ID::WeaponBoughtPanel));
    // The same button opens a main panel or an overlay; the kind comes from the target panel, not
    // from the button.
    open.targetPanel = ID::WeaponPanel;
    open.OpenPanel();
    EXPECT_EQ(manager->CurrentMainPanel(), ID::WeaponPanel);
    back.GoBack();
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);

    manager->OpenWeaponBoughtPanel();
    manager->CloseWeaponBoughtPanel();
    EXPECT_FALSE(Shown(ID::WeaponBoughtPanel));
    EXPECT_EQ(manager->CurrentMainPanel(), ID::MainMenu);

    // DestroyImmediate acts within the call, so the instance is empty without a step. The buttons
    // sit on another object and survive to be pressed without a navigator.
    engine::DestroyImmediate(&manager->gameObject());
    EXPECT_FALSE(UIManager::Instance);
    log.Clear();
    back.GoBack();
    open.OpenPanel();
    close.ClosePanel();
    EXPECT_TRUE(log.Contains("UIButtonBack: UIManager.Instance is null."));
    EXPECT_TRUE(log.Contains("UIButtonOpenPanel: UIManager.Instance is null."));
    EXPECT_TRUE(log.Contains("UIButtonClosePanel: UIManager.Instance is null."));
}

TEST_F(NavigationTest, ASecondNavigatorRemovesItselfAndADestroyedOneCountsAsAbsent) {
    Build();
    UIManager* first = manager;
    engine::GameObject& other = engine::GameObject::Create("Other");
    UIManager& second = other.AddComponent<UIManager>();
    // The second navigator's object is gone after this step, so it must not be used from here on.
    engine.Step();
    EXPECT_EQ(UIManager::Instance.Get(), first);
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
    static_cast<void>(second);

    engine::DestroyImmediate(&first->gameObject());
    engine::GameObject& third = engine::GameObject::Create("Third");
    UIManager& fresh = third.AddComponent<UIManager>();
    // The destroyed instance does not block a successor: the new navigator takes its place as soon
    // as it is added, before any step.
    EXPECT_EQ(UIManager::Instance.Get(), &fresh);
}

TEST_F(NavigationTest, TheTutorialHandFollowsTheProgress) {
    struct Case {
        int mission, level, barrel;
        bool hand;
    };
    // Level 2 of mission 1 shows the hand, level 3 only while the barrel is at 0. Mission 2 level
    // 2 shows that the level number alone is not enough.
    const Case cases[] = {
        {1, 1, 0, false}, {1, 2, 0, true}, {1, 3, 0, true}, {1, 3, 1, false}, {1, 4, 0, false}, {2, 2, 0, false},
    };
    for (const Case& c : cases) {
        // Stored before Build, because the navigator decides about the hand as it starts.
        DataSaver::SetCurrentMission(c.mission);
        DataSaver::SetCurrentMissionLevel(c.level);
        DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Barrel, c.barrel);
        Build();
        EXPECT_EQ(Shown(ID::PlayBtnAnimationAfterLevel1), c.hand)
            << c.mission << "-" << c.level << " barrel " << c.barrel;
        // Without this the next Build would create a second navigator, which removes itself in
        // favour of the first.
        engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(NavigationTest, TabsAnimateOnRealTimeAndReselectingDoesNothing) {
    Build();
    // 30 frames of 1/60 s are half a second, enough for the width to reach its final value.
    engine.Step(30);
    EXPECT_FLOAT_EQ(tabButton[2]->layoutElement->preferredWidth(), 355.0f);  // selected while the bar woke
    EXPECT_TRUE(tabButton[2]->SelectedImage->activeSelf());
    engine::Time::SetTimeScale(0.0f);
    tabs->SelectTab(3);
    // The selected picture changes at once; only the width takes time.
    EXPECT_TRUE(tabButton[3]->IsAnimating());
    EXPECT_TRUE(tabButton[3]->SelectedImage->activeSelf());
    EXPECT_FALSE(tabButton[2]->SelectedImage->activeSelf());
    engine.Step(30);  // 0.5 s of real time with game time stopped
    EXPECT_FLOAT_EQ(tabButton[3]->layoutElement->preferredWidth(), 355.0f);
    EXPECT_FLOAT_EQ(tabButton[2]->layoutElement->preferredWidth(), 180.0f);
    // Selecting the current tab starts no new animation.
    tabs->SelectTab(3);
    EXPECT_FALSE(tabButton[3]->IsAnimating());

    log.Clear();
    // Indexes past either end are logged and leave tab 3 selected.
    tabs->SelectTab(5);
    EXPECT_TRUE(log.Contains("TabBarManager: Invalid tab index 5"));
    tabs->SelectTab(-1);
    EXPECT_TRUE(log.Contains("TabBarManager: Invalid tab index -1"));
    EXPECT_EQ(tabs->currentIndex(), 3);
    // A re-enabled bar jumps to its default, whatever main panel is shown.
    manager->ShowMainPanel(ID::WeaponPanel);
    tabs->gameObject().SetActive(false);
    tabs->gameObject().SetActive(true);
    // The weapon panel belongs to tab 3, yet the bar returns to 2, so after re-enabling it can
    // differ from the panel on screen.
    EXPECT_EQ(tabs->currentIndex(), 2);
    // With no buttons even a normally valid index only logs a message.
    tabs->tabButtons.clear();
    tabs->SelectTab(1);
    EXPECT_TRUE(log.Contains("TabBarManager: No tab buttons assigned."));
}

}  // namespace
}  // namespace game
