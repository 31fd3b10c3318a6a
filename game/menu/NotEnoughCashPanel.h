#pragma once
// NotEnoughCashPanel: opened when an upgrade cannot be paid. It shows the arsenal's missing price and offers
// three ways on: pay a flat 5 gold for the whole price in cash (then home, with the counters and the cash
// effect), go to the shop (scrolled to its bottom; to its middle when the gold is short), or play the defend
// level to earn cash. Cash is added only when the gold was spent, both in one store batch; nothing is spent for
// a price of 0 or less.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ArsenalHandler;
class MissionManager;
class ShopManager;

class NotEnoughCashPanel final : public engine::Behaviour {
public:
    NotEnoughCashPanel() : Behaviour(engine::FrameHooks::None) {}

    static constexpr int kGoldPrice = 5;

    engine::Ref<ArsenalHandler> arsenalHandler;
    engine::Ref<MissionManager> missionManager;
    engine::Ref<engine::Text> cashPriceForSelectedPart;
    engine::Ref<ShopManager> shopManager;

    void BuyWithGold();
    void OpenShop();
    void SelectDefendMission();
    void GetPrice();

protected:
    void OnEnable() override { GetPrice(); }
};

}  // namespace game
