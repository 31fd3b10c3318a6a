// The captive of the escape levels: her start, her escape on the first shot, and her death, which fails the
// level at once (only when she is set to) and never undoes a level already won.

#include <gtest/gtest.h>

#include <string>

#include "content/friendly/FriendlyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/friendly/NPCAudioController.h"
#include "game/friendly/SimpleNPCDamageReceiver.h"
#include "game/friendly/SimpleNPCSequentialEscape.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"
#include "game/services/AudioTestKit.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;

class EscapeTest : public LevelFixture {
protected:
    EscapeTest() {
        engine.GetOrAddSubsystem<engine::NavigationSystem>();
        content::RegisterFriendlyContent();
        SetProgress(1, 7);
        s = BuildLevel();
        engine::GameObject* object = engine::Instantiate(content::kCaptiveTemplate, {}, engine::Quaternion::Identity());
        captive = object->GetComponent<SimpleNPCSequentialEscape>();
        receiver = object->GetComponent<SimpleNPCDamageReceiver>();
        engine.Step();
    }
    long Count(const std::string& text) const {
        long n = 0;
        for (const auto& record : log.Records())
            if (record.text == text) ++n;
        return n;
    }
    long Sounds(const char* clip) { return static_cast<long>(testing::ClipStarts(engine, clip)); }
    void Shoot() { receiver->ApplyDamage(10.0f, EnemyBodyPart::LeftForearm, {}, {0, 0, 1}, 80.0f, {}); }

    LevelScene s;
    SimpleNPCSequentialEscape* captive = nullptr;
    SimpleNPCDamageReceiver* receiver = nullptr;
};

TEST_F(EscapeTest, HerDeathFailsTheLevelAtOnceAndOpensTheFailPanelTwoSecondsLater) {
    EXPECT_EQ(SimpleNPCSequentialEscape::instance.Get(), captive);
    Shoot();  // any hit kills
    EXPECT_TRUE(captive->IsDead());
    EXPECT_TRUE(s.levels->IsLevelFailed());  // at once: the player cannot fire again
    EXPECT_EQ(Count("GameplayUIPanels: open MissionFailedPanel"), 0);
    StepSeconds(2.1f);
    EXPECT_EQ(Count("GameplayUIPanels: open MissionFailedPanel"), 1);
    EXPECT_TRUE(s.npcDiedInfo->activeSelf());
    Shoot();
    captive->OnKilledByPlayer();
    StepSeconds(3.0f);
    EXPECT_EQ(Count("GameplayUIPanels: open MissionFailedPanel"), 1);
    EXPECT_EQ(Sounds("NPCDeath"), 1);
}

TEST_F(EscapeTest, HerDeathAfterTheEncounterCompletedChangesNoOutcome) {
    s.levels->MarkEncounterComplete();
    Shoot();
    EXPECT_TRUE(captive->IsDead());
    EXPECT_EQ(Sounds("NPCDeath"), 1);  // her voice still plays
    StepSeconds(3.0f);
    EXPECT_FALSE(s.levels->IsLevelFailed());
    EXPECT_EQ(Count("GameplayUIPanels: open MissionFailedPanel"), 0);
    EXPECT_TRUE(s.levels->CompleteCurrentLevel());
}

TEST_F(EscapeTest, ACaptiveSetNotToFailTheLevelLeavesTheLevelPlayable) {
    captive->failLevelWhenKilled = false;
    Shoot();
    StepSeconds(3.0f);
    EXPECT_FALSE(s.levels->IsLevelFailed());
    EXPECT_EQ(Count("GameplayUIPanels: open MissionFailedPanel"), 0);
}

TEST_F(EscapeTest, AnEarlyShotIsNotUndoneByTheStartAndTheEscapeStartsOnce) {
    captive->OnPlayerFired();  // within her first second
    captive->OnPlayerFired();
    StepSeconds(1.5f);
    EXPECT_TRUE(captive->IsRunning());
    EXPECT_EQ(Sounds("Scream"), 1);
    EXPECT_EQ(Sounds("HelpMe"), 0);  // the cowering never began
    // With no route she stays where she is, warned once, not every frame.
    EXPECT_EQ(Count("No escape points assigned!"), 1);
}

TEST_F(EscapeTest, SheCallsForHelpAfterHerFirstSecondUntilTheEscape) {
    StepSeconds(1.1f);
    EXPECT_EQ(Sounds("HelpMe"), 1);
    StepSeconds(4.0f);
    EXPECT_EQ(Sounds("HelpMe"), 2);
    captive->OnPlayerFired();
    StepSeconds(10.0f);
    EXPECT_EQ(Sounds("HelpMe"), 2);
}

TEST_F(EscapeTest, TheInstanceIsClearedWithHer) {
    engine::DestroyImmediate(&captive->gameObject());
    EXPECT_EQ(SimpleNPCSequentialEscape::instance.Get(), nullptr);
}

}  // namespace
}  // namespace game
