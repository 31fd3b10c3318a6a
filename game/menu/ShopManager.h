#pragma once
// ShopManager: the ShopPanel main panel's vertical scroll (gold packs, ad removal, the gold mine and the cash
// treasure) and the shop's link to the menu's reward effects. Each time the shop is shown it glides to the top;
// ScrollToSpecificIndex glides to a scrollbar value (0 bottom, 1 top). The glide is a critically damped
// smoothing on game time that ends within 0.01 of its target; a new target steers the running glide.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ScrollRect;
}

namespace game {

class CurrencyRewardManager;

class ShopManager final : public engine::Behaviour {
public:
    ShopManager() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<CurrencyRewardManager> currencyRewardManager;
    engine::Ref<engine::ScrollRect> scrollRect;
    float smoothTime = 1.0f;  // s; <= 0 jumps
    float targetValue = 1.0f;
    float currentVelocity = 0.0f;

    void ScrollToSpecificIndex(float index);
    // The menu's reward manager (the scene's live one when unset).
    CurrencyRewardManager* Rewards() const;

protected:
    void OnEnable() override;

private:
    void StartScroll();
    engine::Routine Scroll();

    engine::RoutineHandle _scroll;
};

}  // namespace game
