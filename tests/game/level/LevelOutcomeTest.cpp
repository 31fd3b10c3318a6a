// How a level ends: once, with the first ending; what a completion reports and saves.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;
using Params = std::map<std::string, std::string>;

// Level 2 after level 1 was finished: GlobalLevels still says 1 when the completion is reported.
TEST_F(LevelFixture, CompletionReportsThreeEventsUnderThePreviousGlobalLevelAndSaves) {
    // Finishing level 1 through the saver leaves the two numbers apart: the next level is 2 while
    // the global count is 1. The asserts pin that start, since the expected event names depend on
    // it.
    DataSaver::CompleteLevel(1, 1, 7, 10);
    ASSERT_EQ(DataSaver::CurrentMissionLevel(), 2);
    ASSERT_EQ(DataSaver::GlobalLevels(), 1);
    LevelScene s = BuildLevel();
    // The first step starts the level and sends the Start event; the 40 seconds after it are the
    // playtime that gets reported.
    engine.Step();
    StepSeconds(40.0f);

    EXPECT_TRUE(s.levels->CompleteCurrentLevel());
    // The second call is refused, and the exact event list below also proves that it sent nothing
    // more.
    EXPECT_FALSE(s.levels->CompleteCurrentLevel());

    // Comparing whole vectors fixes the order as well as the content. 40 seconds falls into the
    // 31-60 band, and as nothing hurt the player, health lands in the top band.
    EXPECT_EQ(GameData(), (std::vector<Params>{{{"Level_1", "Start"}},
                                               {{"Level_1", "Complete"}},
                                               {{"Level_1", "PlayTime_(31-60)"}},
                                               {{"Level_1", "Remaining_Health_(76-100)"}}}));
    EXPECT_FALSE(s.handler->IsTimerRunning());
    // The tolerance equals three steps of 1/60 second, which leaves room for the extra step that
    // started the level.
    EXPECT_NEAR(s.handler->TotalPlaytime(), 40.0f, 0.05f);
    EXPECT_TRUE(DataSaver::IsLevelCompleted(1, 2));
    // The saved count moves from 1 to 2 only with this completion, after the events were named.
    EXPECT_EQ(DataSaver::GlobalLevels(), 2);
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 3);
    EXPECT_TRUE(s.doubleContinue->activeSelf());  // the default offers the double reward from level 1
    EXPECT_FALSE(s.singleContinue->activeSelf());
}

// A defend level takes its event number from the stored global count, 12 here, and not from
// mission 2 level 3, which would give 13. Its completion sends one event with a suffix instead of
// the usual three.
TEST_F(LevelFixture, DefendCompletionReportsOnceAndSavesNothing) {
    SetProgress(2, 3, true);
    DataSaver::SetGlobalLevels(12);
    LevelScene s = BuildLevel();
    engine.Step();
    // Taken after the first step, so that anything written while the level starts is not counted
    // against the completion. Comparing the full snapshot catches a change to any key, not just
    // the progress values.
    const auto before = engine::PlayerPrefs::Snapshot();

    EXPECT_TRUE(s.levels->CompleteCurrentLevel());
    EXPECT_EQ(GameData(), (std::vector<Params>{{{"Level_12", "Start"}}, {{"Level_12_Defend", "Complete"}}}));
    EXPECT_EQ(engine::PlayerPrefs::Snapshot(), before);
    EXPECT_TRUE(s.doubleContinue->activeSelf());
    EXPECT_FALSE(s.singleContinue->activeSelf());
}

struct ContinueCase {
    const char* name;
    int mission, level;
    bool replay;
    bool single;      // single continue offered (DoubleRewardStartFrom = 3)
    int chapterFlag;  // MissionCompletedFromGameplay afterwards
};

// The table tests need a parameter interface that the plain TEST_F tests on LevelFixture do
// without, hence a class of its own.
class ContinueChoiceTest : public LevelFixture, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueChoiceTest, ContinueButtonAndChapterFlag) {
    const ContinueCase& c = GetParam();
    // The threshold is compared with the global level and includes its own value: global level 2
    // still gets the single continue, 3 gets the double one. Mission 2 level 1 gets the double one
    // too, because it counts as global level 11.
    GlobalConstant::Current().DoubleRewardStartFrom = 3;
    SetProgress(c.mission, c.level);
    // Marks the level as finished before it is played, which turns the run into a replay.
    if (c.replay) DataSaver::SetLevelCompleted(c.mission, c.level);
    LevelScene s = BuildLevel();
    engine.Step();
    ASSERT_TRUE(s.levels->CompleteCurrentLevel());
    EXPECT_EQ(s.singleContinue->activeSelf(), c.single);
    // Exactly one of the two buttons may be showing, so both are checked.
    EXPECT_EQ(s.doubleContinue->activeSelf(), !c.single);
    EXPECT_EQ(DataSaver::MissionCompletedFromGameplay(), c.chapterFlag);
}

