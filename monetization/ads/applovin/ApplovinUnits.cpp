/*
 * Connects each ad format to the SDK's events and keeps an ad loaded for it, with the SDK itself
 * holding the ads and views under their unit ids. Initialize subscribes the handlers and then
 * starts the first load, so the order of its steps matters. Full-screen units load again after a
 * close or a failed show, while banners and rectangles are created once and then reloaded, shown
 * or hidden. AdsManager is told when a full-screen ad ends, and its status decides whether a
 * loaded view appears. Retries go through DelayedActionManager.
 */
#include "monetization/ads/applovin/ApplovinUnits.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/EnumNames.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/Message.h"

namespace monetization {

namespace {

// Network name, unit id and amount come from the SDK's ad info for the impression, and the amount
// is passed on without scaling. Only the placement is supplied by the caller.
void ReportRevenue(AdFormat format, const MaxAdInfo& info, const std::string& placement) {
    AnalyticsManager::ReportAdRevenue(AdRevenueInfo{AdPlatforms::APPLOVIN, info.NetworkName, info.AdUnitIdentifier,
                                                    format, info.Revenue, "USD", placement});
}

const char* RefreshName(AutoRefresh value) {
    switch (value) {
        case AutoRefresh::Enabled:
            return "Enabled";
        case AutoRefresh::Disabled:
            return "Disabled";
        default:
            return "NotSet";
    }
}

}  // namespace

// Bottom has no case of its own and is covered by the default, as is any value not listed.
MaxPosition ToMaxBannerPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return MaxPosition::TopCenter;
        case BannerPosition::TopLeft:
            return MaxPosition::TopLeft;
        case BannerPosition::TopRight:
            return MaxPosition::TopRight;
        case BannerPosition::BottomLeft:
            return MaxPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return MaxPosition::BottomRight;
        case BannerPosition::Center:
            return MaxPosition::Centered;
        default:
            return MaxPosition::BottomCenter;
    }
}

// Separate from the banner version because rectangles can also sit at the left or right centre.
// Bottom and unlisted values again share the default.
MaxPosition ToMaxMRecPosition(MRecPosition position) {
    switch (position) {
        case MRecPosition::Top:
            return MaxPosition::TopCenter;
        case MRecPosition::TopLeft:
            return MaxPosition::TopLeft;
        case MRecPosition::TopRight:
            return MaxPosition::TopRight;
        case MRecPosition::BottomLeft:
            return MaxPosition::BottomLeft;
        case MRecPosition::BottomRight:
            return MaxPosition::BottomRight;
        case MRecPosition::Center:
            return MaxPosition::Centered;
        case MRecPosition::CenterLeft:
            return MaxPosition::CenterLeft;
        case MRecPosition::CenterRight:
            return MaxPosition::CenterRight;
        default:
            return MaxPosition::BottomCenter;
    }
}

// ---- interstitial ------------------------------------------------------------------------------------------

