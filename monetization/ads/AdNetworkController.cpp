/*
 * Starts one ad network and, when it reports back, hands the units their ids. The completion may
 * come on any thread, so it only queues OnNetworkInitialized on the dispatcher.
 */
#include "monetization/ads/AdNetworkController.h"

#include "engine/log/Log.h"

namespace monetization {

AdNetworkController::AdNetworkController(std::vector<std::shared_ptr<AdUnit>> units,
                                         std::unique_ptr<IAdNetworkService> network, AdNetworkInfo info,
                                         engine::ThreadDispatcher& dispatcher)
    : adUnits(std::move(units)), adUnitInfo(std::move(info)), adNetwork(std::move(network)), _dispatcher(dispatcher) {}

void AdNetworkController::WarnMissing(const char* className) {
    engine::Log::Warning(std::string("No ad found for type : ") + className);
}

void AdNetworkController::Initialize() {
    if (!adNetwork) return;
    std::weak_ptr<bool> alive = _alive;
    adNetwork->Initialize(adUnitInfo.AppKey, [this, alive, &dispatcher = _dispatcher] {
        // The dispatcher is captured apart from `this`, so a completion that comes after the
        // controller is gone can still queue its task, which then does nothing. The dispatcher
        // must outlive both.
        dispatcher.Enqueue([this, alive] {
            if (alive.lock()) OnNetworkInitialized();
        });
    });
}

void AdNetworkController::OnNetworkInitialized() {
    if (IsInitialized) return;  // a duplicated completion
    for (const auto& unit : adUnits) {
        AdUnitIdInfo info;
        // A unit with no entry or an empty id is skipped and never initialized; the others still
        // are.
        if (adUnitInfo.TryGetAdUnitInfo(unit->AdType(), info) && !info.AdUnitId.empty())
            unit->Initialize(info.AdUnitId);
    }
    IsInitialized = true;
}

}  // namespace monetization
