/*
 * Loads, shows and replaces ads through the SDK's ad objects and views, and passes their events on
 * to the ads manager and to revenue reporting. A full-screen unit holds one ad at a time: a load
 * delivers it, handlers are attached, Show presents it, and the close handler asks for the next
 * one. Banner and rectangle units hold a view instead, and when it has loaded AdsManager's status
 * decides whether it is shown or hidden. Initialize has to set the unit id before a load. The Show
 * methods of full-screen units store the placement first, because the handlers read it from the
 * unit later.
 */
#include "monetization/ads/admob/AdmobUnits.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/core/Message.h"
#include "monetization/core/Preferences.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

namespace {

// Turns micros into whole currency units: 12500 becomes 0.0125. A float holds about seven
// significant digits, so 16777217 micros is already rounded to 16777216 before the division, and
// widening to double afterwards does not bring the lost digit back.
void ReportRevenue(AdFormat format, const std::string& unitId, const GmaAdValue& value, const std::string& placement) {
    // The network's own currency is not used; the value goes through single precision as it always has.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    AnalyticsManager::ReportAdRevenue(AdRevenueInfo{AdPlatforms::ADMOB, "Admob_Native", unitId, format,
                                                    static_cast<double>(revenue), "USD", placement});
}

// The anchored adaptive width: the full screen width in density-independent points.
int ScreenWidthDp() {
    const int pixels = engine::Engine::Current().screenWidth();
    // Three pixels count as one point whatever the screen's real density, and the integer division
    // drops the remainder: 1080 pixels give 360 and 1000 give 333. A 720-pixel screen would give
    // 240, so the lower limit raises it to 320.
    return std::max(320, pixels / 3);
}

}  // namespace

// The preference is read on each call, so a changed choice applies from the next load and not to
// an ad already requested.
GmaRequest CreateAdRequest() {
    return GmaRequest{{{"npa", MonetizationPreferences::PersonalizedAds.Get() ? "0" : "1"}}};
}

// Banner and rectangle positions both arrive here cast to int, so the case numbers are tied to the
// numeric values of those two enums; renumbering either would move ads without a compile error. A
// number that is not listed, such as 3, ends at the bottom.
GmaPosition ToGmaPosition(int packagePosition) {
    switch (packagePosition) {
        case 0:
            return GmaPosition::Top;
        case 1:
            return GmaPosition::TopLeft;
        case 2:
            return GmaPosition::TopRight;
        case 4:
            return GmaPosition::BottomLeft;
        case 5:
            return GmaPosition::BottomRight;
        case 6:
            return GmaPosition::Center;
        default:
            return GmaPosition::Bottom;
    }
}

// ---- interstitial ------------------------------------------------------------------------------------------

AdmobInterstitial::~AdmobInterstitial() {
    Drop();
}

// Destroys the SDK object before letting go of the pointer, because other holders of the shared
// pointer could keep the object alive after the reset. With no ad held it does nothing, so it can
// be called repeatedly.
void AdmobInterstitial::Drop() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void AdmobInterstitial::Initialize(const std::string& id) {
    adUnitId = id;
    // An empty id leaves the unit idle: nothing is requested and HasInterstitial answers false.
    if (!adUnitId.empty()) LoadInterstitial();
}