void ApplovinInterstitial::Initialize(const std::string& id) {
    adUnitId = id;
    // With an empty id nothing is subscribed or loaded, and HasInterstitial answers false.
    if (adUnitId.empty()) return;
    MaxFormatEvents& events = _sdk.Events(AdFormat::Interstitial);
    // A successful load ends the series of failures, so the next failure starts again from the
    // shortest delay.
    _events.Add(events.loaded, Marshal<ApplovinInterstitial>(
                                   [](ApplovinInterstitial& unit, std::string, MaxAdInfo) { unit.retryAttempt = 0; }));
    _events.Add(events.loadFailed,
                Marshal<ApplovinInterstitial>([](ApplovinInterstitial& unit, std::string, MaxErrorInfo) {
                    unit.retryAttempt += 1;
                    // The wait doubles with each failure in a row: 2 after the first, 4 after the
                    // second, 8 after the third. The exponent stops at 6, so the sixth failure and
                    // all later ones wait 64.
                    const float delay = std::pow(2.0f, static_cast<float>(std::min(6, unit.retryAttempt)));
                    // The delayed action can run after the unit is gone. A weak reference lets it
                    // do nothing then, instead of keeping the unit alive or touching freed memory.
                    std::weak_ptr<ApplovinInterstitial> weak = unit.WeakSelf<ApplovinInterstitial>();
                    DelayedActionManager::Add(
                        [weak] {
                            if (auto self = weak.lock()) self->LoadInterstitial();
                        },
                        delay);
                }));
    _events.Add(events.hidden, Marshal<ApplovinInterstitial>([](ApplovinInterstitial& unit, std::string, MaxAdInfo) {
                    AdsManager::OnFullScreenDismissed();
                    unit.LoadInterstitial();
                    // Taken out of the unit before it runs, so a callback that shows another ad
                    // can store its own successor. The manager has been told of the close and the
                    // next load requested by this point.
                    if (auto closed = std::exchange(unit.onAdClosed, nullptr)) closed();
                }));
    _events.Add(events.displayFailed,
                Marshal<ApplovinInterstitial>([](ApplovinInterstitial& unit, std::string, MaxErrorInfo, MaxAdInfo) {
                    AdsManager::OnFullScreenDismissed();
                    // A failed show drops the callback without running it, so it cannot fire at
                    // the close of a later ad.
                    unit.onAdClosed = nullptr;
                    unit.LoadInterstitial();
                }));
    _events.Add(events.revenuePaid,
                Marshal<ApplovinInterstitial>([](ApplovinInterstitial& unit, std::string, MaxAdInfo info) {
                    ReportRevenue(AdFormat::Interstitial, info, unit.placementName);
                }));
    // Comes after the subscriptions so that the result of this first load, good or bad, reaches
    // the handlers.
    LoadInterstitial();
}

// Returns the state found before any load is started: when it requests an ad it still answers
// false, and a later call sees the result.
bool ApplovinInterstitial::HasInterstitial(bool doRequest) {
    if (adUnitId.empty()) return false;
    const bool ready = _sdk.IsReady(AdFormat::Interstitial, adUnitId);
    if (!ready && doRequest) LoadInterstitial();
    return ready;
}

void ApplovinInterstitial::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    // Placement and callback are stored before Show, because the revenue and hidden handlers read
    // them from the unit.
    placementName = placement;
    onAdClosed = std::move(onClosed);
    _sdk.Show(AdFormat::Interstitial, adUnitId, placement);
}

void ApplovinInterstitial::LoadInterstitial() {
    if (!adUnitId.empty()) _sdk.Load(AdFormat::Interstitial, adUnitId);
}

// ---- rewarded ----------------------------------------------------------------------------------------------

void ApplovinRewarded::Initialize(const std::string& id) {
    adUnitId = id;
    if (adUnitId.empty()) return;
    MaxFormatEvents& events = _sdk.Events(AdFormat::Rewarded);
    _events.Add(events.hidden, Marshal<ApplovinRewarded>([](ApplovinRewarded& unit, std::string, MaxAdInfo) {
                    AdsManager::OnFullScreenDismissed();
                    // An unpaid callback is discarded on close, so an ad closed early gives
                    // nothing. The reward event has to be handled before this one.
                    unit.onRewardComplete = nullptr;
                    unit.LoadRewarded();
                }));
    _events.Add(events.displayFailed,
                Marshal<ApplovinRewarded>([](ApplovinRewarded& unit, std::string, MaxErrorInfo, MaxAdInfo) {
                    AdsManager::OnFullScreenDismissed();
                    unit.onRewardComplete = nullptr;
                    unit.LoadRewarded();
                }));
    _events.Add(events.loadFailed, Marshal<ApplovinRewarded>([](ApplovinRewarded& unit, std::string, MaxErrorInfo) {
                    // Allows one retry for each time the flag is set. HasRewarded sets it on
                    // finding a ready ad; if the following load fails, the flag is cleared and a
                    // new load is made after a delay of 2. If that fails too, this returns and the
                    // retries stop until HasRewarded sets the flag again.
                    if (!unit.requestAdOnFail) return;
                    unit.requestAdOnFail = false;
                    // Weak for the same reason as in the interstitial's retry: the unit may be
                    // gone when the delay ends.
                    std::weak_ptr<ApplovinRewarded> weak = unit.WeakSelf<ApplovinRewarded>();
                    DelayedActionManager::Add(
                        [weak] {
                            if (auto self = weak.lock()) self->LoadRewarded();
                        },
                        2.0f);
                }));
    _events.Add(events.revenuePaid, Marshal<ApplovinRewarded>([](ApplovinRewarded& unit, std::string, MaxAdInfo info) {
                    ReportRevenue(AdFormat::Rewarded, info, unit.placementName);
                }));
    // Paid once: the callback is taken when it runs, so a repeated reward event finds nothing.
    _events.Add(events.receivedReward, Marshal<ApplovinRewarded>([](ApplovinRewarded& unit, std::string, MaxAdInfo) {
                    if (auto reward = std::exchange(unit.onRewardComplete, nullptr)) reward();
                }));
    LoadRewarded();
}

