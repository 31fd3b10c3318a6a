/*
 * Starts two ad SDKs, AppLovin MAX and Google Mobile Ads, and assembles a controller for each. A
 * builder takes the dispatcher and the SDK from AdsState and gives the same SDK object to the five
 * units and to the network service. The controller later calls the service's Initialize with a
 * callback; the SDK's completion runs it, and the callback moves itself to the main thread to give
 * the units their ids. Each completion first checks a weak token and does nothing once that has
 * expired.
 */
#include "monetization/ads/AdNetworks.h"

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/admob/AdmobUnits.h"
#include "monetization/ads/applovin/ApplovinUnits.h"
#include "monetization/ads/sim/SimMax.h"
#include "monetization/ads/sim/SimMobileAds.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/consent/ConsentServices.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/Message.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

AdNetworkAppLovin::~AdNetworkAppLovin() {
    // The test covers a service whose Initialize never got as far as subscribing.
    if (_subscription) _sdk.sdkInitialized.Unsubscribe(_subscription);
}

void AdNetworkAppLovin::Initialize(const std::string&, std::function<void()> onInitialized) {
    auto* device = engine::Engine::Current().GetSubsystem<engine::DeviceServices>();
    // Without device services 4096 MB is assumed, so a device of unknown size is not turned away
    // by the check below. One reporting exactly 2048 is, when the remote switch is on.
    const int memory = device ? device->systemMemoryMegabytes() : 4096;
    if (RemoteConfigManager::Configuration().DisableMaxOn2GBDevices && memory <= 2048) {
        Message::LogWarning(Tag::Applovin,
                            "Failed to initialize MAX because 2GB devices are disabled via remote config!");
        // The callback is not run on this path, so the controller's IsInitialized stays false and
        // its units get no ids.
        return;
    }
    callback = std::move(onInitialized);
    Message::Log(Tag::Applovin, "Initializing...");
    if (AdsManager::TestAds()) {
        // The device's advertising id; none when the device does not give one.
        const std::string id = _sdk.settings().value("advertisingId", std::string());
        if (!id.empty()) _sdk.SetTestDeviceAdvertisingIdentifiers({id});
    }
    std::weak_ptr<bool> alive = _alive;
    // Subscribed before InitializeSdk, so a completion raised during that call is not missed.
    _subscription = _sdk.sdkInitialized.Subscribe(
        [this, alive, &dispatcher = _dispatcher](const MaxSdkConfiguration& configuration) {
            if (!alive.lock()) return;
            if (callback) callback();  // it moves itself to the main thread
            // Analytics and this object's state are the main thread's.
            dispatcher.Enqueue([this, alive, configuration] {
                // Checked again, as the object may be gone by the time the queue gets here.
                // `configuration` is captured by copy because the event's reference need not last
                // that long.
                if (!alive.lock()) return;
                Message::Log(Tag::Applovin, "Successfully Initialized");
                CountryFound = !configuration.CountryCode.empty();
                AnalyticsManager::SendEvent("Monetization",
                                            EventParams{{"Applovin",
                                                         {{"Initialized", configuration.IsSuccessfullyInitialized},
                                                          {"CountryFound", CountryFound}}}});
            });
        });
    // Events may now arrive on other threads, which is why the handler above queues its work.
    _sdk.SetInvokeEventsOnMainThread(false);
    _sdk.SetVerboseLogging(MonetizationConstants::UseLogs());
    ConsentManager::AddAndUpdateConsentService(std::make_shared<ApplovinConsentSettings>(_sdk));
    _sdk.InitializeSdk();
}

void AdNetworkAdmob::Initialize(const std::string&, std::function<void()> onInitialized) {
    callback = std::move(onInitialized);
    _sdk.SetRequestConfiguration(GmaTag::False, GmaTag::False);
    _sdk.SetiOSAppPauseOnBackground(true);
    _sdk.SetRaiseAdEventsOnMainThread(false);
    std::weak_ptr<bool> alive = _alive;
    _sdk.Initialize([this, alive] {
        if (!alive.lock()) return;
        Message::Log(Tag::Admob, "Successfully initialized");
        // Needs no dispatcher: the controller's callback queues itself, and the rest of this
        // handler is the token check and a log line.
        if (callback) callback();
    });
    Message::Log(Tag::Admob, "Initializing...");
}

// `info` is copied into the controller, so later changes to the caller's object do not reach it.
// The dispatcher is held by reference and must outlive the controller.
std::unique_ptr<AdNetworkController> BuildApplovinController(AdsState& state, const AdNetworkInfo& info) {
    engine::ThreadDispatcher& d = state.dispatcher();
    SimMax& sdk = state.maxSdk();
    std::vector<std::shared_ptr<AdUnit>> units{
        std::make_shared<ApplovinInterstitial>(d, sdk), std::make_shared<ApplovinRewarded>(d, sdk, true),
        std::make_shared<ApplovinAppopen>(d, sdk), std::make_shared<ApplovinBanner>(d, sdk),
        std::make_shared<ApplovinMRec>(d, sdk)};
    return std::make_unique<AdNetworkController>(std::move(units), std::make_unique<AdNetworkAppLovin>(sdk, d), info,
                                                 d);
}

std::unique_ptr<AdNetworkController> BuildAdmobController(AdsState& state, const AdNetworkInfo& info) {
    engine::ThreadDispatcher& d = state.dispatcher();
    SimMobileAds& sdk = state.admobSdk();
    // The controller looks units up by class, not by position. With two units of one class,
    // GetAdType would return the second only while the first has no id.
    std::vector<std::shared_ptr<AdUnit>> units{
        std::make_shared<AdmobInterstitial>(d, sdk), std::make_shared<AdmobRewarded>(d, sdk),
        std::make_shared<AdmobAppOpen>(d, sdk), std::make_shared<AdmobBanner>(d, sdk),
        std::make_shared<AdmobMRec>(d, sdk)};
    return std::make_unique<AdNetworkController>(std::move(units), std::make_unique<AdNetworkAdmob>(sdk), info, d);
}

}  // namespace monetization
