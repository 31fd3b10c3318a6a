/*
 * Turns a request for one currency into a coin burst, a delayed count and an icon punch. The Add
 * calls activate the effect object and then go through Arrived, which can also be reached directly
 * without a burst; Arrived keeps one routine per currency, so a new request replaces the one still
 * waiting or punching.
 */
#include "game/currency/CurrencyRewardManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyAnimatorUI.h"

namespace game {

void CurrencyRewardManager::Awake() {
    if (CurrencyRewardManager* live = Instance.Get(); live != nullptr && live != this) {
        engine::Log::Warning("CurrencyRewardManager: a second manager in the scene removes itself");
        // Marks this one so that its OnDestroy leaves Instance alone.
        _duplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CurrencyRewardManager::OnDestroy() {
    if (!_duplicate && Instance.Get() == this) Instance.Reset();
}

bool CurrencyRewardManager::AddCashWithEffect() {
    CoinFlyEffect* effect = cashFlyEffect.Get();
    if (effect == nullptr) return false;
    effect->gameObject().SetActive(true);
    OnCashArrived();
    return true;
}

bool CurrencyRewardManager::AddGoldWithEffect() {
    CoinFlyEffect* effect = goldFlyEffect.Get();
    if (effect == nullptr) return false;
    effect->gameObject().SetActive(true);
    OnGoldArrived();
    return true;
}

void CurrencyRewardManager::OnCashArrived() {
    Arrived(Currency::Cash);
}

void CurrencyRewardManager::OnGoldArrived() {
    Arrived(Currency::Gold);
}

void CurrencyRewardManager::Arrived(Currency currency) {
    const bool cash = currency == Currency::Cash;
    engine::RoutineHandle& running = cash ? _punchCashRoutine : _punchGoldRoutine;
    // A request inside the delay restarts it: asks at 0 s and 0.5 s with a 1 s delay give one
    // count, at 1.5 s. The icon is reset because a stopped punch leaves it at its last scale.
    running.Stop();
    if (engine::RectTransform* icon = (cash ? targetImageCash : targetGoldCash).Get())
        icon->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Without the icon the counter still counts: the punch routine skips only the icon's part.
    if (!gameObject().activeInHierarchy()) {
        // An inactive object gets no routine, so the count is asked for at once, without delay or
        // punch.
        if (CurrencyAnimatorUI* counter = currencyUI.Get())
            cash ? counter->AnimateCashToCurrent() : counter->AnimateGoldToCurrent();
        return;
    }
    running = StartRoutine(PunchIcon(currency));
}

engine::Routine CurrencyRewardManager::PunchIcon(Currency currency) {
    const bool cash = currency == Currency::Cash;
    co_await engine::WaitRealSeconds{std::max(delayInEffect, 0.0f)};
    if (CurrencyAnimatorUI* counter = currencyUI.Get())
        cash ? counter->AnimateCashToCurrent() : counter->AnimateGoldToCurrent();
    const engine::Ref<engine::RectTransform> icon = cash ? targetImageCash : targetGoldCash;
    if (!icon) co_return;
    const float speed = std::max(punchScaleSpeed, 0.01f);
    float elapsed = 0.0f;
    while (elapsed < punchDuration) {
        elapsed += engine::Time::unscaledDeltaTime();
        // Maps the sine to 0..1, then eases it. At speed 6 and 0.0417 s the sine is 1, so w = 1
        // and the default scale is 1.2.
        float w = (std::sin(elapsed * speed * 2.0f * std::numbers::pi_v<float>) + 1.0f) * 0.5f;
        w = w * w * (3.0f - 2.0f * w);
        const float scale = 1.0f + (punchScaleAmount - 1.0f) * w;
        if (!icon) co_return;
        icon->SetLocalScale({scale, scale, 1.0f});
        co_await engine::NextFrame{};
    }
    if (icon) icon->SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
