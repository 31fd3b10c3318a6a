#include "app/host/MonetizationHookup.h"

#include "engine/core/Engine.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/menu/UIManager.h"
#include "game/state/DataSaver.h"
#include "game/state/EconomyService.h"
#include "game/state/GlobalConstant.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"

namespace host {

namespace {

template <class T>
monetization::RemoteTunable Tunable(const char* key, T& field) {
    return {key, [&field] { return monetization::RemoteTunable::Value(field); },
            [&field](const monetization::RemoteTunable::Value& value) { field = std::get<T>(value); }};
}

}  // namespace

void ActivateMonetization(engine::Engine& engine) {
    // The tunables live as long as the Engine, like the context that writes them.
    game::GlobalConstant& tunables = game::GlobalConstant::Current();
    auto& context = engine.GetOrAddSubsystem<monetization::MonetizationContext>();
    // The order the package registers and reports them in.
    context.tunables() = {
        Tunable("ShowAppOpen", tunables.ShowAppOpen),
        Tunable("ShowAppOpenFirstSession", tunables.ShowAppOpenFirstSession),
        Tunable("ShowBanner", tunables.ShowBanner),
        Tunable("ShowRectBanner", tunables.ShowRectBanner),
        Tunable("IntAdStartLvl", tunables.IntAdStartLvl),
        Tunable("RateUsPanelLevel", tunables.RateUsPanelLevel),
        Tunable("DoubleRewardStartFrom", tunables.DoubleRewardStartFrom),
        Tunable("intertimerstatus", tunables.intertimerstatus),
        Tunable("intertimerFirst", tunables.intertimerFirst),
        Tunable("intertimersecond", tunables.intertimersecond),
        Tunable("useIdleSway", tunables.useIdleSway),
        Tunable("idleSwayStartFrom", tunables.idleSwayStartFrom),
    };
    context.globalLevel = [] { return game::DataSaver::GlobalLevels(); };
    // What the products grant, in the game's terms.
    auto& purchasing = context.purchasing();
    // A gold pack: the saturating add, then the scene's gold effect when it has one.
    purchasing.addGold = [](int gold) {
        game::EconomyService::AddGold(gold);
        if (game::CurrencyRewardManager* rewards = game::CurrencyRewardManager::Instance.Get())
            rewards->AddGoldWithEffect();
    };
    purchasing.showRemoveAdsBought = [] {
        if (game::UIManager* ui = game::UIManager::Instance.Get()) ui->ShowOverlay(game::UIPanelID::RemoveAdsBought);
    };
    monetization::MonetizationInitializeOnLoad::Activate();
}

void StartMonetization() {
    monetization::MonetizationInitializeOnLoad::OnGameInitialized();
}

}  // namespace host
