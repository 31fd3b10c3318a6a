#pragma once
// One ad network as the ads manager sees it: the network's start-up service, its five units (in the order
// interstitial, rewarded, app-open, banner, rectangle) and its app key and unit ids.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/AdUnit.h"
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

class IAdNetworkService {
public:
    virtual ~IAdNetworkService() = default;
    // `onInitialized` may be called on any thread, or never.
    virtual void Initialize(const std::string& appId, std::function<void()> onInitialized) = 0;
};

class AdNetworkController {
public:
    AdNetworkController(std::vector<std::shared_ptr<AdUnit>> units, std::unique_ptr<IAdNetworkService> network,
                        AdNetworkInfo info, engine::ThreadDispatcher& dispatcher);

    bool IsInitialized = false;
    std::vector<std::shared_ptr<AdUnit>> adUnits;
    AdNetworkInfo adUnitInfo;
    std::unique_ptr<IAdNetworkService> adNetwork;

    // Starts the network; its completion gives each unit its id on the main thread.
    void Initialize();

    // The first unit of class T whose id is set (a warning when there is no unit of that class at all).
    template <class T>
    T* GetAdType() const {
        T* any = nullptr;
        for (const auto& unit : adUnits) {
            if (auto* typed = dynamic_cast<T*>(unit.get())) {
                if (!typed->IsAdUnitEmpty()) return typed;
                any = typed;
            }
        }
        if (!any) WarnMissing(T::kClass);
        return nullptr;
    }
    template <class T>
    bool TryGetAdType(T*& unit) const {
        unit = GetAdType<T>();
        return unit != nullptr;
    }
    // The first unit of class T, with or without its id.
    template <class T>
    T* GetAdType2() const {
        for (const auto& unit : adUnits) {
            if (auto* typed = dynamic_cast<T*>(unit.get())) return typed;
        }
        WarnMissing(T::kClass);
        return nullptr;
    }

private:
    static void WarnMissing(const char* className);
    void OnNetworkInitialized();

    engine::ThreadDispatcher& _dispatcher;
    // Dropped with the controller: a completion that comes later finds nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace monetization
