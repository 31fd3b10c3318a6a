#pragma once
// The second network's units, over its SDK's ad objects and banner views. Every SDK event is handled on
// the main thread (through the dispatcher), except the app-open opened event, which sets the visible flag
// at once. Paid impressions are reported as revenue in "USD" (micros / 1e6 in single precision), source
// "Admob_Native"; banners and rectangles with the placement "none".

#include <memory>
#include <string>

#include "monetization/ads/AdUnit.h"
#include "monetization/ads/sim/SimMobileAds.h"

namespace monetization {

// The request every load uses: "npa" = "0" with personalised ads allowed, "1" otherwise.
GmaRequest CreateAdRequest();
GmaPosition ToGmaPosition(int packagePosition);

class AdmobInterstitial final : public IntersitialAdUnit {
public:
    AdmobInterstitial(engine::ThreadDispatcher& dispatcher, SimMobileAds& sdk)
        : IntersitialAdUnit(dispatcher), _sdk(sdk) {}
    ~AdmobInterstitial() override;
    const char* ClassName() const override { return "AdmobInterstitial"; }
    std::shared_ptr<GmaFullScreenAd> interstitialAd;

    void Initialize(const std::string& id) override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed) override;
    bool HasInterstitial(bool doRequest) override;

private:
    void Drop();
    SimMobileAds& _sdk;
};

class AdmobRewarded final : public RewardedAdUnit {
public:
    AdmobRewarded(engine::ThreadDispatcher& dispatcher, SimMobileAds& sdk) : RewardedAdUnit(dispatcher), _sdk(sdk) {}
    ~AdmobRewarded() override;
    const char* ClassName() const override { return "AdmobRewarded"; }
    std::shared_ptr<GmaFullScreenAd> rewardedAd;

    void Initialize(const std::string& id) override;
    void LoadRewarded() override;
    void ShowRewarded(const std::string& placement, std::function<void()> onRewarded) override;
    bool HasRewarded(bool doRequest) override;

private:
    void Drop();
    SimMobileAds& _sdk;
};

class AdmobAppOpen final : public AppOpenAdUnit {
public:
    AdmobAppOpen(engine::ThreadDispatcher& dispatcher, SimMobileAds& sdk) : AppOpenAdUnit(dispatcher), _sdk(sdk) {}
    ~AdmobAppOpen() override;
    const char* ClassName() const override { return "AdmobAppOpen"; }
    bool isLoadingAd = false;
    std::shared_ptr<GmaFullScreenAd> appOpenAd;

    void Initialize(const std::string& id) override;
    void LoadAppOpen() override;
    void ShowAppOpen(const std::string& placement) override;
    bool HasAppOpen(bool doRequest) override;
    void Destroy();

private:
    void OnLoaded(std::shared_ptr<GmaFullScreenAd> ad, bool failed);
    void Drop();
    SimMobileAds& _sdk;
};

class AdmobBanner : public BannerAdUnit {
public:
    AdmobBanner(engine::ThreadDispatcher& dispatcher, SimMobileAds& sdk) : BannerAdUnit(dispatcher), _sdk(sdk) {}
    ~AdmobBanner() override;
    const char* ClassName() const override { return "AdmobBanner"; }
    std::shared_ptr<GmaBannerView> bannerView;

    void Initialize(const std::string& id) override { adUnitId = id; }
    void LoadBanner() override;
    bool HasBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RepositionBanner(BannerPosition position) override;

protected:
    // The request of each load (the collapsible banner adds its placement).
    virtual GmaRequest BannerRequest() const { return CreateAdRequest(); }

private:
    SimMobileAds& _sdk;
};

// The collapsible form of the adaptive banner: while the remote switch UseAdmobCollapsible is on, each load
// asks for a banner that opens expanded and collapses to its anchored size ("collapsible" = "top" for banners
// at the top, "bottom" otherwise); with the switch off it is the plain adaptive banner. The ads manager does
// not build it in this game; it exists for the network's set of units and reports revenue under its own format.
class AdmobCollapsibleBanner final : public AdmobBanner {
public:
    using AdmobBanner::AdmobBanner;
    const char* ClassName() const override { return "AdmobCollapsibleBanner"; }
    AdFormat AdType() const override { return AdFormat::CollapsibleBanner; }

protected:
    GmaRequest BannerRequest() const override;
};

class AdmobMRec final : public MRecAdUnit {
public:
    AdmobMRec(engine::ThreadDispatcher& dispatcher, SimMobileAds& sdk) : MRecAdUnit(dispatcher), _sdk(sdk) {}
    ~AdmobMRec() override;
    const char* ClassName() const override { return "AdmobMRec"; }
    std::shared_ptr<GmaBannerView> mrecView;

    void Initialize(const std::string& id) override { adUnitId = id; }
    void LoadMRec() override;
    bool HasMRec() override;
    void ShowMRec() override;
    void HideMRec() override;
    void DestroyMRec() override;
    void RepositionMRec(MRecPosition position) override;

private:
    SimMobileAds& _sdk;
};

}  // namespace monetization
