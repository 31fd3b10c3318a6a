#pragma once
// GoldMine: the shop's row of gold rewards (by default 5, 10, 15 and 20), claimed strictly in order, each
// behind a rewarded ad ("gold_mine_shop"). After the last one the row locks for `resetDuration` seconds of
// wall-clock UTC time, stored as an absolute tick count (100 ns since 1 January of year 1), so the lock runs
// while the game is closed; then it starts again from the first reward. Moving the clock forward ends the lock
// early, moving it back lengthens it.
//
// A claim (its flag, the gold, the next index and the lock after the last) is one preference-store batch, and
// acts only while the row is open, for the current index and when not yet claimed: a duplicated or late ad
// callback grants nothing twice, and one arriving after the mine has gone is dropped. Without buttons the mine
// logs "GoldMine: No gold buttons assigned." and stays inert. References are scene objects (not owned).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ShopManager;

struct GoldMineButtonUI {
    std::string name;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> highlighter;
    engine::Ref<engine::GameObject> claimButtonImage;
    engine::Ref<engine::GameObject> claimPreviousObject;
    engine::Ref<engine::GameObject> claimedObject;
    engine::Ref<engine::Text> goldValueText;
};

class GoldMine final : public engine::Behaviour {
public:
    GoldMine() : Behaviour(engine::FrameHooks::Update) {}

    static constexpr const char* kPlacement = "gold_mine_shop";
    // UTC ticks of the Unix epoch.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

    std::vector<GoldMineButtonUI> goldButtons;
    std::vector<int> rewardAmounts{5, 10, 15, 20};
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerPanel;
    float resetDuration = 86400.0f;  // s
    engine::Ref<ShopManager> shopManager;

    void OnRewardButtonPressed(int index);
    void ClaimReward(int index);
    // Gold += amount (saturating) with the effect (played even for 0) and the log line.
    void AddGold(int amount);
    void StartCooldown();
    void ResetGoldMine();
    void ForceResetGoldMine() { ResetGoldMine(); }
    double GetRemainingSeconds() const;
    void RefreshUI();
    void RefreshTimerState();
    void LoadState();
    void UpdateTimerUI();
    // Test helper: calls onComplete at once (no ad). Never bound to a button.
    void ShowRewardedAd(const std::function<void()>& onComplete) const;

    // Reward i (0 beyond the table).
    int RewardAt(int index) const;
    // The wall clock as UTC ticks.
    static std::int64_t UtcNowTicks();

    int currentAvailableIndex() const { return _currentAvailableIndex; }
    bool timerRunning() const { return _timerRunning; }
    std::int64_t cooldownEndTicks() const { return _cooldownEndTicks; }
    bool claimed(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Inert() const { return goldButtons.empty(); }
    int ButtonCount() const { return static_cast<int>(goldButtons.size()); }

    int _currentAvailableIndex = 0;
    std::vector<bool> _claimed;
    bool _timerRunning = false;
    std::int64_t _cooldownEndTicks = 0;
    bool _loaded = false;
};

}  // namespace game
