/*
 * Grants cash, either once for free or against gold, and then plays the matching currency effects.
 * Both paths check first, change the store inside a batch, and touch the scene only after that
 * batch's block has closed. The claimed marker is set from the saved flag at start and again on a
 * claim.
 */
#include "game/menu/CashTreasure.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/menu/ShopManager.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"

namespace game {

namespace {
// An assigned shop supplies its own manager; the global instance serves only when there is no
// shop. Callers test the result for null, so a missing manager costs the effect, not the cash.
CurrencyRewardManager* Rewards(const engine::Ref<ShopManager>& shop) {
    return shop ? shop->Rewards() : CurrencyRewardManager::Instance.Get();
}
}  // namespace

bool CashTreasure::IsFreeAvailable() const {
    return !DataSaver::IsCashTreasureFreeClaimed();
}

void CashTreasure::Start() {
    if (engine::GameObject* claimed = claimedObjectForFreeBtn.Get()) claimed->SetActive(!IsFreeAvailable());
}

void CashTreasure::BuyFreeCash() {
    if (!IsFreeAvailable()) {
        engine::Log::Info("Free already claimed");
        return;
    }
    {
        // The claimed flag and the cash belong together: stored apart, an interruption could leave
        // one without the other.
        engine::PlayerPrefs::Batch batch;
        DataSaver::SetCashTreasureFreeClaimed(true);
        EconomyService::AddCash(freeCashAmount);
    }
    if (CurrencyRewardManager* rewards = Rewards(shopManager)) rewards->AddCashWithEffect();
    if (engine::GameObject* claimed = claimedObjectForFreeBtn.Get()) claimed->SetActive(true);
    engine::Log::Info(engine::Format("Free Cash Claimed: +{0}", freeCashAmount));
}

bool CashTreasure::BuyCash(int cashAmount, int goldCost) {
    if (EconomyService::Gold() < goldCost) {
        engine::Log::Info("Low Gold");
        if (ShopManager* shop = shopManager.Get()) shop->ScrollToSpecificIndex(0.5f);
        return false;
    }
    {
        engine::PlayerPrefs::Batch batch;
        // Cash is added only once the spend has succeeded, so a refused spend leaves through this
        // return with no cash given.
        if (!EconomyService::TrySpendGold(goldCost)) return false;
        EconomyService::AddCash(cashAmount);
    }
    if (CurrencyRewardManager* rewards = Rewards(shopManager)) {
        if (CurrencyAnimatorUI* counter = rewards->currencyUI.Get()) counter->AnimateGoldToCurrent();
        rewards->AddCashWithEffect();
    }
    engine::Log::Info(engine::Format("Bought {0} Cash for {1} Gold", cashAmount, goldCost));
    return true;
}

}  // namespace game