// The chapter flag turns 1 only in the rows that finish level 10, the last of its mission, and a
// replay of that level sets it as well.
INSTANTIATE_TEST_SUITE_P(Table, ContinueChoiceTest,
                         ::testing::Values(ContinueCase{"Mission1Level2", 1, 2, false, true, 0},
                                           ContinueCase{"Mission1Level3", 1, 3, false, false, 0},
                                           ContinueCase{"Mission2Level1", 2, 1, false, false, 0},
                                           ContinueCase{"Mission2Level10", 2, 10, false, false, 1},
                                           ContinueCase{"Mission2Level10Replay", 2, 10, true, false, 1}),
                         testing::CaseName<ContinueCase>);

// The first three can decide a level. The last only marks the encounter as over and leaves the
// outcome open.
enum class Ending { Complete, Fail, Death, EncounterDone };

struct OutcomeCase {
    const char* name;
    Ending first, second;
    // What the second call must return; the fields below describe the state after both calls.
    bool secondAccepted;
    bool completed, failed, dead;
};

class OutcomeAuthorityTest : public LevelFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeAuthorityTest, TheFirstEndingWins) {
    const OutcomeCase& c = GetParam();
    LevelScene s = BuildLevel();
    engine.Step();
    std::vector<LevelOutcome> announced;
    // The event is static and the callback writes to a local vector. The subscription is declared
    // after the vector, so it is destroyed first and the callback can never reach a dead one.
    engine::ScopedSubscription watch = GameplayLevelHandler::OutcomeDecided().SubscribeScoped(
        [&announced](const LevelOutcome& outcome) { announced.push_back(outcome); });
    // Turns each ending into a call that says whether it was accepted. Every branch has to return
    // bool, or the lambda's return type could not be deduced.
    auto end = [&s](Ending ending) {
        switch (ending) {
            case Ending::Complete:
                return s.levels->CompleteCurrentLevel();
            case Ending::Fail:
                return s.levels->FailLevel();
            case Ending::Death:
                return s.handler->SetPlayerIsDead();
            case Ending::EncounterDone:
                // Marking the encounter gives no verdict to check, so it counts as accepted.
                s.levels->MarkEncounterComplete();
                return true;
        }
        return false;
    };
    EXPECT_TRUE(end(c.first));
    EXPECT_EQ(end(c.second), c.secondAccepted);

    EXPECT_EQ(s.levels->IsLevelCompleted(), c.completed);
    EXPECT_EQ(s.levels->IsLevelFailed(), c.failed);
    EXPECT_EQ(s.handler->PlayerIsDead(), c.dead);
    // No progress was set, so the level played is mission 1 level 1, and a failed or undecided
    // level must not be saved as completed.
    EXPECT_EQ(DataSaver::IsLevelCompleted(1, 1), c.completed);
    // A failure adds no GameData event: the count stays at 1, the Start event.
    EXPECT_EQ(GameData().size(), c.completed ? 4u : 1u);  // Start, and the three completion events once
    // One announcement, of the ending that counted (reaching the encounter's end alone decides nothing).
    const bool decided = c.completed || c.failed;
    ASSERT_EQ(announced.size(), decided ? 1u : 0u);
    if (decided) {
        EXPECT_EQ(announced[0].completed, c.completed);
    }
}

// Death also fails the level, so CompleteAfterDeath expects both failed and dead. In
// SecondFailureIsNotANewOne the death comes after the failure and is refused, so dead stays false.
// After EncounterDone a death is refused too, but a completion is still accepted, which makes that
// row the only one with an accepted second ending.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeAuthorityTest,
    ::testing::Values(
        OutcomeCase{"CompleteAfterFail", Ending::Fail, Ending::Complete, false, false, true, false},
        OutcomeCase{"CompleteAfterDeath", Ending::Death, Ending::Complete, false, false, true, true},
        OutcomeCase{"FailAfterComplete", Ending::Complete, Ending::Fail, false, true, false, false},
        OutcomeCase{"DeathAfterComplete", Ending::Complete, Ending::Death, false, true, false, false},
        OutcomeCase{"DeathAfterEncounterDone", Ending::EncounterDone, Ending::Death, false, false, false, false},
        OutcomeCase{"CompleteAfterEncounterDone", Ending::EncounterDone, Ending::Complete, true, true, false, false},
        OutcomeCase{"SecondFailureIsNotANewOne", Ending::Fail, Ending::Death, false, false, true, false},
        OutcomeCase{"CompleteTwice", Ending::Complete, Ending::Complete, false, true, false, false}),
    testing::CaseName<OutcomeCase>);

}  // namespace
}  // namespace game
