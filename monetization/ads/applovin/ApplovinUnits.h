#pragma once
// The first network's units. Its SDK is driven by unit id and raises one set of events per format for
// all units of that format: each unit class subscribes once when its unit gets an id and unsubscribes when
// it goes. Events are handled on the main thread except the app-open displayed event, which sets the
// visible flag at once. Revenue is the SDK's own figure in "USD".

#include <cstdint>
#include <string>
#include <vector>

#include "monetization/ads/AdUnit.h"
#include "monetization/ads/sim/SimMax.h"

namespace monetization {

enum class AutoRefresh { NotSet = 0, Enabled = 1, Disabled = 2 };

MaxPosition ToMaxBannerPosition(BannerPosition position);
MaxPosition ToMaxMRecPosition(MRecPosition position);

// The subscriptions of one unit, dropped with it.
class MaxSubscriptions {
public:
    ~MaxSubscriptions() { Clear(); }
    template <class Event>
    void Add(Event& event, typename Event::Handler handler) {
        const std::uint64_t id = event.Subscribe(std::move(handler));
        _drops.push_back([&event, id] { event.Unsubscribe(id); });
    }
    void Clear() {
        for (auto& drop : _drops) drop();
        _drops.clear();
    }

private:
    std::vector<std::function<void()>> _drops;
};

class ApplovinInterstitial final : public IntersitialAdUnit {
public:
    ApplovinInterstitial(engine::ThreadDispatcher& dispatcher, SimMax& sdk)
        : IntersitialAdUnit(dispatcher), _sdk(sdk) {}
    const char* ClassName() const override { return "ApplovinInterstitial"; }
    int retryAttempt = 0;

    void Initialize(const std::string& id) override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override;
    bool HasInterstitial(bool doRequest) override;

private:
    SimMax& _sdk;
    MaxSubscriptions _events;
};

class ApplovinRewarded final : public RewardedAdUnit {
public:
    ApplovinRewarded(engine::ThreadDispatcher& dispatcher, SimMax& sdk, bool retryOnFail)
        : RewardedAdUnit(dispatcher), requestAdOnFail(retryOnFail), _sdk(sdk) {}
    const char* ClassName() const override { return "ApplovinRewarded"; }
    bool requestAdOnFail = true;

    void Initialize(const std::string& id) override;
    void LoadRewarded() override;
    void ShowRewarded(const std::string& placement, std::function<void()> onRewarded) override;
    bool HasRewarded(bool doRequest) override;

private:
    SimMax& _sdk;
    MaxSubscriptions _events;
};

class ApplovinAppopen final : public AppOpenAdUnit {
public:
    ApplovinAppopen(engine::ThreadDispatcher& dispatcher, SimMax& sdk) : AppOpenAdUnit(dispatcher), _sdk(sdk) {}
    const char* ClassName() const override { return "ApplovinAppopen"; }

    void Initialize(const std::string& id) override;
    void LoadAppOpen() override;
    void ShowAppOpen(const std::string& placement) override;
    bool HasAppOpen(bool doRequest) override;

private:
    SimMax& _sdk;
    MaxSubscriptions _events;
};

class ApplovinBanner final : public BannerAdUnit {
public:
    ApplovinBanner(engine::ThreadDispatcher& dispatcher, SimMax& sdk) : BannerAdUnit(dispatcher), _sdk(sdk) {}
    const char* ClassName() const override { return "ApplovinBanner"; }
    AutoRefresh refreshStatus = AutoRefresh::NotSet;

    void Initialize(const std::string& id) override;
    void LoadBanner() override;
    bool HasBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RepositionBanner(BannerPosition position) override;
    void SetRefresh(AutoRefresh value);

private:
    SimMax& _sdk;
    MaxSubscriptions _events;
};

class ApplovinMRec final : public MRecAdUnit {
public:
    ApplovinMRec(engine::ThreadDispatcher& dispatcher, SimMax& sdk) : MRecAdUnit(dispatcher), _sdk(sdk) {}
    const char* ClassName() const override { return "ApplovinMRec"; }
    AutoRefresh refreshStatus = AutoRefresh::NotSet;

    void Initialize(const std::string& id) override;
    void LoadMRec() override;
    bool HasMRec() override;
    void ShowMRec() override;
    void HideMRec() override;
    void DestroyMRec() override;
    void RepositionMRec(MRecPosition position) override;
    void SetRefresh(AutoRefresh value);

private:
    SimMax& _sdk;
    MaxSubscriptions _events;
};

}  // namespace monetization