// Besides answering, a true result renews the right to one automatic retry after a failed load. A
// call that finds no ad leaves that right as it is.
bool ApplovinRewarded::HasRewarded(bool doRequest) {
    if (adUnitId.empty()) return false;
    if (_sdk.IsReady(AdFormat::Rewarded, adUnitId)) {
        requestAdOnFail = true;
        return true;
    }
    if (doRequest) LoadRewarded();
    return false;
}

void ApplovinRewarded::LoadRewarded() {
    if (!adUnitId.empty()) _sdk.Load(AdFormat::Rewarded, adUnitId);
}

void ApplovinRewarded::ShowRewarded(const std::string& placement, std::function<void()> onRewarded) {
    placementName = placement;
    onRewardComplete = std::move(onRewarded);
    _sdk.Show(AdFormat::Rewarded, adUnitId, placement);
}

// ---- app-open ----------------------------------------------------------------------------------------------

void ApplovinAppopen::Initialize(const std::string& id) {
    adUnitId = id;
    if (adUnitId.empty()) return;
    MaxFormatEvents& events = _sdk.Events(AdFormat::AppOpen);
    _events.Add(events.loaded, Marshal<ApplovinAppopen>([](ApplovinAppopen& unit, std::string, MaxAdInfo) {
                    // The unit's flag is checked first, so the manager is asked only when showing
                    // on load is wanted. This handler runs for each later load too, and the same
                    // two conditions decide then.
                    if (unit.showAppOpenOnLoad && AdsManager::BeginAppOpenOnLoad(unit))
                        unit.ShowAppOpen("on_first_load");
                }));
    std::weak_ptr<ApplovinAppopen> weak = WeakSelf<ApplovinAppopen>();
    // Subscribed without Marshal, so the flag is set at once within the SDK's event and not after
    // a pass through the dispatcher. HasAppOpen and LoadAppOpen both depend on it. The weak
    // reference covers a unit that is already gone.
    _events.Add(events.displayed, [weak](const std::string&, const MaxAdInfo&) {
        if (auto unit = weak.lock()) unit->isAppOpenVisible = true;
    });
    _events.Add(events.hidden, Marshal<ApplovinAppopen>([](ApplovinAppopen& unit, std::string, MaxAdInfo) {
                    Message::Log(Tag::Applovin, "Appopen Closed");
                    AdsManager::OnFullScreenDismissed();
                    AdsManager::ResumeAllBanners();
                    // Must be lowered before LoadAppOpen, which does nothing while the ad counts
                    // as visible.
                    unit.isAppOpenVisible = false;
                    unit.LoadAppOpen();
                }));
    // Without this the banners hidden for the ad would stay hidden after a failed show.
    _events.Add(events.displayFailed,
                Marshal<ApplovinAppopen>([](ApplovinAppopen& unit, std::string, MaxErrorInfo, MaxAdInfo) {
                    AdsManager::OnFullScreenDismissed();
                    AdsManager::ResumeAllBanners();
                    unit.isAppOpenVisible = false;
                    unit.LoadAppOpen();
                }));
    _events.Add(events.revenuePaid, Marshal<ApplovinAppopen>([](ApplovinAppopen& unit, std::string, MaxAdInfo info) {
                    ReportRevenue(AdFormat::AppOpen, info, unit.placementName);
                }));
    LoadAppOpen();
}

