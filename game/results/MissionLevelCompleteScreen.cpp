/*
 * Runs the level-complete panel from its showing to the load of the next scene. OnEnable stops the
 * clock, fills in the results, pays the reward and starts a delayed interstitial; Continue, or the
 * ad behind DoubleReward, then leads through the cash effect to LoadNextSceneNow. The private
 * flags keep these paths apart: _buttonPressed holds back the delayed ad, _leaving closes the way
 * to a second exit, _paid and _doublePaid guard the two payments, and _loadStarted blocks a
 * repeated load.
 */
#include "game/results/MissionLevelCompleteScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/context/MissionStatsTracker.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/menu/LoadingScreen.h"
#include "game/results/LevelExit.h"
#include "game/services/Ads.h"
#include "game/services/MobileAdTimer.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"
#include "game/state/GlobalConstant.h"

namespace game {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// Blends all four channels, alpha included. t is not clamped here, so callers must keep it within
// 0..1.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

GameplayHandler* MissionLevelCompleteScreen::Handler() const {
    if (GameplayHandler* handler = gameplayHandler.Get()) return handler;
    return GameplayHandler::Current();
}

void MissionLevelCompleteScreen::OnEnable() {
    if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->StopMusic();
    // Kept in a member because the stop must outlast this call; LoadNextSceneNow releases it.
    _stopClaim = engine::Time::owners().Claim("mission complete", 0.0f, this);
    GameplayHandler* handler = Handler();
    if (handler != nullptr)
        if (GameplayUIHandler* display = handler->gameplayUIHandler.Get()) display->UpdateCurrencyTexts();
    SetRewards();
    StartRoutine(AutomaticInterstitial());
}

void MissionLevelCompleteScreen::SetRewards() {
    const GameplayLevelHandler* levels = gameplayLevelHandler.Get();
    const int reward = levels != nullptr ? levels->GetCurrentLevelReward() : 0;
    // The reference set on the screen wins over the global tracker. With neither, each statistic
    // is 0 and the total is the level reward alone.
    MissionStatsTracker* stats = missionStatsTracker.Get();
    if (stats == nullptr) stats = MissionStatsTracker::Instance.Get();
    const int kills = stats ? stats->EnemiesKilled() : 0;
    const int headshots = stats ? stats->TotalHeadshots() : 0;
    const int moving = stats ? stats->MovingTargets() : 0;
    const int explosive = stats ? stats->ExplosiveKill() : 0;
    const int hitAccuracy = stats ? stats->HitAccuracy() : 0;
    const int headshotAccuracy = stats ? stats->HeadshotAccuracy() : 0;
    // Kills and accuracies add nothing here. A reward of 100 with 3 moving targets, 4 headshots
    // and 2 explosive kills gives 109.
    totalreward = reward + moving + headshots + explosive;

    SetLabel(enemiesKilled, engine::Format("{0}", kills));
    SetLabel(Headshots, engine::Format("{0}", headshots));
    SetLabel(movingTargets, engine::Format("{0}", moving));
    SetLabel(explosiveKills, engine::Format("{0}", explosive));
    SetLabel(levelReward, engine::Format("{0}", reward));
    SetLabel(totalReward, engine::Format("{0}", totalreward));
    // Shows both payments together: for a total of 109 it reads 218, while GiveDoubleReward adds
    // only the second 109.
    SetLabel(totalReward_2X, engine::Format("{0}", 2 * totalreward));
    SetLabel(enemiesHitAccuracy, engine::Format("{0}%", hitAccuracy));
    SetLabel(enemiesHeadshotAccuracy, engine::Format("{0}%", headshotAccuracy));

    AnimateBar(hitAccuracyBar, hitAccuracy, 100);
    AnimateBar(headshotAccuracyBar, headshotAccuracy, 100);
    // Kills serve as their own maximum, so 5 kills fill the bar (5/5) and 0 kills leave it empty
    // (0/1).
    AnimateBar(enemiesKilledBar, kills, std::max(kills, 1));

    // Paid once per scene, and never for a level already being left.
    const GameplayHandler* handler = Handler();
    if (_paid || (handler != nullptr && handler->IsLeaving())) return;
    _paid = true;
    EconomyService::AddCash(totalreward);
}

void MissionLevelCompleteScreen::AnimateBar(const engine::Ref<engine::Image>& bar, int value, int maxValue) {
    if (!bar) return;
    const float max = maxValue <= 0 ? 1.0f : static_cast<float>(maxValue);
    // A value of 75 out of 100 gives 0.75; anything above the maximum stops at a full bar.
    const float target = std::clamp(static_cast<float>(value) / max, 0.0f, 1.0f);
    // SetRewards is public and may run while the panel is hidden; the bar then gets its final look
    // at once, with no routine.
    if (!gameObject().activeInHierarchy()) {
        bar->SetFillAmount(target);
        bar->SetColor(Lerp(barColorLow, barColorHigh, target));
        return;
    }
    StartRoutine(FillBar(bar, target));
}

// The bar reference is taken by value because the routine lives on across frames, after the
// caller's argument may be gone.
engine::Routine MissionLevelCompleteScreen::FillBar(engine::Ref<engine::Image> bar, float target) {
    // The end colour depends on the result: a target of 0.5 stops halfway between low and high,
    // and only a full bar reaches barColorHigh.
    const engine::Color end = Lerp(barColorLow, barColorHigh, target);
    bar->SetFillAmount(0.0f);
    bar->SetColor(barColorLow);
    if (barFillDuration > 0.0f) {
        float elapsed = 0.0f;
        while (elapsed < barFillDuration) {
            // Unscaled time is needed, since this screen holds game time at zero and scaled time
            // would never advance the loop.
            elapsed += engine::Time::unscaledDeltaTime();
            const float t = std::min(elapsed / barFillDuration, 1.0f);
            // Fast at first, slow at the end: 0.4 s into a 0.8 s fill, t is 0.5 and eased is 0.75,
            // so a target of 0.8 stands at 0.6.
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            // Checked again on each pass because the image can disappear while the routine waits
            // for a frame.
            if (!bar) co_return;
            bar->SetFillAmount(eased * target);
            bar->SetColor(Lerp(barColorLow, end, eased));
            co_await engine::NextFrame{};
        }
    }
    if (!bar) co_return;
    // Lands exactly on the target, and is the whole animation when barFillDuration is zero or
    // less.
    bar->SetFillAmount(target);
    bar->SetColor(end);
}

void MissionLevelCompleteScreen::ShowInterstitialIfDue() {
    MobileAdTimer* timer = MobileAdTimer::Instance.Get();
    if (!GlobalConstant::Current().intertimerstatus || timer == nullptr || !timer->canShowInterNow) return;
    // Restarted as soon as an ad is requested, before its outcome is known.
    timer->StartTimer();
    // The placement carries the level count less one: "lvlcomplete_5" when GlobalLevels() is 6.
    Ads::ShowInterstitial("lvlcomplete_" + std::to_string(DataSaver::GlobalLevels() - 1), nullptr, false,
                          engine::OwnerRef(engine::Ref<MissionLevelCompleteScreen>(this)));
}

engine::Routine MissionLevelCompleteScreen::AutomaticInterstitial() {
    // The flags are read after the wait, so a press at any point during the delay still cancels
    // the automatic ad.
    co_await engine::WaitRealSeconds{kInterstitialDelay};
    // Not over a rewarded ad the player asked for, nor over a level being left.
    if (_buttonPressed || _leaving) co_return;
    ShowInterstitialIfDue();
}

void MissionLevelCompleteScreen::LockContinueGroups() {
    for (const engine::Ref<engine::GameObject>* group : {&singleContinueGroup, &doubleRewardGroup}) {
        engine::GameObject* root = group->Get();
        if (root == nullptr) continue;
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
            button->SetInteractable(false);
    }
}

void MissionLevelCompleteScreen::Continue() {
    _buttonPressed = true;
    if (_leaving) return;
    // Set before the ad and the cash effect are started, so a second press during either one
    // returns above.
    _leaving = true;
    LockContinueGroups();
    ShowInterstitialIfDue();
    CurrencyRewardManager* rewards = currencyRewardManager.Get();
    // True leaves the call to LoadNextSceneNow to the effect's end; false means no effect will
    // make it, so it is made here.
    if (rewards == nullptr || !rewards->AddCashWithEffect()) LoadNextSceneNow();
}

void MissionLevelCompleteScreen::DoubleReward() {
    // Only the button press is noted, not _leaving: if the ad brings no reward, Continue must
    // still work.
    _buttonPressed = true;
    if (_leaving || _doublePaid) return;
    const engine::Ref<MissionLevelCompleteScreen> self(this);
    Ads::ShowRewarded(
        kDoubleRewardPlacement,
        [self] {
            // Resolved when the reward arrives, since the screen may be gone by then.
            if (MissionLevelCompleteScreen* screen = self.Get()) screen->GiveDoubleReward();
        },
        false, engine::OwnerRef(self));
}

void MissionLevelCompleteScreen::GiveDoubleReward() {
    // The conditions are tested again because time has passed since the ad was requested: Continue
    // may have been pressed, or the level left by another way out.
    if (_leaving || _doublePaid) return;
    const GameplayHandler* handler = Handler();
    if (handler != nullptr && handler->IsLeaving()) return;
    _doublePaid = true;
    _leaving = true;
    LockContinueGroups();
    {
        // The inner block ends the batch right after the payment, before the cash effect or a
        // scene load can begin.
        engine::PlayerPrefs::Batch batch;
        EconomyService::AddCash(totalreward);
    }
    engine::Log::Info(engine::Format("MissionLevelCompleteScreen: double reward paid, {0} cash more", totalreward));
    CurrencyRewardManager* rewards = currencyRewardManager.Get();
    if (rewards == nullptr || !rewards->AddCashWithEffect()) LoadNextSceneNow();
}

void MissionLevelCompleteScreen::LoadNextSceneNow() {
    if (_loadStarted) return;
    GameplayHandler* handler = Handler();
    const int mission = DataSaver::CurrentMission();
    const int level = DataSaver::CurrentMissionLevel();
    const GameplayLevelHandler* levels = gameplayLevelHandler.Get();
    std::string scene(DataSaver::Scenes::menuSceneName);
    // After global level 1 the map is looked up for the mission and level that DataSaver names
    // now; for other levels the menu set above stands.
    if (levels != nullptr && levels->GlobalLevel() == 1)
        scene = LevelExit::SceneOnReplay(levels->allMissionData, mission, level);
    // The flags and the stop claim change only once leaving has succeeded; a refused call keeps
    // them as they were.
    if (!LevelExit::Leave(handler, loadingScreen.Get(), scene)) return;
    _loadStarted = true;
    _leaving = true;
    if (_stopClaim.held()) _stopClaim.Release();
}

}  // namespace game
