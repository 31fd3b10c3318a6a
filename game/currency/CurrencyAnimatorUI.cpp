/*
 * Runs two independent counters whose shown value chases the balance in DataSaver. Requests from
 * outside and the per-frame check in Update both end in AnimateToCurrent, which starts Count or
 * jumps, and every number reaches its label through Show, so the remembered value and the text
 * stay in step.
 */
#include "game/currency/CurrencyAnimatorUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/state/DataSaver.h"

namespace game {

void CurrencyAnimatorUI::RefreshInstant() {
    Show(Currency::Cash, DataSaver::GetCash(0));
    Show(Currency::Gold, DataSaver::GetGold(0));
}

void CurrencyAnimatorUI::Update() {
    if (resyncAfter < 0.0f) return;
    const float now = engine::Time::realtimeSinceStartup();
    auto watch = [&](Currency currency, int stored, int shown, const engine::RoutineHandle& running, float& since) {
        // A `since` of -1 means no difference is being timed; a running count also clears it, so
        // the wait starts afresh once that count ends.
        if (stored == shown || running.IsRunning()) {
            since = -1.0f;
            return;
        }
        if (since < 0.0f) since = now;
        if (now - since >= resyncAfter) {
            since = -1.0f;
            AnimateToCurrent(currency);
        }
    };
    watch(Currency::Cash, DataSaver::GetCash(0), _shownCash, _cashCo, _cashMismatchSince);
    watch(Currency::Gold, DataSaver::GetGold(0), _shownGold, _goldCo, _goldMismatchSince);
}

void CurrencyAnimatorUI::AnimateCashToCurrent() {
    AnimateToCurrent(Currency::Cash);
}

void CurrencyAnimatorUI::AnimateGoldToCurrent() {
    AnimateToCurrent(Currency::Gold);
}

void CurrencyAnimatorUI::Show(Currency currency, int value) {
    const bool cash = currency == Currency::Cash;
    (cash ? _shownCash : _shownGold) = value;
    if (engine::Text* label = (cash ? cashText : goldText).Get()) label->SetText(std::to_string(value));
}

void CurrencyAnimatorUI::AnimateToCurrent(Currency currency) {
    const bool cash = currency == Currency::Cash;
    const int to = cash ? DataSaver::GetCash(0) : DataSaver::GetGold(0);
    engine::RoutineHandle& running = cash ? _cashCo : _goldCo;
    // Stopped first, so the old count cannot write over the new one.
    running.Stop();
    const int from = cash ? _shownCash : _shownGold;
    // A hidden counter has nothing to animate on; it shows the balance for when it comes back.
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        Show(currency, to);
        return;
    }
    running = StartRoutine(Count(currency, from, to));
}

engine::Routine CurrencyAnimatorUI::Count(Currency currency, int from, int to) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::unscaledDeltaTime() / duration;
        float e = std::clamp(t, 0.0f, 1.0f);
        // Eases t: counting 100 to 200, t = 0.25 gives e = 0.0625 * 2.5 = 0.156 and shows 116.
        e = e * e * (3.0f - 2.0f * e);
        const float value =
            static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * std::clamp(e, 0.0f, 1.0f);
        Show(currency, engine::Mathf::RoundToInt(value));
        co_await engine::NextFrame{};
    }
    // The target was read when the count began; float steps can miss a large int, so the exact
    // value is set last.
    Show(currency, to);
}

}  // namespace game
