/*
 * Trades gold for the cash price held by the arsenal, or sends the player to the shop or the
 * defend level. The price is read afresh for the label and again for the purchase, so both follow
 * the arsenal's current value.
 */
#include "game/menu/NotEnoughCashPanel.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/MissionManager.h"
#include "game/menu/ShopManager.h"
#include "game/menu/UIManager.h"
#include "game/state/EconomyService.h"

namespace game {

namespace {
// Without an arsenal the price is 0, which BuyWithGold refuses before it touches the gold.
int Price(const engine::Ref<ArsenalHandler>& arsenal) {
    return arsenal ? arsenal->priceForLowOnCashPanel : 0;
}
}  // namespace

void NotEnoughCashPanel::GetPrice() {
    if (engine::Text* label = cashPriceForSelectedPart.Get()) label->SetText(std::to_string(Price(arsenalHandler)));
}

void NotEnoughCashPanel::BuyWithGold() {
    if (EconomyService::Gold() < kGoldPrice) {
        OpenShop();
        // OpenShop has just scrolled to 0, so this call must come second to end at the middle.
        if (ShopManager* shop = shopManager.Get()) shop->ScrollToSpecificIndex(0.5f);
        return;
    }
    const int price = Price(arsenalHandler);
    if (price <= 0) {
        engine::Log::Warning("NotEnoughCashPanel: no price to pay; nothing spent");
        return;
    }
    {
        // The batch ends with this block, before the counters and the cash effect start.
        engine::PlayerPrefs::Batch batch;
        // A failed spend returns before AddCash, so cash is never given without payment.
        if (!EconomyService::TrySpendGold(kGoldPrice)) {
            engine::Log::Warning("NotEnoughCashPanel: the gold could not be spent; no cash added");
            return;
        }
        EconomyService::AddCash(price);
    }
    if (CurrencyRewardManager* rewards = CurrencyRewardManager::Instance.Get()) {
        if (CurrencyAnimatorUI* counter = rewards->currencyUI.Get()) counter->AnimateGoldToCurrent();
        rewards->AddCashWithEffect();
    }
    if (UIManager* manager = UIManager::Instance.Get()) manager->OpenPanelFromAnywhere(UIPanelID::MainMenu);
}

void NotEnoughCashPanel::OpenShop() {
    if (UIManager* manager = UIManager::Instance.Get()) manager->OpenPanelFromAnywhere(UIPanelID::ShopPanel);
    if (ShopManager* shop = shopManager.Get()) shop->ScrollToSpecificIndex(0.0f);
}

// The order matters: selecting saves the defend choice, and PressPlay reads it to skip the rifle
// and part checks.
void NotEnoughCashPanel::SelectDefendMission() {
    MissionManager* missions = missionManager.Get();
    if (missions == nullptr) return;
    missions->SelectDefendLevel();
    missions->PressPlay();
}

}  // namespace game
