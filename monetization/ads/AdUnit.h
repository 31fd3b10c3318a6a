#pragma once
// The ad-unit abstraction: one unit per format and network. The ads manager talks to units only through
// these classes; each network's units wrap its SDK. Units are owned by their network's controller through
// shared pointers, and every SDK callback a unit subscribes holds only a weak pointer to it, so a callback
// that arrives after the unit has gone is dropped.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/services/ThreadDispatcher.h"
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    // The dispatcher of the package that owns the unit (SDK threads reach the main thread through it).
    explicit AdUnit(engine::ThreadDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;
    std::string adUnitId;
    virtual void Initialize(const std::string& id) = 0;
    virtual AdFormat AdType() const = 0;
    bool IsAdUnitEmpty() const { return adUnitId.empty(); }
    // The class name used in lookups' warnings.
    virtual const char* ClassName() const = 0;
    // Main thread: the ads manager gave up on this unit's full-screen show (it never answered). The callers'
    // callbacks are dropped, so a late answer pays or closes nothing, and a fresh ad is loaded.
    virtual void AbandonShow() {}

protected:
    // Any thread: runs `work(unit)` on the main thread if the unit still exists then.
    template <class T, class F>
    void OnMain(F work) {
        std::weak_ptr<T> self = std::static_pointer_cast<T>(shared_from_this());
        _dispatcher.Enqueue([self = std::move(self), work = std::move(work)]() mutable {
            if (auto unit = self.lock()) work(*unit);
        });
    }
    // Main thread: an SDK handler that any thread may raise; it runs `f(unit, args...)` on the main thread
    // if the unit still exists then.
    template <class T, class F>
    auto Marshal(F f) {
        std::weak_ptr<T> self = WeakSelf<T>();
        engine::ThreadDispatcher* dispatcher = &_dispatcher;
        return [self, dispatcher, f](auto&&... args) {
            dispatcher->Enqueue([self, f, captured = std::make_tuple(std::decay_t<decltype(args)>(args)...)]() mutable {
                if (auto unit = self.lock()) std::apply([&](auto&... a) { f(*unit, a...); }, captured);
            });
        };
    }
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    engine::ThreadDispatcher& dispatcher() const { return _dispatcher; }

private:
    engine::ThreadDispatcher& _dispatcher;
};

class AppOpenAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;
    std::string placementName;
    std::atomic<bool> isAppOpenVisible{false};
    bool showAppOpenOnLoad = false;

    AdFormat AdType() const override { return AdFormat::AppOpen; }
    static constexpr const char* kClass = "AppOpenAdUnit";
    virtual void LoadAppOpen() = 0;
    virtual void ShowAppOpen(const std::string& placement) = 0;
    virtual bool HasAppOpen(bool doRequest) = 0;
    void ShowAppopenOnLoad(bool value) { showAppOpenOnLoad = value; }
    void AbandonShow() override {
        isAppOpenVisible = false;
        LoadAppOpen();
    }
};

class BannerAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;
    bool isLoading = false;
    bool hasBanner = false;
    bool _isBannerActive = false;
    // The unit's own copy: a reposition never writes into the configuration record.
    BannerInfo bannerInfo;

    AdFormat AdType() const override { return AdFormat::Banner; }
    static constexpr const char* kClass = "BannerAdUnit";
    void SetBannerPosition(const BannerInfo& info) { bannerInfo = info; }
    virtual void LoadBanner() = 0;
    virtual bool HasBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerActive() const { return _isBannerActive; }
    virtual void RepositionBanner(BannerPosition position) = 0;
};

class IntersitialAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;
    std::string placementName;
    std::function<void()> onAdClosed;

    AdFormat AdType() const override { return AdFormat::Interstitial; }
    static constexpr const char* kClass = "IntersitialAdUnit";
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) = 0;
    virtual bool HasInterstitial(bool doRequest) = 0;
    void AbandonShow() override {
        onAdClosed = nullptr;
        LoadInterstitial();
    }
};

class MRecAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;
    bool isLoading = false;
    bool hasMrec = false;
    BannerInfo bannerInfo;

    AdFormat AdType() const override { return AdFormat::MRec; }
    static constexpr const char* kClass = "MRecAdUnit";
    void SetMRecPosition(const BannerInfo& info) { bannerInfo = info; }
    virtual bool HasMRec() = 0;
    virtual void ShowMRec() = 0;
    virtual void HideMRec() = 0;
    virtual void LoadMRec() = 0;
    virtual void DestroyMRec() = 0;
    virtual void RepositionMRec(MRecPosition position) = 0;
};

class RewardedAdUnit : public AdUnit {
public:
    using AdUnit::AdUnit;
    std::string placementName;
    std::function<void()> onRewardComplete;

    AdFormat AdType() const override { return AdFormat::Rewarded; }
    static constexpr const char* kClass = "RewardedAdUnit";
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded(const std::string& placement, std::function<void()> onRewarded) = 0;
    virtual bool HasRewarded(bool doRequest) = 0;
    void AbandonShow() override {
        onRewardComplete = nullptr;
        LoadRewarded();
    }
};

}  // namespace monetization
