#pragma once
// The start-up services of the two ad networks. Each may call its completion on any thread, or never:
// the first network stays down on devices with 2 GB of memory or less while the remote switch says so.

#include <functional>
#include <string>

#include "monetization/ads/AdNetworkController.h"

namespace monetization {

class SimMax;
class SimMobileAds;

class AdNetworkAppLovin final : public IAdNetworkService {
public:
    AdNetworkAppLovin(SimMax& sdk, engine::ThreadDispatcher& dispatcher) : _sdk(sdk), _dispatcher(dispatcher) {}
    ~AdNetworkAppLovin() override;
    void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
    std::function<void()> callback;
    bool CountryFound = false;

private:
    SimMax& _sdk;
    engine::ThreadDispatcher& _dispatcher;
    std::uint64_t _subscription = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class AdNetworkAdmob final : public IAdNetworkService {
public:
    explicit AdNetworkAdmob(SimMobileAds& sdk) : _sdk(sdk) {}
    void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
    std::function<void()> callback;

private:
    SimMobileAds& _sdk;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace monetization