// While an ad is on screen this returns false and requests nothing, even with doRequest set.
bool ApplovinAppopen::HasAppOpen(bool doRequest) {
    if (adUnitId.empty() || isAppOpenVisible) return false;
    const bool ready = _sdk.IsReady(AdFormat::AppOpen, adUnitId);
    if (!ready && doRequest) LoadAppOpen();
    return ready;
}

void ApplovinAppopen::ShowAppOpen(const std::string& placement) {
    placementName = placement;
    // Hidden before the ad appears; the hidden and displayFailed handlers resume the banners.
    AdsManager::HideAllBanners();
    _sdk.Show(AdFormat::AppOpen, adUnitId, placement);
    Message::Log(Tag::Applovin, "Appopen Showed: " + placement);
}

void ApplovinAppopen::LoadAppOpen() {
    if (!adUnitId.empty() && !isAppOpenVisible) _sdk.Load(AdFormat::AppOpen, adUnitId);
}

// ---- banner ------------------------------------------------------------------------------------------------

void ApplovinBanner::Initialize(const std::string& id) {
    adUnitId = id;
    MaxFormatEvents& events = _sdk.Events(AdFormat::Banner);
    _events.Add(events.loaded, Marshal<ApplovinBanner>([](ApplovinBanner& unit, std::string, MaxAdInfo) {
                    unit.isLoading = false;
                    unit.hasBanner = true;
                    Message::Log(Tag::Applovin, "BANNER IS LOADED");
                    // A failed load turns automatic refresh off, so a successful one has to turn
                    // it on again. If it is already on, SetRefresh returns without calling the
                    // SDK.
                    unit.SetRefresh(AutoRefresh::Enabled);
                    // The wish for a banner may have changed while it was loading, so the
                    // manager's status is read now.
                    if (AdsManager::BannerStatus())
                        AdsManager::ShowBanner();
                    else
                        unit.HideBanner();
                }));
    _events.Add(events.loadFailed, Marshal<ApplovinBanner>([](ApplovinBanner& unit, std::string, MaxErrorInfo error) {
                    unit.isLoading = false;
                    unit.hasBanner = false;
                    unit._isBannerActive = false;
                    // Refresh is stopped and the view hidden, leaving the next attempt to the
                    // delayed action below.
                    unit.SetRefresh(AutoRefresh::Disabled);
                    unit.HideBanner();
                    Message::LogError(Tag::Applovin, "BANNER FAILED TO LOAD : " + error.Message);
                    // After a delay of 3 the manager is asked to show the banner, provided one is
                    // still wanted by then. The action uses static calls and captures nothing, so
                    // it needs no weak reference. Since hasBanner is false, a HasBanner check made
                    // after that starts a new load.
                    DelayedActionManager::Add(
                        [] {
                            if (AdsManager::BannerStatus()) AdsManager::ShowBanner();
                        },
                        3.0f, "Retry MAX banner");
                }));
    _events.Add(events.revenuePaid, Marshal<ApplovinBanner>([](ApplovinBanner&, std::string, MaxAdInfo info) {
                    // The placement is a fixed label here, since ShowBanner takes no placement
                    // that could be reported.
                    ReportRevenue(AdFormat::Banner, info, "adaptive");
                }));
    _events.Add(events.clicked, Marshal<ApplovinBanner>(
                                    [](ApplovinBanner&, std::string, MaxAdInfo) { AdsManager::ExtendAppOpenTime(); }));
    // The view is created after the handlers are in place, so its first loaded or failed event is
    // not missed.
    _sdk.Create(AdFormat::Banner, adUnitId, ToMaxBannerPosition(bannerInfo.BannerPosition));
    // The fixed size is set as a width of 320; other sizes ask the SDK for an adaptive banner.
    if (bannerInfo.bannerSize == BannerSize::Simple_320x50)
        _sdk.SetBannerWidth(adUnitId, 320.0f);
    else
        _sdk.SetBannerExtraParameter(adUnitId, "adaptive_banner", "true");
    SetRefresh(AutoRefresh::Enabled);
    Message::Log(Tag::Applovin,
                 "BANNER IS CREATED & LOADING, SIZE : " + std::string(engine::EnumName(bannerInfo.bannerSize)) +
                     ", Position : " + std::string(engine::EnumName(bannerInfo.BannerPosition)));
    // Creating the view counts as the first load, so LoadBanner refuses further requests until the
    // loaded or failed handler lowers the flag.
    isLoading = true;
}

