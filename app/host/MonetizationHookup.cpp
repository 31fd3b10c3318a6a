#include "app/host/MonetizationHookup.h"

#include "engine/core/Engine.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/core/MonetizationContext.h"

namespace host {

namespace {

template <class T>
monetization::RemoteTunable Tunable(const char* key, T& field) {
    return {key, [&field] { return monetization::RemoteTunable::Value(field); },
            [&field](const monetization::RemoteTunable::Value& value) { field = std::get<T>(value); }};
}

}  // namespace

void ActivateMonetization(engine::Engine& engine) {
    using game::GlobalConstant;
    auto& context = engine.GetOrAddSubsystem<monetization::MonetizationContext>();
    // The order the package registers and reports them in.
    context.tunables() = {
        Tunable("ShowAppOpen", GlobalConstant::ShowAppOpen),
        Tunable("ShowAppOpenFirstSession", GlobalConstant::ShowAppOpenFirstSession),
        Tunable("ShowBanner", GlobalConstant::ShowBanner),
        Tunable("ShowRectBanner", GlobalConstant::ShowRectBanner),
        Tunable("IntAdStartLvl", GlobalConstant::IntAdStartLvl),
        Tunable("RateUsPanelLevel", GlobalConstant::RateUsPanelLevel),
        Tunable("DoubleRewardStartFrom", GlobalConstant::DoubleRewardStartFrom),
        Tunable("intertimerstatus", GlobalConstant::intertimerstatus),
        Tunable("intertimerFirst", GlobalConstant::intertimerFirst),
        Tunable("intertimersecond", GlobalConstant::intertimersecond),
        Tunable("useIdleSway", GlobalConstant::useIdleSway),
        Tunable("idleSwayStartFrom", GlobalConstant::idleSwayStartFrom),
    };
    context.globalLevel = [] { return game::DataSaver::GlobalLevels(); };
    monetization::MonetizationInitializeOnLoad::Activate();
}

void StartMonetization() { monetization::MonetizationInitializeOnLoad::OnGameInitialized(); }

}  // namespace host
