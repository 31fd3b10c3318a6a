#pragma once
// MissionLevelCompleteScreen: the level-complete screen, on the panel of the same name. Each time its panel is
// shown it stops game time, shows the level's statistics with bars that fill on real time, and pays the
// reward: the level's reward plus 1 cash per moving-target kill, headshot hit and explosive kill. It then
// offers Continue and, when the level grants it, a rewarded ad that pays the same total once more. Both ways
// leave through the cash fly effect, whose end loads the next scene (the next map after global level 1,
// otherwise the menu).
//
// Once only: the reward is paid at most once per scene (a later showing only refreshes the labels); the
// first Continue or the ad's reward locks both continue groups and starts leaving; the double reward pays at
// most once; loading the next scene claims the level's "left" outcome, so it acts once and nothing ends the
// level after it. The automatic interstitial (1.4 s of real time after showing) is skipped once the player
// has pressed a button, and without an interstitial timer. Without a reward manager or cash effect the
// screen loads the next scene itself. References are scene objects set by the builder (not owned).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CurrencyRewardManager;
class GameplayHandler;
class GameplayLevelHandler;
class LoadingScreen;
class MissionStatsTracker;

class MissionLevelCompleteScreen final : public engine::Behaviour {
public:
    MissionLevelCompleteScreen() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kInterstitialDelay = 1.4f;  // s of real time
    static constexpr const char* kDoubleRewardPlacement = "double_reward_Victory";

    engine::Ref<engine::Image> enemiesKilledBar;
    engine::Ref<engine::Image> hitAccuracyBar;
    engine::Ref<engine::Image> headshotAccuracyBar;
    float barFillDuration = 0.8f;  // s of real time
    engine::Color barColorLow{0.9f, 0.15f, 0.1f, 1.0f};
    engine::Color barColorHigh{0.1f, 0.85f, 0.2f, 1.0f};
    engine::Ref<engine::Text> enemiesKilled;
    engine::Ref<engine::Text> enemiesHitAccuracy;
    engine::Ref<engine::Text> enemiesHeadshotAccuracy;
    engine::Ref<engine::Text> Headshots;
    engine::Ref<engine::Text> movingTargets;
    engine::Ref<engine::Text> explosiveKills;
    engine::Ref<engine::Text> levelReward;
    engine::Ref<engine::Text> totalReward;
    engine::Ref<engine::Text> totalReward_2X;
    engine::Ref<MissionStatsTracker> missionStatsTracker;
    engine::Ref<GameplayLevelHandler> gameplayLevelHandler;
    engine::Ref<GameplayHandler> gameplayHandler;  // the level's context and display; the current one when unset
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<CurrencyRewardManager> currencyRewardManager;
    // The two continue groups (single continue; double reward with continue), locked when leaving.
    engine::Ref<engine::GameObject> singleContinueGroup;
    engine::Ref<engine::GameObject> doubleRewardGroup;
    int totalreward = 0;

    void SetRewards();
    void AnimateBar(const engine::Ref<engine::Image>& bar, int value, int maxValue);
    // The continue button.
    void Continue();
    // The double-reward button: asks for a rewarded ad whose reward calls GiveDoubleReward.
    void DoubleReward();
    // The rewarded ad's reward.
    void GiveDoubleReward();
    // The cash fly effect's end (and the fallback without one).
    void LoadNextSceneNow();

    bool rewardPaid() const { return _paid; }
    bool leaving() const { return _leaving; }

protected:
    void OnEnable() override;

private:
    GameplayHandler* Handler() const;
    void LockContinueGroups();
    void ShowInterstitialIfDue();
    engine::Routine FillBar(engine::Ref<engine::Image> bar, float target);
    engine::Routine AutomaticInterstitial();

    engine::TimeScaleClaim _stopClaim;
    bool _paid = false;
    bool _leaving = false;
    bool _doublePaid = false;
    bool _loadStarted = false;
    bool _buttonPressed = false;
};

}  // namespace game