void AdmobInterstitial::LoadInterstitial() {
    if (adUnitId.empty()) return;
    Drop();
    // The result callback receives the unit as an argument instead of capturing this, as do the
    // handlers attached below.
    _sdk.Load(AdFormat::Interstitial, adUnitId, CreateAdRequest(),
              Marshal<AdmobInterstitial>(
                  [](AdmobInterstitial& self, std::shared_ptr<GmaFullScreenAd> ad, std::optional<GmaError> error) {
                      if (error || !ad) return;  // no retry: the next close loads again
                      // LoadInterstitial has no guard against overlapping loads, so an earlier
                      // result may already be held here. It is destroyed before the newer ad takes
                      // its place.
                      self.Drop();
                      self.interstitialAd = ad;
                      ad->SetHandlers({
                          .paid = self.Marshal<AdmobInterstitial>([](AdmobInterstitial& unit, GmaAdValue value) {
                              // The placement is read when the payment arrives, so it is the one
                              // given to the latest ShowInterstitial.
                              ReportRevenue(AdFormat::Interstitial, unit.adUnitId, value, unit.placementName);
                          }),
                          .opened = {},
                          .closed = self.Marshal<AdmobInterstitial>([](AdmobInterstitial& unit) {
                              AdsManager::OnFullScreenDismissed();
                              unit.LoadInterstitial();
                              // The callback is moved out of the unit before it runs. If it calls
                              // ShowInterstitial again, the new callback it stores is not wiped
                              // when this one returns. It runs last, after the manager knows the
                              // ad is gone and the next load has been requested.
                              if (auto closed = std::exchange(unit.onAdClosed, nullptr)) closed();
                          }),
                          // A failed show would otherwise leave a dead ad that is never replaced.
                          .failed = self.Marshal<AdmobInterstitial>([](AdmobInterstitial& unit, GmaError) {
                              AdsManager::OnFullScreenDismissed();
                              // After a failed show the callback is discarded without being run;
                              // only a real close runs it.
                              unit.onAdClosed = nullptr;
                              unit.LoadInterstitial();
                          }),
                      });
                  }));
}

// The request flag is ignored, so asking does not start a load. Loads come from Initialize, from a
// close and from a failed show.
bool AdmobInterstitial::HasInterstitial(bool) {
    return !adUnitId.empty() && interstitialAd && interstitialAd->CanShowAd();
}

void AdmobInterstitial::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    placementName = placement;
    onAdClosed = std::move(onClosed);
    if (interstitialAd) interstitialAd->Show();
}

// ---- rewarded ----------------------------------------------------------------------------------------------

AdmobRewarded::~AdmobRewarded() {
    Drop();
}

void AdmobRewarded::Drop() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdmobRewarded::Initialize(const std::string& id) {
    adUnitId = id;
    if (!adUnitId.empty()) LoadRewarded();
}

void AdmobRewarded::LoadRewarded() {
    if (adUnitId.empty()) return;
    Drop();
    _sdk.Load(AdFormat::Rewarded, adUnitId, CreateAdRequest(),
              Marshal<AdmobRewarded>(
                  [](AdmobRewarded& self, std::shared_ptr<GmaFullScreenAd> ad, std::optional<GmaError> error) {
                      if (error || !ad) return;
                      // As with the interstitial, two loads can overlap, and the ad that arrives
                      // last is the one kept.
                      self.Drop();
                      self.rewardedAd = ad;
                      ad->SetHandlers({
                          .paid = self.Marshal<AdmobRewarded>([](AdmobRewarded& unit, GmaAdValue value) {
                              ReportRevenue(AdFormat::Rewarded, unit.adUnitId, value, unit.placementName);
                          }),
                          .opened = {},
                          .closed = self.Marshal<AdmobRewarded>([](AdmobRewarded& unit) {
                              AdsManager::OnFullScreenDismissed();
                              // Closing discards a callback that has not been paid, which is how
                              // an ad closed early gives no reward. The reward event therefore has
                              // to be handled before the close event.
                              unit.onRewardComplete = nullptr;
                              unit.LoadRewarded();
                          }),
                          .failed = self.Marshal<AdmobRewarded>([](AdmobRewarded& unit, GmaError) {
                              AdsManager::OnFullScreenDismissed();
                              unit.onRewardComplete = nullptr;
                              unit.LoadRewarded();
                          }),
                      });
                  }));
}

bool AdmobRewarded::HasRewarded(bool) {
    return !adUnitId.empty() && rewardedAd && rewardedAd->CanShowAd();
}

