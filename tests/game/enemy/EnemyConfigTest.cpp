// The enemy configuration assets: the authored files load cleanly, and out-of-range values are refused.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/enemy/TacEnemyConfigs.h"

namespace game {
namespace {

class EnemyConfigAssets : public ::testing::Test {
protected:
    EnemyConfigAssets() {
        // The refusal test below provokes errors on purpose. Silencing stderr keeps them off the
        // console, while the capture in `log` still records them for the counts. The destructor
        // switches stderr back on for whatever test runs next in the same process.
        engine::Log::SetStderrEnabled(false);
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    }
    ~EnemyConfigAssets() override { engine::Log::SetStderrEnabled(true); }
    engine::Engine engine;  // owns the asset root and cache
    engine::LogCapture log;
};

TEST_F(EnemyConfigAssets, AuthoredFilesLoadWithoutProblems) {
    EXPECT_TRUE(engine::Assets::Load<TacEnemyCoverConfig>(kSwitchingCoverConfigPath)->canSwitchCover);
    EXPECT_FALSE(engine::Assets::Load<TacEnemyCoverConfig>(kDefaultCoverConfigPath)->canSwitchCover);
    EXPECT_TRUE(engine::Assets::Load<TacEnemyPatrolConfig>(kPatrollingPatrolConfigPath)->startWithPatrol);
    const auto alert = engine::Assets::Load<TacEnemyAlertConfig>(kDefaultAlertConfigPath);
    EXPECT_EQ(alert->enemyMask, std::vector<std::string>{"Enemy"});
    // These results are dropped because only the log matters: a problem reported while loading one
    // of these files makes the error count at the end of the test non-zero.
    engine::Assets::Load<TacEnemyInjuredConfig>(kDefaultInjuredConfigPath);
    engine::Assets::Load<TacEnemyPatrolConfig>(kDefaultPatrolConfigPath);
    engine::Assets::Load<TacEnemyRollConfig>(kDefaultRollConfigPath);

    RegisterEnemyConfigAssetChecks();
    EXPECT_EQ(engine::Assets::CheckRegistered(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(EnemyConfigAssets, RollRangesAreEnforcedOnLoad) {
    const auto roll = engine::Assets::Parse<TacEnemyRollConfig>(
        R"({"rollChance": 1.5, "rollTriggerProgress": 0.05, "rollDuration": 0.8})", "roll.json");
    // The refused 1.5 and 0.05 both come back as 0.5, while the valid 0.8 is kept, so one bad
    // field does not discard the others. Each refusal logs its own error, hence two.
    EXPECT_FLOAT_EQ(roll->rollChance, 0.5f);
    EXPECT_FLOAT_EQ(roll->rollTriggerProgress, 0.5f);
    EXPECT_FLOAT_EQ(roll->rollDuration, 0.8f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("rollChance"));
    EXPECT_TRUE(log.Contains("rollTriggerProgress"));
}

}  // namespace
}  // namespace game
