#pragma once
// CashTreasure: the shop's cash offers: a free 100 cash once per installation, and cash bought with gold at
// fixed rates (450 for 100 gold, 1500 for 220, 3500 for 425, 7000 for 800, 14000 for 1550). Each exchange
// takes the gold and gives the cash in one preference-store batch; without enough gold nothing changes but a
// glide of the shop to its middle. References are scene objects (not owned).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ShopManager;

class CashTreasure final : public engine::Behaviour {
public:
    CashTreasure() : Behaviour(engine::FrameHooks::None) {}

    int freeCashAmount = 100;
    int cash450CostGold = 100;
    int cash1500CostGold = 220;
    int cash3500CostGold = 425;
    int cash7000CostGold = 800;
    int cash14000CostGold = 1550;
    engine::Ref<engine::GameObject> claimedObjectForFreeBtn;
    engine::Ref<ShopManager> shopManager;

    void BuyFreeCash();
    void Buy450Cash() { BuyCash(450, cash450CostGold); }
    void Buy1500Cash() { BuyCash(1500, cash1500CostGold); }
    void Buy3500Cash() { BuyCash(3500, cash3500CostGold); }
    void Buy7000Cash() { BuyCash(7000, cash7000CostGold); }
    void Buy14000Cash() { BuyCash(14000, cash14000CostGold); }
    // False, with only the glide, when the gold is short.
    bool BuyCash(int cashAmount, int goldCost);
    bool IsFreeAvailable() const;

protected:
    void Start() override;
};

}  // namespace game