void AdmobRewarded::ShowRewarded(const std::string& placement, std::function<void()> onRewarded) {
    placementName = placement;
    // Stored before Show, since the reward handler takes the callback from the unit and not from
    // its own captures.
    onRewardComplete = std::move(onRewarded);
    if (!rewardedAd) return;
    // Paid once: the callback is taken when it runs, so a repeated reward event finds nothing.
    rewardedAd->Show(Marshal<AdmobRewarded>([](AdmobRewarded& unit) {
        if (auto reward = std::exchange(unit.onRewardComplete, nullptr)) reward();
    }));
}

// ---- app-open ----------------------------------------------------------------------------------------------

AdmobAppOpen::~AdmobAppOpen() {
    Drop();
}

void AdmobAppOpen::Drop() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AdmobAppOpen::Initialize(const std::string& id) {
    adUnitId = id;
    if (!adUnitId.empty()) LoadAppOpen();
}

void AdmobAppOpen::LoadAppOpen() {
    // Refuses to load while an ad is on screen, because the Drop below would destroy it, and while
    // another load is pending.
    if (adUnitId.empty() || isAppOpenVisible || isLoadingAd) return;
    // Raised before the request so that a second call is turned away. OnLoaded lowers it on
    // success and on failure alike; without that, every later load would be refused.
    isLoadingAd = true;
    Drop();
    _sdk.Load(
        AdFormat::AppOpen, adUnitId, CreateAdRequest(),
        Marshal<AdmobAppOpen>([](AdmobAppOpen& self, std::shared_ptr<GmaFullScreenAd> ad,
                                 std::optional<GmaError> error) { self.OnLoaded(std::move(ad), error.has_value()); }));
}

// Runs once for each load result. It stores the ad, attaches the handlers and only then considers
// showing it, so a show started from here has its events handled.
void AdmobAppOpen::OnLoaded(std::shared_ptr<GmaFullScreenAd> ad, bool failed) {
    isLoadingAd = false;
    if (failed || !ad) {
        isAppOpenVisible = false;
        Drop();
        return;
    }
    appOpenAd = ad;
    // The opened handler bypasses Marshal, so it needs its own weak reference: an event that comes
    // after the unit is gone finds nothing, and the handler does not keep the unit alive.
    std::weak_ptr<AdmobAppOpen> weak = WeakSelf<AdmobAppOpen>();
    ad->SetHandlers({
        .paid = Marshal<AdmobAppOpen>([](AdmobAppOpen& unit, GmaAdValue value) {
            ReportRevenue(AdFormat::AppOpen, unit.adUnitId, value, unit.placementName);
        }),
        // Set at once, on the SDK's thread: readiness checks must see it before the next frame.
        .opened =
            [weak] {
                if (auto unit = weak.lock()) unit->isAppOpenVisible = true;
            },
        .closed = Marshal<AdmobAppOpen>([](AdmobAppOpen& unit) {
            Message::Log(Tag::Admob, "Appopen Closed");
            AdsManager::OnFullScreenDismissed();
            AdsManager::ResumeAllBanners();
            // The flag has to be lowered before LoadAppOpen, which returns at once while the ad
            // counts as visible.
            unit.isAppOpenVisible = false;
            unit.Drop();
            unit.LoadAppOpen();
        }),
        .failed = Marshal<AdmobAppOpen>([](AdmobAppOpen& unit, GmaError) {
            AdsManager::OnFullScreenDismissed();
            AdsManager::ResumeAllBanners();
            unit.isAppOpenVisible = false;
            // Unlike a close, a failed show requests no new ad. The next HasAppOpen call with
            // doRequest set does that.
            unit.Drop();
        }),
    });
    // Both the unit's own flag and the manager must agree. BeginAppOpenOnLoad is not called at all
    // when the flag is off.
    if (showAppOpenOnLoad && AdsManager::BeginAppOpenOnLoad(*this)) ShowAppOpen("on_first_load");
}

