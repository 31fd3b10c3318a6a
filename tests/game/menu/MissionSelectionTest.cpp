/*
 * Drives the menu's mission map from stored progress to a loaded scene. Most tests store the
 * progress first, load the menu, then press buttons or open dialogs and look at panels, texts, the
 * log and the list of loaded scenes. Some replace the mission data after loading to reach cases
 * the shipped data lacks. Loading the menu again builds new objects, so references to the map, its
 * buttons and its dialogs have to be fetched anew, while the store carries over within a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/level/MissionData.h"
#include "game/level/MissionLoop.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/ChapterCompleteDialogueBox.h"
#include "game/menu/LevelBtn.h"
#include "game/menu/MenuSceneFixture.h"
#include "game/menu/MissionInfoUI.h"
#include "game/menu/MissionUI.h"
#include "game/menu/NotEnoughCashPanel.h"
#include "game/menu/UpgradeDialogs.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game {
namespace {

using ID = UIPanelID;

std::shared_ptr<MissionDataSO> Mission(int number, std::vector<LevelData> levels) {
    auto mission = std::make_shared<MissionDataSO>();
    mission->missionNumber = number;
    mission->missionName = "Mission " + std::to_string(number);
    mission->levels = std::move(levels);
    return mission;
}

// The reward doubles as a tag: tests give entries different rewards to see which one a lookup
// found. The default rifle and scene let an entry pass Play unless the test changes them.
LevelData Entry(int level, int reward, std::string rifle = "kar98", std::string scene = "Sniper Level Desert") {
    LevelData data;
    data.levelNumber = level;
    data.reward = reward;
    data.requiredWeaponID = std::move(rifle);
    data.SceneName = std::move(scene);
    return data;
}

class MissionSelectionTest : public testing::MenuSceneFixture {
public:
    // Throws when the button is missing, which fails the test with a message instead of following
    // a null pointer. The reference is good until the menu is loaded again.
    LevelBtn& Button(int mission, int level) {
        for (const auto& b : Missions().allLevelButtons)
            if (b->missionNumber == mission && b->levelNumber == level) return *b.Get();
        throw std::runtime_error("no button");
    }
    // Replaces the mission data the menu reads (info box and arsenal alike).
    void UseMissions(MissionList missions) {
        // Both lists have to change together, or the info box and the arsenal would answer for
        // different levels. Nothing is repainted here; a test that reads labels calls
        // UpdateMissionInfoUI or RefreshAll afterwards.
        Missions().missionInfoUI->allMissionData = missions;
        Missions().arsenalHandler->allMissionData = missions;
    }
};

TEST_F(MissionSelectionTest, TheMapPaintsLocksAndTheFrontierFromTheStore) {
    // Levels 1 to 3 are completed, 4 is open and current, and everything from 5 on is locked.
    Progress(1, 4);
    LoadMenu();
    MissionManager& missions = Missions();
    // Seven missions of ten levels each.
    ASSERT_EQ(missions.allLevelButtons.size(), 70u);
    ASSERT_EQ(missions.allMissions.size(), 7u);
    EXPECT_TRUE(Button(1, 2).completeState->activeSelf());
    // A completed level cannot be played again, so its button takes no clicks.
    EXPECT_FALSE(Button(1, 2).button->interactable());
    EXPECT_TRUE(Button(1, 4).ActiveState->activeSelf());
    EXPECT_TRUE(Button(1, 4).button->interactable());
    EXPECT_TRUE(Button(1, 5).LockedState->activeSelf());
    // Level 10 is the boss level and has a locked picture of its own, shown in place of the common
    // one.
    EXPECT_TRUE(Button(1, 10).BossLockedState->activeSelf());
    EXPECT_FALSE(Button(1, 10).LockedState->activeSelf());
    EXPECT_FALSE(missions.allMissions[0]->lockPanel->activeSelf());
    EXPECT_TRUE(missions.allMissions[1]->lockPanel->activeSelf());
    // This name and the reward below come from the project's own assets, so editing the mission
    // data can change what this test must expect.
    EXPECT_EQ(missions.allMissions[1]->MissionNameTextOnLock->text(), "Desert Crossing");
    EXPECT_EQ(missions.missionInfoUI->levelNumberText->text(), "LEVEL 4");
    EXPECT_EQ(missions.missionInfoUI->rewardText->text(), "180");
    // The defend marker sits beside the current level.
    const engine::RectTransform* marker = missions.specialDefendLevel.Get();
    const auto* current = Button(1, 4).GetComponent<engine::RectTransform>();
    // The marker takes its x from a value kept by the level's button and its y from the button
    // itself, so it moves down the map with the current level.
    EXPECT_FLOAT_EQ(marker->anchoredPosition().x, Button(1, 4).defendLevelXBase);
    EXPECT_FLOAT_EQ(marker->anchoredPosition().y, current->anchoredPosition().y);

    // A locked level ignores the click; the frontier takes it without a repaint.
    Button(1, 7).OnClickLevel();
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 4);
    // The level is unlocked in the store only. The click is accepted because the button asks the
    // store at that moment, and the locked picture stays because nothing repainted the map.
    DataSaver::SetLevelUnlocked(1, 5);
    Button(1, 5).OnClickLevel();
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 5);
    EXPECT_TRUE(log.Contains("Play Mission 1 Level 5"));
    EXPECT_TRUE(Button(1, 5).LockedState->activeSelf());
}

TEST_F(MissionSelectionTest, TheMapScrollsToTheCurrentLevelOnGameTime) {
    // Mission 5 lies well inside the map, so the settled position must be away from both ends; a
    // map that did not scroll would fail one of the bounds.
    Progress(5, 3);
    LoadMenu();
    engine::ScrollRect& scroll = *Missions().scrollRect.Get();
    StepSeconds(0.6f);
    const float settled = scroll.verticalNormalizedPosition();
    EXPECT_LT(settled, 0.9f);
    EXPECT_GT(settled, 0.1f);
    // With the content shorter than the view nothing scrolls; the target rule by itself:
    bool scrolls = true;
    // Content of 500 fits a view of 600, so the answer is the top, 1, and the flag passed by
    // reference turns false. It starts as true to prove that the call writes it.
    EXPECT_FLOAT_EQ(MissionManager::ScrollTarget(-100.0f, 500.0f, 600.0f, 250.0f, scrolls), 1.0f);
    EXPECT_FALSE(scrolls);
    // With content of 3000 and a view of 800 there are 2200 to scroll. A level near the top is
    // held at 1 and one far below at 0. At -1350 the distance is 1350 - 250 = 1100, half of 2200,
    // which gives 0.5.
    EXPECT_FLOAT_EQ(MissionManager::ScrollTarget(-100.0f, 3000.0f, 800.0f, 250.0f, scrolls), 1.0f);
    EXPECT_FLOAT_EQ(MissionManager::ScrollTarget(-5000.0f, 3000.0f, 800.0f, 250.0f, scrolls), 0.0f);
    EXPECT_NEAR(MissionManager::ScrollTarget(-1350.0f, 3000.0f, 800.0f, 250.0f, scrolls), 0.5f, 1e-5f);
}

TEST_F(MissionSelectionTest, LookupsLoopOverThePresentEntries) {
    // 25 entries over three missions: global level 26 plays the first entry again.
    std::vector<LevelData> ten, five;
    for (int l = 1; l <= 10; ++l) ten.push_back(Entry(l, 100 + l));
    for (int l = 1; l <= 5; ++l) five.push_back(Entry(l, 300 + l));
    // The null mission is skipped and takes no numbers, so the entries count 10 + 10 + 5 = 25.
    const MissionList missions = {Mission(1, ten), nullptr, Mission(2, ten), Mission(3, five)};
    EXPECT_EQ(CountLevelEntries(missions), 25);
    struct Case {
        int global;
        int reward;
        int playable;
    };
    // The entry is found by wrapping over the 25. Level 25 is the last one, reward 305; 26 starts
    // over at the first. Level 40 becomes 15, the fifth entry of mission 2, reward 105. Zero and
    // negative levels count as level 1. The playable number is the position inside the found
    // mission.
    for (const Case c :
         {Case{1, 101, 1}, Case{25, 305, 5}, Case{26, 101, 1}, Case{40, 105, 5}, Case{-7, 101, 1}, Case{0, 101, 1}}) {
        const LoopedEntry entry = FindLoopedEntry(missions, c.global);
        ASSERT_NE(entry.level, nullptr) << c.global;
        EXPECT_EQ(entry.level->reward, c.reward) << c.global;
        EXPECT_EQ(entry.playableLevelNumber, c.playable) << c.global;
    }
    // Missions without entries leave nothing to wrap over, so the lookup returns no mission
    // instead of dividing by a count of zero.
    EXPECT_EQ(FindLoopedEntry({Mission(1, {}), Mission(2, {})}, 3).mission, nullptr);

    Progress(3, 6);  // global 26
    LoadMenu();
    UseMissions(missions);
    Missions().UpdateMissionInfoUI();
    EXPECT_EQ(Missions().missionInfoUI->missionNameText->text(), "Mission 1");
    EXPECT_EQ(Missions().missionInfoUI->levelNumberText->text(), "LEVEL 1");  // the looped entry's number
    EXPECT_EQ(Missions().missionInfoUI->rewardText->text(), "101");
    // Without an entry the title falls back to UNKNOWN and the number to the stored level, 6,
    // since there is no looped entry to take it from.
    UseMissions({Mission(1, {})});
    Missions().UpdateMissionInfoUI();
    EXPECT_EQ(Missions().missionInfoUI->missionNameText->text(), "UNKNOWN");
    EXPECT_EQ(Missions().missionInfoUI->levelNumberText->text(), "LEVEL 6");
    log.Clear();
    // Play stops at the missing data before the loading panel opens, so the player stays on the
    // map.
    Missions().PressPlay();
    EXPECT_TRUE(log.Contains("Mission Data Missing"));
    EXPECT_FALSE(Navigator().IsPanelOpen(ID::LoadingPanel));

    // A section whose mission asset is missing keeps the label it had; the others follow their data.
    UseMissions({Mission(1, ten), nullptr, Mission(3, five)});
    Missions().RefreshAll();
    EXPECT_EQ(Missions().allMissions[0]->MissionNameTextOnLock->text(), "Mission 1");
    EXPECT_EQ(Missions().allMissions[1]->MissionNameTextOnLock->text(), "Desert Crossing");
    EXPECT_EQ(Missions().allMissions[2]->MissionNameTextOnLock->text(), "Mission 3");
}

// The rifle is checked first, then the part, and only then does loading begin. The logged line
// tells which branch was taken, because two different refusals open the same dialog.
TEST_F(MissionSelectionTest, PlayChecksTheRifleAndThePartBeforeLoading) {
    struct Case {
        const char* name;
        LevelData entry;
        bool hasRequirement;
        int partLevel;       // saved level of the entry's part on kar98
        const char* opened;  // "Loading" or "Upgrade"
        const char* scene;   // loaded when Loading
        const char* log;
    };
    LevelData wrongRifle = Entry(6, 10, "m24");
    LevelData anyRifle = Entry(6, 10, "");
    LevelData noScene = Entry(6, 10, "kar98", "");
    // Part level 2 is below the required 3 and is refused; 3 is enough. An empty rifle ID accepts
    // the equipped rifle but still leaves the part to be checked. An empty scene name loads the
    // main menu instead.
    const Case cases[] = {
        {"wrong rifle", wrongRifle, false, 0, "Upgrade", nullptr, "It is not the  Required Weapon"},
        {"no requirement", Entry(6, 10), false, 0, "Loading", "Sniper Level Desert", "No Requirement"},
        {"part too low", Entry(6, 10), true, 2, "Upgrade", nullptr,
         "Required Part is not Upgraded To Required Part Level"},
        {"part high enough", Entry(6, 10), true, 3, "Loading", "Sniper Level Desert",
         "Required Part Already Upgraded To Required Part Level"},
        {"any rifle", anyRifle, true, 3, "Loading", "Sniper Level Desert", "Requirement Needed"},
        {"empty scene", noScene, false, 0, "Loading", "Main Menu Screen", "No Requirement"},
    };
    for (const Case& c : cases) {
        Progress(1, 6);
        // Written for every row because the store is not emptied between them; a level left by an
        // earlier row could satisfy the next one.
        DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Scope, c.partLevel);
        LoadMenu();
        LevelData entry = c.entry;
        // The part and its level are filled in for all rows, so the flag alone decides whether
        // they count.
        entry.hasUpgradeRequirement = c.hasRequirement;
        entry.requiredPart = WeaponPart::Scope;
        entry.requiredPartLevel = 3;
        std::vector<LevelData> levels;
        for (int l = 1; l <= 10; ++l) levels.push_back(l == 6 ? entry : Entry(l, 10));
        UseMissions({Mission(1, levels)});
        // Loading the menu is itself recorded, so the list is cleared after it and holds only what
        // Play loads.
        loaded.clear();
        log.Clear();
        engine::Time::SetTimeScale(0.0f);  // Play sets game time going for the loading bar
        Missions().PressPlay();
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        const bool loading = std::string(c.opened) == "Loading";
        EXPECT_EQ(Navigator().IsPanelOpen(ID::LoadingPanel), loading) << c.name;
        EXPECT_EQ(Navigator().IsPanelOpen(ID::UpgradeRequiredPanel), !loading) << c.name;
        if (!loading) {
            // The arsenal is told which part to show only when the part was the reason. The
            // wrong-rifle row has no requirement and is not checked for it.
            if (c.hasRequirement) {
                EXPECT_EQ(Missions().arsenalHandler->specificWeaponpart, WeaponPart::Scope) << c.name;
            }
            continue;
        }
        Missions().PressPlay();  // a second tap while the bar fills starts nothing more
        StepSeconds(5.4f);
        // Comparing the whole list, not just looking for the scene, is what catches a second load
        // started by the second tap.
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene}) << c.name;
    }
}

TEST_F(MissionSelectionTest, TheDefendLevelSkipsEveryRequirement) {
    Progress(2, 1);  // mission 2 level 1 asks for an upgraded barrel
    LoadMenu();
    MissionManager& missions = Missions();
    // Selecting the defend level stores a flag and moves the main level's button from active to
    // standby, so only one of the two looks selected.
    missions.SelectDefendLevel();
    EXPECT_TRUE(DataSaver::PlayDefendMissionLevel());
    EXPECT_TRUE(missions.specialDefendUI->SelectedState->activeSelf());
    EXPECT_TRUE(Button(2, 1).StandbyState->activeSelf());
    EXPECT_FALSE(Button(2, 1).ActiveState->activeSelf());
    // The barrel is still too low for the main level, so reaching the defend scene shows that
    // neither rifle nor part was checked.
    missions.PressPlay();
    EXPECT_TRUE(log.Contains("Playing Defend Level"));
    StepSeconds(5.4f);
    EXPECT_TRUE(Loaded("Sniper Level Defend"));

    // A new home start selects the main level again.
    LoadMenu();
    // The flag lives in the store and would outlast the scene; the menu clears it on start.
    EXPECT_FALSE(DataSaver::PlayDefendMissionLevel());
    loaded.clear();
    // The same press that passed as a defend level is now stopped by the barrel requirement.
    Missions().PressPlay();
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::UpgradeRequiredPanel));
    EXPECT_TRUE(Missions().PlayButtonAlertIndicator->activeSelf());
}

TEST_F(MissionSelectionTest, TheUpgradeDialogsPointTheArsenalAtTheRightPlace) {
    Progress(2, 1);  // requires kar98's barrel at 1
    // The requirement is level 1, so 0 both opens the dialog and counts as a part that was never
    // upgraded.
    DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Barrel, 0);
    LoadMenu();
    Missions().PressPlay();
    // at(0) throws if the dialog is missing from the scene, so the test fails here and not on a
    // bad pointer.
    auto* dialog = FindAllInLoadedScenes<UpgradeRequiredPanel>().at(0);
    StepSeconds(0.6f);
    EXPECT_TRUE(dialog->HandIconPanel->activeSelf());  // the barrel was never upgraded
    dialog->OpenPanel();
    EXPECT_EQ(Navigator().CurrentMainPanel(), ID::WeaponPanel);
    // The arsenal took the flag as it opened: its parts tab shows the barrel.
    EXPECT_FALSE(Missions().arsenalHandler->comingFromUpgradedNeeded);
    EXPECT_TRUE(Missions().arsenalHandler->partsTabOpen());
    EXPECT_EQ(Missions().arsenalHandler->selectedPart(), WeaponPart::Barrel);

    // Another rifle equipped: the arsenal is asked to show the required one.
    DataSaver::SetSelectedWeapon("m24");
    Navigator().ShowMainPanel(ID::MainMenu);
    Missions().PressPlay();
    dialog->OpenPanel();
    EXPECT_FALSE(Missions().arsenalHandler->comingFromUpgradedNeeded);
    ASSERT_NE(Missions().arsenalHandler->selectedWeapon(), nullptr);
    // The arsenal shows the rifle the level requires, although the m24 is the one equipped.
    EXPECT_EQ(Missions().arsenalHandler->selectedWeapon()->weaponID, "kar98");

    // Without a level entry the dialog still opens, with the rifle icon.
    Navigator().ShowMainPanel(ID::MainMenu);
    UseMissions({});
    // The dialog is opened through the navigator because Play would stop at the missing mission
    // data before reaching it.
    Navigator().ShowOverlay(ID::UpgradeRequiredPanel);
    EXPECT_EQ(dialog->partIconImage->sprite(), dialog->weaponIconSprite);
    // With no level entry there is nothing to point the arsenal at, so the button leaves the
    // player at home.
    dialog->OpenPanel();
    EXPECT_EQ(Navigator().CurrentMainPanel(), ID::MainMenu);
}

TEST_F(MissionSelectionTest, TheTutorialHandReplacesThePlayButtonAtLevelTwoEvenAfterNavigating) {
    // At level 2 the hand stands in for the Play button, so exactly one of the two may be visible.
    Progress(1, 2);
    LoadMenu();
    EXPECT_FALSE(Missions().PlayButton->activeSelf());
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
    // Changing the main panel closes overlays, the hand included. Coming home has to bring it
    // back, as the Play button is still hidden.
    Navigator().ShowMainPanel(ID::WeaponPanel);
    EXPECT_FALSE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
    Navigator().HandleBack();
    EXPECT_EQ(Navigator().CurrentMainPanel(), ID::MainMenu);
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
    // The back key closes the hand like any overlay; it comes back with the next frame, so home never shows
    // without a way to play.
    Navigator().HandleBack();
    EXPECT_FALSE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
    engine.Step();
    EXPECT_TRUE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
    // From level 4 the roles are reversed; the menu is loaded again so that both are decided from
    // the new progress.
    Progress(1, 4);
    LoadMenu();
    EXPECT_TRUE(Missions().PlayButton->activeSelf());
    EXPECT_FALSE(Navigator().IsPanelOpen(ID::PlayBtnAnimationAfterLevel1));
}

TEST_F(MissionSelectionTest, TheChapterCompleteDialogNamesTheChapterJustFinished) {
    struct Case {
        int mission, level;
        bool completed;
        const char* text;
    };
    // The dialog normally names the mission before the current one: at mission 3 it is mission 2.
    // Mission 7 is the last, so the player stays in it after finishing, and its completed level 10
    // is what makes the dialog name mission 7 itself. The unfinished row must come first, since
    // the completion stays in the store.
    for (const Case c :
         {Case{3, 1, false, "Mission 2"}, Case{7, 10, false, "Mission 6"}, Case{7, 10, true, "Mission 7"}}) {
        Progress(c.mission, c.level);
        // Progress completes only the levels before the given one, so the last level needs its own
        // mark.
        if (c.completed) DataSaver::SetLevelCompleted(c.mission, c.level);
        // Set before loading because the menu reads it on start. It is reset to 0 there, so the
        // next start does not show the dialog again.
        DataSaver::SetMissionCompletedFromGameplay(1);
        LoadMenu();
        EXPECT_TRUE(Navigator().IsPanelOpen(ID::ChapterCompleteDialogueBox)) << c.text;
        EXPECT_EQ(DataSaver::MissionCompletedFromGameplay(), 0);
        auto* dialog = FindAllInLoadedScenes<ChapterCompleteDialogueBox>().at(0);
        EXPECT_EQ(dialog->missionInfoText->text(), c.text);
        EXPECT_FALSE(dialog->ContinuePanel->activeSelf());
        // The way to continue appears only after a delay, about four seconds in this test.
        StepSeconds(4.1f);
        EXPECT_TRUE(dialog->ContinuePanel->activeSelf());
        dialog->Continue();
        EXPECT_FALSE(Navigator().IsPanelOpen(ID::ChapterCompleteDialogueBox));
    }
}

TEST_F(MissionSelectionTest, NotEnoughCashPaysTheWholePriceForFiveGoldOnlyWhenSpent) {
    Progress(1, 4);
    LoadMenu();
    // The dialog takes its price from this arsenal field, which a refused upgrade normally fills
    // in.
    Missions().arsenalHandler->priceForLowOnCashPanel = 750;
    // Found while still closed, so the search covers inactive panels too.
    auto* dialog = FindAllInLoadedScenes<NotEnoughCashPanel>().at(0);
    DataSaver::SetGold(4);
    DataSaver::SetCash(100);
    Navigator().ShowOverlay(ID::NotEnoughCashPanel);
    EXPECT_EQ(dialog->cashPriceForSelectedPart->text(), "750");
    // Four gold is one short of the five needed: the player is sent to the shop and the cash stays
    // at 100.
    dialog->BuyWithGold();
    EXPECT_EQ(Navigator().CurrentMainPanel(), ID::ShopPanel);
    EXPECT_EQ(EconomyService::Cash(), 100);

    DataSaver::SetGold(5);
    Navigator().ShowOverlay(ID::NotEnoughCashPanel);
    dialog->BuyWithGold();
    EXPECT_EQ(EconomyService::Gold(), 0);
    // The full price is added and not just the missing part: 100 + 750 = 850, where topping up
    // would have given 750.
    EXPECT_EQ(EconomyService::Cash(), 850);
    // The first attempt left the shop as the main panel; a successful purchase leads back home
    // from there.
    EXPECT_EQ(Navigator().CurrentMainPanel(), ID::MainMenu);

    // Nothing to pay: nothing spent.
    DataSaver::SetGold(9);
    // Nine gold would be enough, so only the price of 0 can stop the spend.
    Missions().arsenalHandler->priceForLowOnCashPanel = 0;
    dialog->BuyWithGold();
    EXPECT_EQ(EconomyService::Gold(), 9);
}

}  // namespace
}  // namespace game