// Passes on changes only. Starting from NotSet, Enabled goes to the SDK; a second Enabled after
// the load returns early; a failure sends Disabled, and the next successful load sends Enabled
// again. While the status is NotSet the first test lets the call through.
void ApplovinBanner::SetRefresh(AutoRefresh value) {
    if (refreshStatus != AutoRefresh::NotSet && refreshStatus == value) return;
    refreshStatus = value;
    Message::LogWarning(Tag::Applovin, std::string("BANNER REFRESH : ") + RefreshName(value));
    _sdk.SetAutoRefresh(AdFormat::Banner, adUnitId, value == AutoRefresh::Enabled);
}

// Returns the state at entry. When nothing is loaded it requests a banner and answers false, and
// repeated calls during the load are stopped by isLoading.
bool ApplovinBanner::HasBanner() {
    const bool loaded = hasBanner;
    if (!hasBanner) LoadBanner();
    return loaded;
}

void ApplovinBanner::LoadBanner() {
    if (isLoading) {
        Message::LogWarning(Tag::Applovin, "BANNER IS ALREADY LOADING");
        return;
    }
    // Raised before the SDK call, so that a result handler, whenever it runs, has the last word on
    // the flag.
    isLoading = true;
    Message::LogWarning(Tag::Applovin, "BANNER IS LOADING");
    // Reloads the view that Initialize created; no new view is made here.
    _sdk.LoadView(AdFormat::Banner, adUnitId);
}

void ApplovinBanner::ShowBanner() {
    Message::Log(Tag::Applovin, "BANNER IS SHOWING");
    _isBannerActive = true;
    _sdk.ShowView(AdFormat::Banner, adUnitId);
}

void ApplovinBanner::HideBanner() {
    Message::Log(Tag::Applovin, "BANNER IS HIDDEN");
    _isBannerActive = false;
    _sdk.HideView(AdFormat::Banner, adUnitId);
}

// Only hides the view. The SDK keeps it and hasBanner is unchanged, so ShowBanner can bring it
// back without another load.
void ApplovinBanner::DestroyBanner() {
    Message::Log(Tag::Applovin, "BANNER IS DESTROYED");
    HideBanner();
}

// Updates the stored position along with the SDK's view, so bannerInfo stays in step with the
// screen.
void ApplovinBanner::RepositionBanner(BannerPosition position) {
    bannerInfo.BannerPosition = position;
    _sdk.UpdatePosition(AdFormat::Banner, adUnitId, ToMaxBannerPosition(position));
}

// ---- rectangle ---------------------------------------------------------------------------------------------