// Answers for the present moment: a load started here still returns false, and its ad can be found
// by a later call. An ad that is held but can no longer be shown counts as not ready, and is
// replaced if doRequest is set.
bool AdmobAppOpen::HasAppOpen(bool doRequest) {
    if (adUnitId.empty() || isAppOpenVisible || isLoadingAd) return false;
    const bool ready = appOpenAd && appOpenAd->CanShowAd();
    if (!ready && doRequest) LoadAppOpen();
    return ready;
}

void AdmobAppOpen::ShowAppOpen(const std::string& placement) {
    Message::Log(Tag::Admob, "Appopen Showed: " + placement);
    placementName = placement;
    // Banners are hidden for the time of the ad; the closed and failed handlers bring them back.
    AdsManager::HideAllBanners();
    if (appOpenAd) appOpenAd->Show();
}

void AdmobAppOpen::Destroy() {
    isAppOpenVisible = false;
    Drop();
}

// ---- banner ------------------------------------------------------------------------------------------------

AdmobBanner::~AdmobBanner() {
    if (bannerView) bannerView->Destroy();
}

// The first call usually starts the load and returns false, and later calls return true once the
// loaded handler has set hasBanner. Calls made while the load is pending only log a warning in
// LoadBanner.
bool AdmobBanner::HasBanner() {
    if (hasBanner) return bannerView != nullptr;
    LoadBanner();
    return false;
}

void AdmobBanner::LoadBanner() {
    if (isLoading) {
        Message::LogWarning(Tag::Admob, "Banner is already loading");
        return;
    }
    const GmaSize size = bannerInfo.bannerSize == BannerSize::Simple_320x50
                             ? GmaSize::Banner()
                             : GmaSize::AnchoredAdaptive(ScreenWidthDp());
    // The old view is destroyed first, since replacing the pointer alone need not remove it from
    // the screen.
    if (bannerView) bannerView->Destroy();
    bannerView = _sdk.CreateBannerView(AdFormat::Banner, adUnitId, size,
                                       ToGmaPosition(static_cast<int>(bannerInfo.BannerPosition)));
    bannerView->SetHandlers({
        .loaded = Marshal<AdmobBanner>([](AdmobBanner& unit) {
            unit.isLoading = false;
            unit.hasBanner = true;
            unit._isBannerActive = true;
            Message::Log(Tag::Admob, "Banner ad loaded");
            // The wish to see a banner may have changed during the load, so the manager is asked
            // now. HideBanner also takes back the active flag set just above.
            if (AdsManager::BannerStatus())
                AdsManager::ShowBanner();
            else
                unit.HideBanner();
        }),
        .loadFailed = Marshal<AdmobBanner>([](AdmobBanner& unit, GmaError) {
            unit.isLoading = false;
            unit.hasBanner = false;
            unit._isBannerActive = false;
            Message::LogError(Tag::Admob, "Banner failed to load.");
        }),
        .clicked = Marshal<AdmobBanner>([](AdmobBanner&) { AdsManager::ExtendAppOpenTime(); }),
        .paid = Marshal<AdmobBanner>(
            [](AdmobBanner& unit, GmaAdValue value) { ReportRevenue(unit.AdType(), unit.adUnitId, value, "none"); }),
    });
    // BannerRequest is virtual: the collapsible banner shares this whole method and changes just
    // the request.
    bannerView->LoadAd(BannerRequest());
    Message::Log(Tag::Admob, "Banner is loading with size " + size.name);
    // Raised after LoadAd, which relies on the handlers running later through the dispatcher. A
    // handler that ran inside LoadAd would have its false overwritten here, and further loads
    // would be refused.
    isLoading = true;
}

GmaRequest AdmobCollapsibleBanner::BannerRequest() const {
    GmaRequest request = CreateAdRequest();
    // The switch is read at each load, so a new remote value takes effect with the next request.
    if (!RemoteConfigManager::Configuration().UseAdmobCollapsible) return request;
    const BannerPosition position = bannerInfo.BannerPosition;
    const bool top =
        position == BannerPosition::Top || position == BannerPosition::TopLeft || position == BannerPosition::TopRight;
    request.extras["collapsible"] = top ? "top" : "bottom";
    return request;
}

