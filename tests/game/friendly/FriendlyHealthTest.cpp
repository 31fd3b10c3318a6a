// The friendly characters of the defend level: their health with its short invincibility after each hit, the
// order of its events, and the defend level's lose rule (a death claims the failure through the one-outcome
// authority, once, and never undoes a win).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/friendly/FriendlyAIHealth.h"
#include "game/friendly/FriendlyDeathFailsLevel.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;

// The fixture puts a health component and the lose rule on one object inside a built level, so a
// death can travel from the health through the rule to the level handler. The health events are
// also written to a list as text, which lets a test compare their values and their order in a
// single check.
class FriendlyHealthTest : public LevelFixture {
protected:
    FriendlyHealthTest() {
        SetProgress(1, 1, true);
        s = BuildLevel();
        engine::GameObject& object = engine::GameObject::Create("Friendly");
        health = &object.AddComponent<FriendlyAIHealth>();
        rule = &object.AddComponent<FriendlyDeathFailsLevel>();
        health->onHealthChanged.Subscribe([this](float value) { events.push_back("health " + Number(value)); });
        health->onDamageTaken.Subscribe([this](float value) { events.push_back("damage " + Number(value)); });
        health->onDeath.Subscribe([this] { events.push_back("death"); });
        health->onRevive.Subscribe([this] { events.push_back("revive"); });
        engine.Step();
        // The handlers are attached before the first step, so whatever start-up raises lands in
        // the list too. Clearing it here makes the recorded order begin with the test's own first
        // hit.
        events.clear();
    }
    // Rounds to a whole number, so a tiny float error cannot change the text: -10.0 becomes "-10".
    static std::string Number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }
    // Counts openings in the log instead of looking at the panel, so a second opening of a panel
    // that is already up would still show as 2.
    std::size_t FailPanelsOpened() const {
        std::size_t n = 0;
        for (const auto& record : log.Records())
            if (record.text == "GameplayUIPanels: open MissionFailedPanel") ++n;
        return n;
    }

    LevelScene s;
    FriendlyAIHealth* health = nullptr;
    FriendlyDeathFailsLevel* rule = nullptr;
    std::vector<std::string> events;
};

TEST_F(FriendlyHealthTest, HitsInsideTheInvincibilityDoNotHurtAndALethalHitReportsTheNegativeHealth) {
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    health->TakeDamage(30.0f);
    StepSeconds(0.3f);
    health->TakeDamage(30.0f);  // 0.3 s later: still invincible
    EXPECT_EQ(health->CurrentHealth(), 70.0f);
    StepSeconds(0.3f);
    health->TakeDamage(0.0f);  // refused with a warning
    // This hit comes 0.6 s after the first and lands, so the invincibility ends somewhere between
    // 0.3 s and 0.6 s. It also shows that the refused zero hit in the same frame opened no new
    // window.
    health->TakeDamage(80.0f);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(health->CurrentHealth(), 0.0f);
    // The lethal hit takes 70 - 80 = -10. The event carries that raw result while CurrentHealth
    // reads 0. The hit at 0.3 s and the zero hit left no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"damage 30", "health 70", "damage 80", "health -10", "death"}));
    health->TakeDamage(10.0f);  // dead: ignored silently
    // Reviving with 0 gives back the full maximum, not zero health.
    health->Revive(0.0f);
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    EXPECT_EQ(events.back(), "revive");
}

TEST_F(FriendlyHealthTest, MaximumChangesKeepTheShareAndNeverDivideByZero) {
    health->TakeDamage(50.0f);
    // 50 of 100 is one half, and the same half of 200 is 100.
    health->SetMaxHealth(200.0f, true);
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    health->SetMaxHealth(-5.0f, true);  // ignored
    EXPECT_EQ(health->MaxHealth(), 200.0f);

    engine::GameObject& other = engine::GameObject::Create("Zero");
    auto& zero = other.AddComponent<FriendlyAIHealth>();
    // Set before the first step, so the later change of maximum starts from 0 and has no share to
    // work out. A NaN from 0 / 0 would fail the finite check below; any value from 0 to 80 is
    // accepted.
    zero.maxHealth = 0.0f;
    engine.Step();
    zero.SetMaxHealth(80.0f, true);
    EXPECT_TRUE(std::isfinite(zero.CurrentHealth()));
    EXPECT_GE(zero.CurrentHealth(), 0.0f);
    EXPECT_LE(zero.CurrentHealth(), 80.0f);
}

TEST_F(FriendlyHealthTest, DisablingEndsTheInvincibility) {
    health->TakeDamage(10.0f);
    ASSERT_TRUE(health->IsInvincible());
    // No step runs between the hit and the check, so the window cannot have run out by time;
    // switching the object off is what ends it.
    health->gameObject().SetActive(false);
    health->gameObject().SetActive(true);
    EXPECT_FALSE(health->IsInvincible());
}

TEST_F(FriendlyHealthTest, ADeathFailsTheDefendLevelOnce) {
    // The failure and its panel are expected within this call, without a step.
    health->InstantKill();
    EXPECT_TRUE(s.levels->IsLevelFailed());
    EXPECT_EQ(FailPanelsOpened(), 1u);
    // A second friendly falling changes nothing more, and a late completion is refused.
    EXPECT_FALSE(rule->OnFriendlyDied());
    EXPECT_EQ(FailPanelsOpened(), 1u);
    EXPECT_FALSE(s.levels->CompleteCurrentLevel());
}

TEST_F(FriendlyHealthTest, ADeathAfterTheWinChangesNothing) {
    // An assertion, because the rest means nothing unless the win was accepted first. The friendly
    // still dies afterwards; what stays unchanged is the outcome of the level.
    ASSERT_TRUE(s.levels->CompleteCurrentLevel());
    health->InstantKill();
    EXPECT_TRUE(health->IsDead());
    EXPECT_FALSE(s.levels->IsLevelFailed());
    EXPECT_EQ(FailPanelsOpened(), 0u);
}

}  // namespace
}  // namespace game