void ApplovinMRec::Initialize(const std::string& id) {
    adUnitId = id;
    MaxFormatEvents& events = _sdk.Events(AdFormat::MRec);
    _events.Add(events.loaded, Marshal<ApplovinMRec>([](ApplovinMRec& unit, std::string, MaxAdInfo) {
                    unit.isLoading = false;
                    unit.hasMrec = true;
                    Message::Log(Tag::Applovin, "MRec IS LOADED");
                    unit.SetRefresh(AutoRefresh::Enabled);
                    // Same rule as for the banner: a rectangle that finished loading appears only
                    // if the manager still wants one.
                    if (AdsManager::MRecStatus())
                        AdsManager::ShowMRec();
                    else
                        unit.HideMRec();
                }));
    _events.Add(events.loadFailed, Marshal<ApplovinMRec>([](ApplovinMRec& unit, std::string, MaxErrorInfo error) {
                    unit.isLoading = false;
                    unit.hasMrec = false;
                    unit.SetRefresh(AutoRefresh::Disabled);
                    unit.HideMRec();
                    Message::LogError(Tag::Applovin, "MRec FAILED TO LOAD : " + error.Message);
                    // The retry mirrors the banner's: after a delay of 3 the manager is asked
                    // again, if a rectangle is still wanted. With hasMrec false, a HasMRec check
                    // from then on requests a new load.
                    DelayedActionManager::Add(
                        [] {
                            if (AdsManager::MRecStatus()) AdsManager::ShowMRec();
                        },
                        3.0f, "Retry MAX MRec");
                }));
    _events.Add(events.revenuePaid, Marshal<ApplovinMRec>([](ApplovinMRec&, std::string, MaxAdInfo info) {
                    ReportRevenue(AdFormat::MRec, info, "none");
                }));
    _events.Add(events.clicked,
                Marshal<ApplovinMRec>([](ApplovinMRec&, std::string, MaxAdInfo) { AdsManager::ExtendAppOpenTime(); }));
    // Follows the subscriptions, so the events of the first load find their handlers.
    _sdk.Create(AdFormat::MRec, adUnitId, ToMaxMRecPosition(bannerInfo.MrecPosition));
    SetRefresh(AutoRefresh::Enabled);
    Message::Log(Tag::Applovin,
                 "MRec IS CREATED & LOADING, SIZE : " + std::string(engine::EnumName(bannerInfo.bannerSize)) +
                     ", Position : " + std::string(engine::EnumName(bannerInfo.MrecPosition)));
    // Blocks LoadMRec while the load begun by creating the view is pending.
    isLoading = true;
}

// Drops repeated values as the banner's version does, so the SDK hears of a refresh setting when
// it changes or while none has been set.
void ApplovinMRec::SetRefresh(AutoRefresh value) {
    if (refreshStatus != AutoRefresh::NotSet && refreshStatus == value) return;
    refreshStatus = value;
    Message::LogWarning(Tag::Applovin, std::string("MRec REFRESH : ") + RefreshName(value));
    _sdk.SetAutoRefresh(AdFormat::MRec, adUnitId, value == AutoRefresh::Enabled);
}

// The answer describes the moment of the call; a load requested here shows up in a later one.
bool ApplovinMRec::HasMRec() {
    const bool loaded = hasMrec;
    if (!hasMrec) LoadMRec();
    return loaded;
}

void ApplovinMRec::LoadMRec() {
    if (isLoading) {
        Message::LogWarning(Tag::Applovin, "MRec IS ALREADY LOADING");
        return;
    }
    isLoading = true;
    Message::LogWarning(Tag::Applovin, "MRec IS LOADING");
    _sdk.LoadView(AdFormat::MRec, adUnitId);
}

void ApplovinMRec::ShowMRec() {
    Message::Log(Tag::Applovin, "MRec IS SHOWING");
    _sdk.ShowView(AdFormat::MRec, adUnitId);
}

// Unlike the banner's version this keeps no active flag, so the SDK alone knows whether the
// rectangle is visible.
void ApplovinMRec::HideMRec() {
    Message::Log(Tag::Applovin, "MRec IS HIDDEN");
    _sdk.HideView(AdFormat::MRec, adUnitId);
}

// The view stays with the SDK and hasMrec stays as it was, so a later ShowMRec needs no new load.
void ApplovinMRec::DestroyMRec() {
    Message::Log(Tag::Applovin, "MRec IS DESTROYED");
    HideMRec();
}

void ApplovinMRec::RepositionMRec(MRecPosition position) {
    bannerInfo.MrecPosition = position;
    _sdk.UpdatePosition(AdFormat::MRec, adUnitId, ToMaxMRecPosition(position));
}

}  // namespace monetization