void AdmobBanner::ShowBanner() {
    if (bannerView) bannerView->Show();
    _isBannerActive = true;
    Message::Log(Tag::Admob, "Banner is showing");
}

void AdmobBanner::HideBanner() {
    _isBannerActive = false;
    if (bannerView) bannerView->Hide();
    Message::Log(Tag::Admob, "Banner is hidden");
}

void AdmobBanner::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    // Clearing this makes the next HasBanner start a fresh load.
    hasBanner = false;
    _isBannerActive = false;
    Message::Log(Tag::Admob, "Banner is destroyed");
}

void AdmobBanner::RepositionBanner(BannerPosition position) {
    // Kept for the next LoadBanner as well, which builds its view from bannerInfo; a view that
    // exists is moved at once.
    bannerInfo.BannerPosition = position;
    if (bannerView) bannerView->SetPosition(ToGmaPosition(static_cast<int>(position)));
}

// ---- rectangle ---------------------------------------------------------------------------------------------

AdmobMRec::~AdmobMRec() {
    if (mrecView) mrecView->Destroy();
}

// Works like HasBanner: without a loaded rectangle it requests one and returns false, so callers
// have to ask again later.
bool AdmobMRec::HasMRec() {
    if (hasMrec) return mrecView != nullptr;
    LoadMRec();
    return false;
}

void AdmobMRec::LoadMRec() {
    if (isLoading) {
        Message::LogWarning(Tag::Admob, "MRec is already loading");
        return;
    }
    if (mrecView) mrecView->Destroy();
    mrecView = _sdk.CreateBannerView(AdFormat::MRec, adUnitId, GmaSize::MediumRectangle(),
                                     ToGmaPosition(static_cast<int>(bannerInfo.MrecPosition)));
    mrecView->SetHandlers({
        .loaded = Marshal<AdmobMRec>([](AdmobMRec& unit) {
            unit.isLoading = false;
            unit.hasMrec = true;
            Message::Log(Tag::Admob, "MRec ad loaded");
            // The manager's current wish decides, not the one at the time of the request.
            if (AdsManager::MRecStatus())
                AdsManager::ShowMRec();
            else
                unit.HideMRec();
        }),
        .loadFailed = Marshal<AdmobMRec>([](AdmobMRec& unit, GmaError) {
            unit.isLoading = false;
            unit.hasMrec = false;
            Message::LogError(Tag::Admob, "MRec failed to load.");
        }),
        .clicked = Marshal<AdmobMRec>([](AdmobMRec&) { AdsManager::ExtendAppOpenTime(); }),
        .paid = Marshal<AdmobMRec>(
            [](AdmobMRec& unit, GmaAdValue value) { ReportRevenue(AdFormat::MRec, unit.adUnitId, value, "none"); }),
    });
    mrecView->LoadAd(CreateAdRequest());
    Message::Log(Tag::Admob, "MRec is loading with size (300x250)");
    // As in LoadBanner, this must come before the loaded or failed handler runs, because they
    // lower it.
    isLoading = true;
}

void AdmobMRec::ShowMRec() {
    if (mrecView) mrecView->Show();
    Message::Log(Tag::Admob, "MRec is showing");
}

void AdmobMRec::HideMRec() {
    if (mrecView) mrecView->Hide();
    Message::Log(Tag::Admob, "MRec is hidden");
}

void AdmobMRec::DestroyMRec() {
    if (mrecView) mrecView->Destroy();
    mrecView.reset();
    // With the flag cleared, the next HasMRec builds a new view.
    hasMrec = false;
    Message::Log(Tag::Admob, "MRec is destroyed");
}

void AdmobMRec::RepositionMRec(MRecPosition position) {
    bannerInfo.MrecPosition = position;
    if (mrecView) mrecView->SetPosition(ToGmaPosition(static_cast<int>(position)));
}

}  // namespace monetization
