/*
 * Runs a row of rewards as a small state machine: an index that moves forward by one per claim,
 * then a timed lock, then a reset to the first reward. A button press leads to an ad, the ad's
 * callback to `ClaimReward`, and the last claim to `StartCooldown`. Each state change is written
 * to the store as well as to the fields, and `RefreshUI` redraws the row from the fields. Expiry
 * is noticed by polling: `RefreshTimerState` runs every frame once loaded and before each decision
 * on a press or claim.
 */
#include "game/menu/GoldMine.h"

#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/menu/ShopManager.h"
#include "game/services/Ads.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// One tick is 100 ns, so a second holds ten million of them.
constexpr std::int64_t kTicksPerSecond = 10000000;

}  // namespace

std::int64_t GoldMine::UtcNowTicks() {
    const auto sinceEpoch = engine::Time::utcNow().time_since_epoch();
    // The clock's own resolution depends on the platform, so the time is converted to 100 ns units
    // before the epoch offset is added. One second after the Unix epoch gives 621355968010000000.
    const auto hundredNs =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
    return kUnixEpochTicks + hundredNs.count();
}

int GoldMine::RewardAt(int index) const {
    // The reward table and the button row are separate lists and may differ in length; a button
    // without a table entry shows and grants 0.
    if (index < 0 || index >= static_cast<int>(rewardAmounts.size())) return 0;
    return rewardAmounts[static_cast<std::size_t>(index)];
}

bool GoldMine::claimed(int index) const {
    return index >= 0 && index < static_cast<int>(_claimed.size()) && _claimed[static_cast<std::size_t>(index)];
}

void GoldMine::Awake() {
    if (Inert()) {
        engine::Log::Error("GoldMine: No gold buttons assigned.");
        return;
    }
    // Sized here, before `LoadState` writes into it by index, with one flag per button.
    _claimed.assign(goldButtons.size(), false);
    const engine::Ref<GoldMine> self(this);
    for (int i = 0; i < ButtonCount(); ++i) {
        GoldMineButtonUI& entry = goldButtons[static_cast<std::size_t>(i)];
        if (engine::Button* button = entry.button.Get()) {
            // Clearing first leaves this handler as the only one on the button, so one press asks
            // for one ad.
            button->onClick.Clear();
            // The handler holds a `Ref` and its own copy of `i`; the loop variable is gone by the
            // time of a click.
            button->onClick.Subscribe(engine::OwnerRef(self), [self, i] {
                if (GoldMine* mine = self.Get()) mine->OnRewardButtonPressed(i);
            });
        }
        if (engine::Text* label = entry.goldValueText.Get()) label->SetText(std::to_string(RewardAt(i)));
    }
}

void GoldMine::Start() {
    // `LoadState` sets `_loaded`, which lets `OnEnable` and `Update` act. Before that they would
    // work on default fields instead of the saved ones.
    LoadState();
    RefreshTimerState();
    RefreshUI();
}

void GoldMine::OnEnable() {
    if (!_loaded) return;  // the first frame loads the state
    RefreshTimerState();
    RefreshUI();
}

void GoldMine::Update() {
    if (!_loaded) return;
    RefreshTimerState();
    if (timerText && timerText->gameObject().activeInHierarchy()) UpdateTimerUI();
}

void GoldMine::LoadState() {
    _loaded = true;
    if (Inert()) return;
    _currentAvailableIndex = DataSaver::GetGoldMineIndex(0);
    _timerRunning = DataSaver::GetGoldMineTimerRunning(false);
    _cooldownEndTicks = DataSaver::GetGoldMineCooldownEndTicks(0);
    for (int i = 0; i < ButtonCount(); ++i) _claimed[static_cast<std::size_t>(i)] = DataSaver::GetGoldMineClaimed(i);
    // An expired lock has to be cleared before the range check. During a lock the index rests one
    // past the last button (4 for four buttons), which is valid only while the timer runs.
    RefreshTimerState();
    // Past the last button without a lock (the row shrank, or a store from elsewhere): start over. A negative
    // index is as unusable.
    if (!_timerRunning && (_currentAvailableIndex >= ButtonCount() || _currentAvailableIndex < 0)) {
        engine::PlayerPrefs::Batch batch;
        _currentAvailableIndex = 0;
        DataSaver::SetGoldMineIndex(0);
        for (int i = 0; i < ButtonCount(); ++i) {
            _claimed[static_cast<std::size_t>(i)] = false;
            DataSaver::SetGoldMineClaimed(i, false);
        }
    }
}

void GoldMine::RefreshTimerState() {
    // The exact end tick already counts as expired.
    if (_timerRunning && UtcNowTicks() >= _cooldownEndTicks) ResetGoldMine();
}

void GoldMine::ResetGoldMine() {
    _currentAvailableIndex = 0;
    // The flag must be cleared before `RefreshUI` below, because that calls `RefreshTimerState`
    // again; with the flag still set and the end in the past, the two would call each other
    // without end.
    _timerRunning = false;
    _cooldownEndTicks = 0;
    {
        engine::PlayerPrefs::Batch batch;
        DataSaver::SetGoldMineIndex(0);
        DataSaver::SetGoldMineTimerRunning(false);
        DataSaver::SetGoldMineCooldownEndTicks(0);
        for (int i = 0; i < static_cast<int>(_claimed.size()); ++i) {
            _claimed[static_cast<std::size_t>(i)] = false;
            DataSaver::SetGoldMineClaimed(i, false);
        }
    }
    RefreshUI();
}

