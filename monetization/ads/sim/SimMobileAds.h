#pragma once
// Stand-in of the second ad network's SDK ("Admob" in the sim configuration): request configuration,
// start-up, full-screen ad objects (interstitial, rewarded, app-open) loaded per unit id, banner views, and
// the application-state notifier. Every answer and event comes on the stand-in's worker, as the SDK's do
// with its main-thread delivery switched off.
//
// Calls: "Initialize", "LoadInterstitial", "LoadRewarded", "LoadAppOpen", "LoadBanner", "LoadMRec", "Show"
// (a failed show raises the failed event instead of the opened one). Settings: "revenueMicros" (per paid
// impression, default 1500), "currency" (default "USD"), "viewer" (SimAdScreen), "duplicateEvents" (rewards and closes
// arrive twice). Unit ids are journaled redacted.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/StandIn.h"
#include "monetization/ads/sim/SimAdScreen.h"
#include "monetization/analytics/AnalyticsTypes.h"
#include "monetization/core/SafeEvent.h"

namespace monetization {

struct GmaRequest {
    std::map<std::string, std::string> extras;
};
struct GmaError {
    int code = 0;
    std::string message;
};
struct GmaAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};
enum class GmaTag { Unspecified, True, False };
// The SDK's banner positions.
enum class GmaPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
struct GmaSize {
    std::string name;  // "320x50", "300x250", "Adaptive(…)"
    int width = 320;
    int height = 50;
    static GmaSize Banner() { return {"320x50", 320, 50}; }
    static GmaSize MediumRectangle() { return {"300x250", 300, 250}; }
    static GmaSize AnchoredAdaptive(int widthDp) {
        return {"AnchoredAdaptive(" + std::to_string(widthDp) + ")", widthDp, widthDp < 728 ? 50 : 90};
    }
};
enum class AppState { Background, Foreground };

// One loaded full-screen ad. Handlers are set on the main thread and raised on the worker.
class GmaFullScreenAd : public std::enable_shared_from_this<GmaFullScreenAd> {
public:
    struct Handlers {
        std::function<void(GmaAdValue)> paid;
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(GmaError)> failed;
    };
    GmaFullScreenAd(class SimMobileAds& sdk, AdFormat format, std::string unitId)
        : _sdk(sdk), _format(format), _unitId(std::move(unitId)) {}

    void SetHandlers(Handlers handlers);
    bool CanShowAd() const { return _canShow.load(); }
    // Rewarded ads: `onUserEarnedReward` is raised on the worker when the viewer has watched to the end.
    void Show(std::function<void()> onUserEarnedReward = {});
    // No event is raised after this.
    void Destroy();

private:
    friend class SimMobileAds;
    Handlers Current() const;

    SimMobileAds& _sdk;
    AdFormat _format;
    std::string _unitId;
    mutable std::mutex _mutex;
    Handlers _handlers;
    std::atomic<bool> _canShow{true};
    std::atomic<bool> _destroyed{false};
};

class GmaBannerView : public std::enable_shared_from_this<GmaBannerView> {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(GmaError)> loadFailed;
        std::function<void()> clicked;
        std::function<void(GmaAdValue)> paid;
    };
    GmaBannerView(class SimMobileAds& sdk, AdFormat format, std::string unitId, GmaSize size, GmaPosition position)
        : _sdk(sdk), _format(format), _unitId(std::move(unitId)), _size(std::move(size)), _position(position) {}

    void SetHandlers(Handlers handlers);
    void LoadAd(const GmaRequest& request);
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(GmaPosition position);
    // Tests: a press on the view.
    void Click();

    bool visible() const;
    GmaPosition position() const;
    const GmaSize& size() const { return _size; }
    AdFormat format() const { return _format; }

private:
    friend class SimMobileAds;
    Handlers Current() const;

    SimMobileAds& _sdk;
    AdFormat _format;
    std::string _unitId;
    GmaSize _size;
    mutable std::mutex _mutex;
    Handlers _handlers;
    GmaPosition _position;
    bool _loaded = false;
    bool _hidden = false;
    bool _destroyed = false;
};

class SimMobileAds final : public engine::StandIn {
public:
    SimMobileAds(engine::ServicePlatform& platform, SimAdScreen& screen);
    ~SimMobileAds() override;

    void SetRequestConfiguration(GmaTag childDirected, GmaTag underAgeOfConsent);
    void SetiOSAppPauseOnBackground(bool pause);
    void SetRaiseAdEventsOnMainThread(bool onMain);
    void Initialize(std::function<void()> onInitialized);

    using LoadCallback = std::function<void(std::shared_ptr<GmaFullScreenAd>, std::optional<GmaError>)>;
    // Interstitial, Rewarded or AppOpen.
    void Load(AdFormat format, const std::string& unitId, const GmaRequest& request, LoadCallback callback);
    std::shared_ptr<GmaBannerView> CreateBannerView(AdFormat format, const std::string& unitId, GmaSize size,
                                                    GmaPosition position);

    // The application-state notifier: Background/Foreground as the app leaves and comes back (raised on the
    // worker). A simulated full-screen ad pauses the app without leaving it, so it raises nothing.
    SafeEvent<AppState> appStateChanged{Tag::Admob};
    // The device's pause changed (the program's host forwards it).
    void OnDevicePause(bool paused);

    // Tests.
    std::vector<std::shared_ptr<GmaBannerView>> Views() const;
    std::vector<GmaRequest> Requests() const;

private:
    friend class GmaFullScreenAd;
    friend class GmaBannerView;
    void ShowFullScreen(const std::shared_ptr<GmaFullScreenAd>& ad, std::function<void()> onReward);
    void LoadBanner(const std::shared_ptr<GmaBannerView>& view, const GmaRequest& request);
    GmaAdValue PaidValue() const;
    void NoteRequest(const GmaRequest& request);
    std::vector<SimBannerView> VisibleViews() const;

    SimAdScreen& _screen;
    mutable std::mutex _mutex;
    std::vector<std::weak_ptr<GmaBannerView>> _views;
    std::vector<GmaRequest> _requests;
};

}  // namespace monetization
