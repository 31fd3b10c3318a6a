// What the heads-up display shows at level start: the pause and reload buttons by global level, and the
// panel that opens 0.5 s after the start.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/LevelFixture.h"
#include "game/services/GameplayUIPanels.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;

// The rows sit on both sides of the two thresholds: reload appears from level 2 and pause from
// level 3.
struct ButtonCase {
    const char* name;
    int level;  // of mission 1, so also the global level
    bool pause, reload;
};

class HudButtonTest : public LevelFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HudButtonTest, PauseAndReloadFollowTheGlobalLevel) {
    const ButtonCase& c = GetParam();
    SetProgress(1, c.level);
    LevelScene s = BuildLevel();
    engine.Step();
    // Asks for the reload button to be shown on every row. On level 1 it must stay hidden all the
    // same, so the level rule outweighs the request.
    s.hud->ReloadBtnStatus(true);
    EXPECT_EQ(s.pauseButton->activeSelf(), c.pause);
    EXPECT_EQ(s.reloadButton->activeSelf(), c.reload);
}

INSTANTIATE_TEST_SUITE_P(Table, HudButtonTest,
                         ::testing::Values(ButtonCase{"Level1", 1, false, false}, ButtonCase{"Level2", 2, false, true},
                                           ButtonCase{"Level3", 3, true, true}),
                         testing::CaseName<ButtonCase>);

// The flags are what the level's configuration asks for, and panel is what should come of them
// once the level number is taken into account.
struct StartPanelCase {
    const char* name;
    int level;
    bool help, objective, boss;
    const char* panel;  // the panel shown after 0.5 s, or nullptr
};

class StartPanelTest : public LevelFixture, public ::testing::WithParamInterface<StartPanelCase> {};

TEST_P(StartPanelTest, OpensOnePanelAfterHalfASecond) {
    const StartPanelCase& c = GetParam();
    SetProgress(1, c.level);
    // Filled in before the level is built, because BuildLevel receives it as the template for the
    // level's configuration.
    SniperLevelConfig config;
    config.Objective = "Eliminate the guards";
    config.shouldShowHelpDialogueBox = c.help;
    config.shouldShowObjective = c.objective;
    config.isbossLevel = c.boss;
    LevelScene s = BuildLevel({.configTemplate = &config});
    GameplayUIPanels& p = *s.panels;
    const engine::Ref<engine::GameObject> panels[] = {p.HelpPanel, p.ObjectivePanel, p.AlertBossObjectivePanel};
    // Looks at the live state of the three start panels and gives the name of the first active
    // one, or an empty string when none is open.
    auto shown = [&panels]() -> std::string {
        for (const auto& panel : panels)
            if (panel->activeSelf()) return panel->name;
        return "";
    };

    // The two waits bracket the half second: nothing at 0.4 s, the panel at 0.6 s. The objective
    // text is already in its label before any panel opens.
    StepSeconds(0.4f);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(s.objectiveLabel->text(), "Eliminate the guards");
    StepSeconds(0.2f);
    // The null check is needed because comparing a std::string with a null character pointer is
    // undefined; a row without a panel expects the empty string.
    EXPECT_EQ(shown(), c.panel ? c.panel : "");
    if (c.help) {
        // On level 1 the help box carries the objective text. On level 2 the help flag is set but
        // the box stays empty, even when the objective panel opens instead.
        EXPECT_EQ(s.hud->helpDialogueBox->text(), c.level == 1 ? "Eliminate the guards" : "");
    }
    if (c.boss) {
        // This reaches 2.6 s after the start. The row with the boss flag but no objective passes
        // here too, since no panel was opened for it.
        StepSeconds(2.0f);
        EXPECT_EQ(shown(), "");  // the alert closes itself
    }
}

// The rows fix the priorities. Help wins over the objective on level 1 and is passed over on level
// 2. The boss alert replaces the objective panel, but needs the objective flag as well: with the
// boss flag alone nothing opens.
INSTANTIATE_TEST_SUITE_P(Table, StartPanelTest,
                         ::testing::Values(StartPanelCase{"HelpOnLevel1", 1, true, true, false, "HelpPanel"},
                                           StartPanelCase{"HelpOnlyOnLevel1", 2, true, false, false, nullptr},
                                           StartPanelCase{"ObjectiveAfterHelpLevel", 2, true, true, false,
                                                          "ObjectivePanel"},
                                           StartPanelCase{"Objective", 3, false, true, false, "ObjectivePanel"},
                                           StartPanelCase{"BossAlert", 3, false, true, true, "AlertBossObjectivePanel"},
                                           StartPanelCase{"Nothing", 3, false, false, true, nullptr}),
                         testing::CaseName<StartPanelCase>);

}  // namespace
}  // namespace game