double GoldMine::GetRemainingSeconds() const {
    if (!_timerRunning) return 0.0;
    const std::int64_t left = _cooldownEndTicks - UtcNowTicks();
    // Never negative, and 0 means either no lock or one that has run out.
    return left <= 0 ? 0.0 : static_cast<double>(left) / static_cast<double>(kTicksPerSecond);
}

void GoldMine::RefreshUI() {
    RefreshTimerState();
    for (int i = 0; i < ButtonCount(); ++i) {
        GoldMineButtonUI& entry = goldButtons[static_cast<std::size_t>(i)];
        const bool isClaimed = claimed(i);
        // With four buttons, index 2 and no lock, buttons 0 and 1 show as claimed, 2 is available
        // and 3 shows `claimPreviousObject`. During the lock nothing is available or upcoming, so
        // claimed buttons keep their claimed look.
        const bool available = !_timerRunning && i == _currentAvailableIndex && !isClaimed;
        const bool upcoming = !_timerRunning && i > _currentAvailableIndex;
        if (engine::Button* button = entry.button.Get()) button->SetInteractable(available);
        if (engine::Text* label = entry.goldValueText.Get()) label->SetText(std::to_string(RewardAt(i)));
        SetShown(entry.highlighter, available);
        SetShown(entry.claimButtonImage, available);
        SetShown(entry.claimPreviousObject, !available && upcoming);
        SetShown(entry.claimedObject, !available && !upcoming && isClaimed);
    }
    // Shown first, then hidden again by `UpdateTimerUI` when no lock is running. That method never
    // shows the panel itself.
    SetShown(timerPanel, true);
    UpdateTimerUI();
}

void GoldMine::UpdateTimerUI() {
    engine::Text* label = timerText.Get();
    if (label == nullptr) return;
    const double remaining = GetRemainingSeconds();
    if (_timerRunning && remaining > 0.0) {
        // Rounded up so that the display does not reach zero while time is left: 3661.2 s becomes
        // 3662 and reads 01:01:02.
        const auto total = static_cast<long long>(std::ceil(remaining));
        label->SetText(engine::Format("Get in: {0:D2}:{1:D2}:{2:D2}", total / 3600, (total % 3600) / 60, total % 60));
        return;
    }
    SetShown(timerPanel, false);
    label->SetText("Get Free");
}

void GoldMine::OnRewardButtonPressed(int index) {
    // A lock that ended since the last frame is lifted first, so the press is judged against the
    // reset row.
    RefreshTimerState();
    if (_timerRunning || index != _currentAvailableIndex || claimed(index) || index >= ButtonCount()) return;
    const engine::Ref<GoldMine> self(this);
    Ads::ShowRewarded(
        kPlacement,
        [self, index] {
            if (GoldMine* mine = self.Get()) mine->ClaimReward(index);
        },
        false, engine::OwnerRef(self));
}

void GoldMine::ClaimReward(int index) {
    // Time passes while the ad plays, so the conditions of the press are checked again here. The
    // range test also protects the `_claimed` access below.
    RefreshTimerState();
    if (_timerRunning || index != _currentAvailableIndex || index < 0 || index >= ButtonCount() || claimed(index))
        return;
    {
        // Flag, gold, index and lock: all or nothing.
        engine::PlayerPrefs::Batch batch;
        _claimed[static_cast<std::size_t>(index)] = true;
        DataSaver::SetGoldMineClaimed(index, true);
        AddGold(RewardAt(index));
        // After the last reward the index equals the button count, which is what starts the lock;
        // a claim at index 3 of four buttons gives 4.
        _currentAvailableIndex = index + 1;
        DataSaver::SetGoldMineIndex(_currentAvailableIndex);
        if (_currentAvailableIndex >= ButtonCount()) StartCooldown();
    }
    RefreshUI();
}

void GoldMine::AddGold(int amount) {
    // The balance changes before the effect is looked up, so the gold is granted even when no shop
    // or reward manager is there.
    EconomyService::AddGold(amount);
    if (ShopManager* shop = shopManager.Get())
        if (CurrencyRewardManager* rewards = shop->Rewards()) rewards->AddGoldWithEffect();
    engine::Log::Info(engine::Format("Gold added: {0}, Total Gold: {1}", amount, EconomyService::Gold()));
}

void GoldMine::StartCooldown() {
    {
        engine::PlayerPrefs::Batch batch;
        _timerRunning = true;
        // The end is stored as an absolute time, so no countdown has to be saved. The default
        // 86400 s adds about 864,000,000,000 ticks.
        _cooldownEndTicks = UtcNowTicks() + static_cast<std::int64_t>(std::llround(resetDuration * kTicksPerSecond));
        DataSaver::SetGoldMineTimerRunning(true);
        DataSaver::SetGoldMineCooldownEndTicks(_cooldownEndTicks);
    }
    RefreshUI();
}

void GoldMine::ShowRewardedAd(const std::function<void()>& onComplete) const {
    // Calling an empty `std::function` would throw, hence the test.
    if (onComplete) onComplete();
}

}  // namespace game
