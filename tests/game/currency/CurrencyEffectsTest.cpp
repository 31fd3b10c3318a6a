// The coin bursts and the counters, on a small canvas: the burst runs on real time (so it ends under a stopped
// clock), a gameplay burst asks for the next scene once, deactivation brings every coin home, and the counter
// counts with a smooth step from the number on screen.

#include <gtest/gtest.h>

#include <cmath>

#include "content/currency/CoinEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/state/DataSaver.h"
#include "game/state/StateFixture.h"

namespace game::testing {
namespace {

class CurrencyEffectsTest : public StateFixture {
protected:
    CurrencyEffectsTest() {
        engine.AddSubsystem<engine::UiSystem>();
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas");
        root = canvas.GetComponent<engine::RectTransform>();
        target = &engine::UiBuild::CreateElement("Icon", *root, {1.0f, 1.0f}, {-100.0f, -60.0f}, {60.0f, 60.0f});
    }
    CoinFlyEffect& Effect(bool gameplay = false) {
        CoinFlyEffect& effect = content::BuildCoinEffect(*root, content::CoinKind::Cash, {0.0f, 0.0f}, *target);
        effect.isGameplay = gameplay;
        effect.loadNextScene = [this] { ++loads; };
        return effect;
    }
    void StepSeconds(float seconds) { engine.Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::RectTransform* root = nullptr;
    engine::RectTransform* target = nullptr;
    int loads = 0;
};

TEST_F(CurrencyEffectsTest, AGameplayBurstEndsUnderAStoppedClockAndLoadsOnce) {
    CoinFlyEffect& effect = Effect(true);
    engine::Time::SetTimeScale(0.0f);
    effect.gameObject().SetActive(true);
    EXPECT_EQ(effect.coinsOut(), 10);
    // Activating an active effect starts nothing new.
    effect.gameObject().SetActive(true);
    StepSeconds(2.75f);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(effect.gameObject().activeSelf());
    // 0.9 + 10 × 0.09 + 1 = 2.8 s after the burst (each wait ends on a frame of 1/60 s).
    StepSeconds(0.25f);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(effect.gameObject().activeSelf());
    EXPECT_EQ(effect.coinsOut(), 0);
    EXPECT_EQ(effect.ghostsOut(), 0);
    EXPECT_EQ(target->localScale().x, 1.0f);
}

TEST_F(CurrencyEffectsTest, BurstsAreClampedAndDeactivationBringsEveryCoinHome) {
    CoinFlyEffect& effect = Effect();
    effect.burstCoinCount = 0;
    effect.gameObject().SetActive(true);
    EXPECT_EQ(effect.coinsOut(), 1);
    effect.gameObject().SetActive(false);
    effect.burstCoinCount = 25;
    effect.gameObject().SetActive(true);
    EXPECT_EQ(effect.coinsOut(), 10);
    EXPECT_EQ(effect.coinsMade(), 10);  // from the pool, nothing new
    // Mid-flight: coins and ghosts are out; switching the effect off returns them all.
    StepSeconds(1.2f);
    EXPECT_GT(effect.ghostsOut(), 0);
    effect.gameObject().SetActive(false);
    EXPECT_EQ(effect.coinsOut(), 0);
    EXPECT_EQ(effect.ghostsOut(), 0);
    EXPECT_EQ(loads, 0);  // a menu effect only deactivates
}

TEST_F(CurrencyEffectsTest, FourOrMoreCoinsKeepTheMiddleClear) {
    CoinFlyEffect& effect = Effect();
    effect.minCoinSpacing = 10.0f;
    for (int count : {3, 4, 10}) {
        const std::vector<engine::Vector2> positions = effect.ScatterPositions({5.0f, -3.0f}, count);
        ASSERT_EQ(static_cast<int>(positions.size()), count);
        for (const engine::Vector2& p : positions) {
            const float r = std::hypot(p.x - 5.0f, p.y + 3.0f);
            EXPECT_LE(r, effect.spawnScatterRadius + 1e-3f);
            if (count > 3) {
                EXPECT_GE(r, 0.3f * effect.spawnScatterRadius - 1e-3f) << count;
            }
        }
    }
}

TEST_F(CurrencyEffectsTest, TheCounterCountsSmoothlyFromTheNumberOnScreen) {
    DataSaver::SetCash(100);
    auto& counter = engine::UiBuild::CreateElement("Counter", *root).gameObject().AddComponent<CurrencyAnimatorUI>();
    engine::Text& label = engine::UiBuild::CreateElement("Cash", *root).gameObject().AddComponent<engine::Text>();
    counter.cashText = label;
    counter.RefreshInstant();
    EXPECT_EQ(label.text(), "100");
    DataSaver::SetCash(350);
    engine::Time::SetTimeScale(0.0f);  // real time counts
    counter.AnimateCashToCurrent();
    // Half of 0.35 s: the smooth step is at one half.
    engine.Step(10);
    EXPECT_NEAR(counter.shownCash(), 225, 12);
    // Asked again mid-way: it goes on from the number shown.
    const int shown = counter.shownCash();
    counter.AnimateCashToCurrent();
    engine.Step();
    EXPECT_GE(counter.shownCash(), shown);
    StepSeconds(0.5f);
    EXPECT_EQ(label.text(), "350");
}

TEST_F(CurrencyEffectsTest, ABalanceChangedWithoutACountIsCaughtUp) {
    auto& counter = engine::UiBuild::CreateElement("Counter", *root).gameObject().AddComponent<CurrencyAnimatorUI>();
    DataSaver::SetGold(40);
    StepSeconds(1.0f);
    EXPECT_EQ(counter.shownGold(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(counter.shownGold(), 40);
}

TEST_F(CurrencyEffectsTest, TheManagerPunchesTheIconAfterASecondAndASecondManagerRemovesItself) {
    engine::GameObject& holder = engine::UiBuild::CreateElement("Rewards", *root).gameObject();
    auto& manager = holder.AddComponent<CurrencyRewardManager>();
    manager.targetImageCash = *target;
    manager.cashFlyEffect = Effect();
    engine::GameObject& other = engine::UiBuild::CreateElement("Other", *root).gameObject();
    other.AddComponent<CurrencyRewardManager>();
    engine.Step();
    EXPECT_EQ(CurrencyRewardManager::Instance.Get(), &manager);
    EXPECT_FALSE(manager.goldFlyEffect);
    EXPECT_FALSE(manager.AddGoldWithEffect());
    EXPECT_TRUE(manager.AddCashWithEffect());
    StepSeconds(0.95f);
    EXPECT_EQ(target->localScale().x, 1.0f);
    float peak = 1.0f;
    for (int i = 0; i < 12; ++i) {
        engine.Step();
        peak = std::max(peak, target->localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    engine::DestroyImmediate(&holder);
    EXPECT_FALSE(CurrencyRewardManager::Instance);
}

}  // namespace
}  // namespace game::testing
