#pragma once
// Stand-in of the first ad network's SDK ("Applovin" in the sim configuration). It is driven by unit id
// through plain calls and raises one set of events per format for all units of that format, on its worker.
//
// Calls: "Initialize" (a failure reports an unsuccessful start-up), "LoadInterstitial", "LoadRewarded",
// "LoadAppOpen", "LoadBanner", "LoadMRec", "Show" (a failed show raises display-failed). Settings:
// "countryCode" (default "US"; "" for none), "networkName" (default "AppLovin"), "revenue" (per paid
// impression, default 0.002), "refreshSeconds" (banner auto-refresh, default 30), "viewer" (SimAdScreen),
// "duplicateEvents" (rewards and closes arrive twice). Banners are created hidden and show on ShowBanner; a banner's
// first load starts at creation.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/StandIn.h"
#include "monetization/ads/sim/SimAdScreen.h"
#include "monetization/analytics/AnalyticsTypes.h"
#include "monetization/core/SafeEvent.h"

namespace monetization {

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0.0;
    std::string Placement;
};
struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
};
struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};
// The SDK's positions of banners and rectangles.
enum class MaxPosition {
    TopLeft = 0,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The events of one format, raised on the worker for every unit of that format.
struct MaxFormatEvents {
    SafeEvent<const std::string&, const MaxAdInfo&> loaded{Tag::Applovin};
    SafeEvent<const std::string&, const MaxErrorInfo&> loadFailed{Tag::Applovin};
    SafeEvent<const std::string&, const MaxAdInfo&> displayed{Tag::Applovin};
    SafeEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> displayFailed{Tag::Applovin};
    SafeEvent<const std::string&, const MaxAdInfo&> hidden{Tag::Applovin};
    SafeEvent<const std::string&, const MaxAdInfo&> clicked{Tag::Applovin};
    SafeEvent<const std::string&, const MaxAdInfo&> revenuePaid{Tag::Applovin};
    SafeEvent<const std::string&, const MaxAdInfo&> receivedReward{Tag::Applovin};
};

class SimMax final : public engine::StandIn {
public:
    SimMax(engine::ServicePlatform& platform, SimAdScreen& screen);
    ~SimMax() override;

    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
    void SetInvokeEventsOnMainThread(bool onMain);
    void SetVerboseLogging(bool verbose);
    void SetDoNotSell(bool doNotSell);
    void SetHasUserConsent(bool consent);
    void InitializeSdk();
    SafeEvent<const MaxSdkConfiguration&> sdkInitialized{Tag::Applovin};

    // Interstitial, Rewarded, AppOpen.
    MaxFormatEvents& Events(AdFormat format);
    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId) const;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement);

    // Banner or MRec views.
    void Create(AdFormat format, const std::string& unitId, MaxPosition position);
    void SetBannerWidth(const std::string& unitId, float width);
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void SetAutoRefresh(AdFormat format, const std::string& unitId, bool enabled);
    void LoadView(AdFormat format, const std::string& unitId);
    void ShowView(AdFormat format, const std::string& unitId);
    void HideView(AdFormat format, const std::string& unitId);
    void UpdatePosition(AdFormat format, const std::string& unitId, MaxPosition position);
    // Tests: a press on the view.
    void Click(AdFormat format, const std::string& unitId);

    // Tests: the state of a banner or rectangle.
    struct View {
        AdFormat format = AdFormat::Banner;
        MaxPosition position = MaxPosition::BottomCenter;
        float width = 320.0f;
        bool loaded = false;
        bool shown = false;
        bool autoRefresh = false;
        std::uint64_t refreshGeneration = 0;
        std::map<std::string, std::string> extras;
    };
    std::optional<View> ViewOf(AdFormat format, const std::string& unitId) const;

private:
    MaxAdInfo InfoFor(const std::string& unitId, const std::string& placement = {}) const;
    void ScheduleRefresh(AdFormat format, const std::string& unitId, std::uint64_t generation);
    std::vector<SimBannerView> VisibleViews() const;
    static std::string Key(AdFormat format, const std::string& unitId);

    SimAdScreen& _screen;
    MaxFormatEvents _interstitial, _rewarded, _appOpen, _banner, _mrec;
    mutable std::mutex _mutex;
    std::map<std::string, bool> _ready;  // by Key
    std::map<std::string, View> _views;  // by Key
};

std::string_view MaxPositionName(MaxPosition position);

}  // namespace monetization
