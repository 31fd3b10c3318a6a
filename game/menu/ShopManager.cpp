/*
 * Glides a scroll view to a target position over several frames. Callers set targetValue and go
 * through StartScroll, which either places the content at once or makes sure one Scroll routine is
 * running. That routine reads the target and the view again on each pass, so the shared target can
 * change while it runs.
 */
#include "game/menu/ShopManager.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ScrollRect.h"
#include "game/currency/CurrencyRewardManager.h"

namespace game {

// The assigned manager wins over the shared instance. The result can still be null when neither is
// alive, so callers must check it.
CurrencyRewardManager* ShopManager::Rewards() const {
    if (CurrencyRewardManager* manager = currencyRewardManager.Get()) return manager;
    return CurrencyRewardManager::Instance.Get();
}

void ShopManager::OnEnable() {
    targetValue = 1.0f;
    StartScroll();
}

void ShopManager::ScrollToSpecificIndex(float index) {
    targetValue = index;
    StartScroll();
}

void ShopManager::StartScroll() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return;
    // On an inactive object the position is set directly instead of starting a routine.
    if (!gameObject().activeInHierarchy()) {
        scroll->SetVerticalNormalizedPosition(targetValue);
        return;
    }
    // A running glide picks up the new targetValue on its next pass. Starting a second one would
    // leave two routines moving the same view and sharing currentVelocity.
    if (!_scroll.IsRunning()) _scroll = StartRoutine(Scroll());
}

engine::Routine ShopManager::Scroll() {
    while (engine::ScrollRect* scroll = scrollRect.Get()) {
        const float position = scroll->verticalNormalizedPosition();
        // Snapping inside the tolerance ends an approach that would otherwise keep creeping
        // closer: at 0.995 with target 1 the gap is 0.005, so the view is set to exactly 1. The
        // velocity is cleared so that the next glide starts from rest.
        if (std::fabs(position - targetValue) <= 0.01f || smoothTime <= 0.0f) {
            scroll->SetVerticalNormalizedPosition(targetValue);
            currentVelocity = 0.0f;
            co_return;
        }
        // SmoothDamp updates currentVelocity through the reference, which is why it is a member
        // that lasts from frame to frame. The infinite limit leaves the speed uncapped.
        const float next = engine::Mathf::SmoothDamp(position, targetValue, currentVelocity, smoothTime,
                                                     std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
        scroll->SetVerticalNormalizedPosition(next);
        // Content that does not scroll keeps its position: nothing to glide.
        if (next != position && scroll->verticalNormalizedPosition() == position) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
