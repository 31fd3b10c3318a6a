/*
 * Chooses which network's ad unit serves a request and keeps the pacing and one-at-a-time rules
 * around full-screen shows. Initialize schedules BuildNetworks, which fills the network list that
 * requests walk in order; while that list is empty they find no unit. A full-screen show passes
 * its checks, picks a ready unit, is recorded by BeginFullScreen and only then handed to the unit.
 * OnFullScreenDismissed ends that record, or Tick does when the show stays unanswered. Banner and
 * rectangle requests also record the wanted status, so hiding them for a full-screen ad can be
 * undone.
 */
#include "monetization/ads/AdsManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "monetization/ads/sim/SimAdScreen.h"
#include "monetization/ads/sim/SimMax.h"
#include "monetization/ads/sim/SimMobileAds.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/config/Configurations.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"
#include "monetization/internet/InternetPanelManager.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

// Defined with the networks.
std::unique_ptr<AdNetworkController> BuildApplovinController(AdsState& state, const AdNetworkInfo& info);
std::unique_ptr<AdNetworkController> BuildAdmobController(AdsState& state, const AdNetworkInfo& info);

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string TwoDecimals(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// App-open pacing counts on this game clock, while interstitial pacing and the unanswered-show
// limit use realTime(); the two must not be mixed in one comparison.
double GameTime() {
    return engine::Engine::Current().clock().time;
}

// The game's remote-tunable switch of app-open ads (off unless the remote configuration turns it on).
bool ShowAppOpenSwitch() {
    for (const RemoteTunable& tunable : MonetizationContext::Current().tunables()) {
        if (tunable.key != "ShowAppOpen") continue;
        const RemoteTunable::Value value = tunable.get();
        // A tunable with the right key but a value that is not a bool is passed over, so the
        // answer stays false.
        if (const bool* on = std::get_if<bool>(&value)) return *on;
    }
    return false;
}

// An empty callback stays empty, so callers can still test the result before calling it. The owner
// is checked when the callback runs, not when it is bound, because it may vanish while the ad is
// up.
std::function<void()> Bound(std::function<void()> callback, engine::OwnerRef owner) {
    if (!callback) return {};
    return [callback = std::move(callback), owner] {
        if (owner.IsAlive()) callback();
    };
}

int GlobalLevel() {
    const auto& level = MonetizationContext::Current().globalLevel;
    return level ? level() : 0;
}

// At level 7 with the value "Inter_shop" this sends "GameData" with the parameter Level_7 =
// Inter_shop. With no level function set, the key is Level_0.
void SendLevelEvent(const std::string& value) {
    AnalyticsManager::SendEvent("GameData", EventParams{{"Level_" + std::to_string(GlobalLevel()), value}});
}

template <class Unit, class F>
void ForEachInitialized(F f) {
    for (auto& network : AdsManager::State().adNetworks) {
        if (!network->IsInitialized) continue;
        if (Unit* unit = network->GetAdType<Unit>()) f(*unit);
    }
}

// Returns the unit with its position in adNetworks, or {nullptr, -1}. The search stops at the
// first ready unit, so a `ready` test that may request a load does not reach the networks after
// it. The pointer is borrowed: the network's controller owns the unit.
template <class Unit, class Ready>
std::pair<Unit*, int> FirstReady(Ready ready) {
    auto& networks = AdsManager::State().adNetworks;
    for (std::size_t i = 0; i < networks.size(); ++i) {
        if (!networks[i]->IsInitialized) continue;
        Unit* unit = nullptr;
        if (networks[i]->TryGetAdType<Unit>(unit) && ready(*unit)) return {unit, static_cast<int>(i)};
    }
    return {nullptr, -1};
}

bool AdsRemoved() {
    return MonetizationPreferences::AdsRemoved.Get();
}

// A full-screen show starts: it counts as up until its unit reports it gone, or until it has stayed
// unanswered too long.
void BeginFullScreen(AdsState& state, AdUnit& unit) {
    // Must run before the unit's show call. A unit that fails at once may report the dismissal
    // from inside that call, and setting the flag afterwards would leave an ad counted as up that
    // has already gone.
    state.fullScreenShowing = true;
    state.fullScreenUnit = unit.weak_from_this();
    state.fullScreenQuietSince = MonetizationContext::Current().realTime();
}

}  // namespace

// ---- the state ---------------------------------------------------------------------------------------------

AdsState::AdsState(MonetizationContext& context)
    : _context(context),
      _screen(std::make_unique<SimAdScreen>()),
      _admob(std::make_unique<SimMobileAds>(context.platform(), *_screen)),
      _max(std::make_unique<SimMax>(context.platform(), *_screen)) {
    if (auto* device = context.engine().GetSubsystem<engine::DeviceServices>()) {
        // The handler uses _admob through `this`. The subscription is the last member declared, so
        // it is destroyed first and cannot fire into a deleted SDK.
        _devicePause = device->pauseChanged.SubscribeScoped([this](bool paused) { _admob->OnDevicePause(paused); });
    }
}

AdsState::~AdsState() {
    // Units go before the SDKs they are subscribed to.
    adNetworks.clear();
}

engine::ThreadDispatcher& AdsState::dispatcher() {
    return _context.dispatcher();
}

void AdsState::Tick() {
    // The screen advances before the unanswered check, so an ad that appears or closes in this
    // frame is judged by its new state. Its countdown takes unscaled time, which a changed game
    // time scale does not affect.
    _screen->Tick(_context.engine().clock().unscaledDeltaTime);
    DropUnansweredFullScreen();
    // The first touch of the run stops an app-open ad that has not loaded yet (kept across scenes).
    if (avoidAppOpenFlag && engine::Input::PointerHeld()) {
        // Cleared before the call, so later touches skip this branch and ShowAppOpenOnLoad(true)
        // is refused from now on.
        avoidAppOpenFlag = false;
        AdsManager::ShowAppOpenOnLoad(false);
    }
}

void AdsState::DropUnansweredFullScreen() {
    const double now = _context.realTime();
    // Nothing is wrong while no ad is counted as up, or while one is on screen (its viewer decides when it
    // ends); only the quiet time counts.
    if (!fullScreenShowing || _screen->fullScreenVisible()) {
        fullScreenQuietSince = now;
        return;
    }
    // With a show begun at 100.0 s and nothing on screen, 109.9 still waits and 110.0 drops it. If
    // the ad was visible until 130.0, the count restarts there and the drop comes at about 140.
    if (now - fullScreenQuietSince < AdsManager::kFullScreenAnswerSeconds) return;
    Message::LogWarning(Tag::SDK, "Full-screen ad did not answer within " +
                                      std::to_string(static_cast<int>(AdsManager::kFullScreenAnswerSeconds)) +
                                      " s; dropped");
    // The record is emptied before the unit and the banners are called, so whatever they trigger
    // already sees no full-screen ad up. The weak pointer may be dead if the networks were rebuilt
    // meanwhile.
    fullScreenShowing = false;
    if (auto unit = std::exchange(fullScreenUnit, {}).lock()) unit->AbandonShow();
    if (bannersHeld) AdsManager::ResumeAllBanners();
}

void AdsState::BuildNetworks() {
    const auto configuration = LoadConfiguration<AdUnitsConfiguration>(MonetizationConfigurationsPath::AdUnits);
    flag = false;
    TestAds = configuration.TestAds;
    adNetworks.clear();
    // The order of these two insertions is the priority FirstReady follows, and the index reported
    // for the first interstitial.
    adNetworks.push_back(BuildApplovinController(*this, configuration.Applovin));
    // Test mode swaps in a separate record for this network only; the other one keeps its record
    // from the main configuration.
    const AdNetworkInfo admob = configuration.TestAds
                                    ? LoadConfiguration<AdNetworkInfo>(MonetizationConfigurationsPath::AdmobTestAds)
                                    : configuration.Admob;
    adNetworks.push_back(BuildAdmobController(*this, admob));
    // Positions and the on-load flag are handed to the units before Initialize, so an ad that
    // loads during start-up already finds them set.
    AdsManager::SetBannersPosition(configuration.BannerSettings);
    AdsManager::ShowAppOpenOnLoad(configuration.ShowAppopenOnLoad);
    for (auto& network : adNetworks) network->Initialize();
    // The first interstitial therefore also waits a full NextInterstitialDelay, counted from this
    // set-up.
    AdsManager::ExtendInterstitialTime();
}

// ---- the facade --------------------------------------------------------------------------------------------

namespace AdsManager {

AdsState& State() {
    return MonetizationContext::Current().ads();
}
bool IsInitialized() {
    return State().IsInitialized;
}
bool TestAds() {
    return State().TestAds;
}
bool BannerStatus() {
    return State().BannerStatus;
}
bool MRecStatus() {
    return State().MRecStatus;
}

void Initialize() {
    AdsState& state = State();
    if (state.IsInitialized) {
        Message::LogWarning(Tag::SDK, "Ads already initialized.");
        return;
    }
    // Set before the configuration check and the delayed build, so a repeated call is refused in
    // both cases. It means that initialisation was requested, not that networks exist.
    state.IsInitialized = true;
    if (!ConfigurationExists(MonetizationConfigurationsPath::AdUnits)) {
        Message::LogError(Tag::SDK, "No ad units configuration; no ads in this run");
        return;
    }
    // The state is looked up again when the action runs, so no reference to it is held across the
    // delay.
    DelayedActionManager::Add([] { State().BuildNetworks(); }, 2.0f, "Initializing Ads");
}

void ShowBanner() {
    if (AdsRemoved()) {
        Message::LogWarning(Tag::SDK, "Cannot show banner ad because ads are removed!");
        return;
    }
    AdsState& state = State();
    // Recorded even when no banner is ready. HideAllBanners saves this wish, and ResumeAllBanners
    // then asks again, by which time one may have loaded.
    state.BannerStatus = true;
    Message::Log(Tag::SDK, "BannerStatus = True");
    auto [chosen, index] = FirstReady<BannerAdUnit>([](BannerAdUnit& unit) { return unit.HasBanner(); });
    if (!chosen) return;
    // The other networks' banners are hidden first, so two networks do not show one at the same
    // time.
    for (auto& network : state.adNetworks) {
        BannerAdUnit* unit = nullptr;
        if (network->TryGetAdType<BannerAdUnit>(unit) && unit != chosen) unit->HideBanner();
    }
    chosen->ShowBanner();
}

void HideBanner() {
    State().BannerStatus = false;
    Message::LogWarning(Tag::SDK, "HideBanner, Status = false");
    ForEachInitialized<BannerAdUnit>([](BannerAdUnit& unit) { unit.HideBanner(); });
}

void DestroyBanner() {
    State().BannerStatus = false;
    Message::LogWarning(Tag::SDK, "DestroyBanner, Status = false");
    ForEachInitialized<BannerAdUnit>([](BannerAdUnit& unit) { unit.DestroyBanner(); });
}

void RepositionBanner(BannerPosition position) {
    for (auto& network : State().adNetworks) {
        BannerAdUnit* unit = nullptr;
        if (network->TryGetAdType<BannerAdUnit>(unit)) unit->RepositionBanner(position);
    }
}

void ShowMRec() {
    if (AdsRemoved()) {
        Message::LogWarning(Tag::SDK, "Cannot show mrec ad because ads are removed!");
        return;
    }
    AdsState& state = State();
    state.MRecStatus = true;
    Message::Log(Tag::SDK, "MRecStatus = True");
    auto [chosen, index] = FirstReady<MRecAdUnit>([](MRecAdUnit& unit) { return unit.HasMRec(); });
    if (!chosen) return;
    for (auto& network : state.adNetworks) {
        MRecAdUnit* unit = nullptr;
        if (network->TryGetAdType<MRecAdUnit>(unit) && unit != chosen) unit->HideMRec();
    }
    chosen->ShowMRec();
}

void HideMRec() {
    State().MRecStatus = false;
    Message::LogWarning(Tag::SDK, "MRecStatus, Status = false");
    ForEachInitialized<MRecAdUnit>([](MRecAdUnit& unit) { unit.HideMRec(); });
}

void DestroyMRec() {
    State().MRecStatus = false;
    Message::LogWarning(Tag::SDK, "DestroyMRec, Status = false");
    ForEachInitialized<MRecAdUnit>([](MRecAdUnit& unit) { unit.DestroyMRec(); });
}

void RepositionMRec(MRecPosition position) {
    for (auto& network : State().adNetworks) {
        MRecAdUnit* unit = nullptr;
        if (network->TryGetAdType<MRecAdUnit>(unit)) unit->RepositionMRec(position);
    }
}

void SetBannersPosition(const BannerInfo& info) {
    for (auto& network : State().adNetworks) {
        if (BannerAdUnit* banner = network->GetAdType2<BannerAdUnit>()) banner->SetBannerPosition(info);
        if (MRecAdUnit* mrec = network->GetAdType2<MRecAdUnit>()) mrec->SetMRecPosition(info);
    }
}

void HideAllBanners() {
    AdsState& state = State();
    // Both statuses are saved before hiding, because HideBanner and HideMRec reset them to false.
    state.BannerWasActive = state.BannerStatus;
    state.MRecWasActive = state.MRecStatus;
    state.bannersHeld = true;
    if (state.BannerWasActive) HideBanner();
    if (state.MRecWasActive) HideMRec();
}

void ResumeAllBanners() {
    AdsState& state = State();
    state.bannersHeld = false;
    // Goes through the ordinary show calls, so banners stay hidden if ads were removed while the
    // full-screen ad was up.
    if (state.BannerWasActive) ShowBanner();
    if (state.MRecWasActive) ShowMRec();
}

bool ReadyForNextInterstitial() {
    const double now = MonetizationContext::Current().realTime();
    const double timer = State().InterstitialTimer;
    // The moment itself does not count: with the timer at 130, a call at 130.0 is refused and a
    // later one passes. At 100 the log gives 30.00 left; the clamp shapes only that text.
    const bool ready = now > timer;
    Message::Log(Tag::SDK, std::string("ReadyForNextInterstitial : ") + TrueFalse(ready) +
                               ", TimeLeft : " + TwoDecimals(std::clamp(timer - now, 0.0, 1000.0)));
    return ready;
}

void ExtendInterstitialTime() {
    State().InterstitialTimer =
        MonetizationContext::Current().realTime() + RemoteConfigManager::Configuration().NextInterstitialDelay;
}

void ResetInterstitialTime() {
    State().InterstitialTimer = 0.0;
}

bool HasInterstitial() {
    if (!ReadyForNextInterstitial()) return false;
    return FirstReady<IntersitialAdUnit>([](IntersitialAdUnit& unit) { return unit.HasInterstitial(false); }).first;
}

void ShowInterstitial(const std::string& placementName, std::function<void()> onAdClosed, bool reportEvent,
                      engine::OwnerRef owner) {
    if (AdsRemoved()) {
        Message::LogWarning(Tag::SDK, "Cannot show interstitial ad because ads are removed!");
        return;
    }
    AdsState& state = State();
    if (state.fullScreenShowing) {
        Message::LogWarning(Tag::SDK, "Cannot show interstitial ad while another full-screen ad is showing");
        return;
    }
    // The extension runs even without a callback or when its owner is gone. It comes after the
    // callback, so a ResetInterstitialTime made inside the callback is overwritten.
    std::function<void()> closed = [bound = Bound(std::move(onAdClosed), owner)] {
        if (bound) bound();
        ExtendInterstitialTime();
    };
    // Pacing is tested before the units are asked, so a refused call does not make them request a
    // load.
    if (!ReadyForNextInterstitial()) return;
    auto [unit, index] = FirstReady<IntersitialAdUnit>([](IntersitialAdUnit& u) { return u.HasInterstitial(true); });
    if (!unit) return;
    if (!state.flag) {
        state.flag = true;
        AnalyticsManager::SendEvent("Extras", EventParams{{"FirstInterstitialNetworkIndex", std::to_string(index)}});
    }
    if (reportEvent) SendLevelEvent("Inter_" + placementName);
    ExtendAppOpenTime();
    BeginFullScreen(state, *unit);
    unit->ShowInterstitial(placementName, std::move(closed));
}

bool HasRewardedAd() {
    return FirstReady<RewardedAdUnit>([](RewardedAdUnit& unit) { return unit.HasRewarded(false); }).first;
}

bool ShowRewarded(const std::string& placementName, std::function<void()> onReward, bool reportEvent,
                  engine::OwnerRef owner) {
    // There is no ads-removed test here, unlike the other formats: rewarded ads stay available to
    // players who removed ads.
    if (!InternetPanelManager::InternetAvailable()) {
        MobileToast::Show("Sorry, No Internet Connection!", true);
        return false;
    }
    AdsState& state = State();
    if (state.fullScreenShowing) {
        Message::LogWarning(Tag::SDK, "Cannot show rewarded ad while another full-screen ad is showing");
        return false;
    }
    auto [unit, index] = FirstReady<RewardedAdUnit>([](RewardedAdUnit& u) { return u.HasRewarded(true); });
    if (!unit) {
        MobileToast::Show("Video Ad not Available!", false);
        return false;
    }
    std::function<void()> reward = Bound(std::move(onReward), owner);
    if (RemoteConfigManager::Configuration().DelayInterstitialOnRewardedAd) {
        // Wrapped even when the reward is empty, so pacing still moves. The extension happens when
        // the unit pays the reward, not when the ad merely closes.
        reward = [reward = std::move(reward)] {
            if (reward) reward();
            ExtendInterstitialTime();
        };
    }
    if (reportEvent) SendLevelEvent("Rew_" + placementName);
    ExtendAppOpenTime();
    BeginFullScreen(state, *unit);
    unit->ShowRewarded(placementName, std::move(reward));
    return true;
}

void ExtendAppOpenTime() {
    AdsState& state = State();
    // At game second 50 with the delay of 10, ShowAppOpen is refused up to and including second
    // 60.
    state.AppOpenTimer = GameTime() + state.NextAppOpenDelay;
}

void ShowAppOpen() {
    if (AdsRemoved()) {
        Message::LogWarning(Tag::SDK, "Cannot show appopen ad because ads are removed!");
        return;
    }
    if (!MonetizationPreferences::HasUserConsent_UMP.Get()) {
        Message::LogWarning(Tag::SDK, "Cannot show appopen ad because user consent is not received!");
        return;
    }
    if (!ShowAppOpenSwitch()) {
        Message::LogWarning(Tag::SDK, "Cannot show appopen ad because it is turned Off From Remote Config");
        return;
    }
    AdsState& state = State();
    const double left = state.AppOpenTimer - GameTime();
    const bool ready = left < 0.0;
    Message::Log(Tag::SDK,
                 "AppOpen Left: " + TwoDecimals(std::clamp(left, 0.0, static_cast<double>(state.NextAppOpenDelay))) +
                     "s, isReady: " + TrueFalse(ready));
    // AppOpenTimer starts at 10, so a call at game second 4 logs 6.00 s left and shows nothing.
    if (!ready || state.fullScreenShowing) return;
    auto [unit, index] = FirstReady<AppOpenAdUnit>([](AppOpenAdUnit& u) { return u.HasAppOpen(true); });
    if (!unit) return;
    BeginFullScreen(state, *unit);
    unit->ShowAppOpen("on_app_pause");
    ExtendAppOpenTime();
}

void ShowAppOpenOnLoad(bool value) {
    if (DevicePlatformInfo::IsEditor()) return;
    AdsState& state = State();
    // Only switching on has conditions: consent, the remote switch, not the first session, no
    // touch yet and ads not removed. Switching off skips them, so a flag set earlier can still be
    // cleared.
    if (value) {
        if (!MonetizationPreferences::HasUserConsent_UMP.Get() || !ShowAppOpenSwitch() ||
            MonetizationPreferences::SessionCount.Get() == 1 || !state.avoidAppOpenFlag) {
            return;
        }
        if (AdsRemoved()) {
            Message::LogWarning(Tag::SDK, "Cannot show appopen ad because ads are removed!");
            return;
        }
    }
    Message::Log(Tag::SDK, std::string("ShowAppOpenOnLoad : ") + TrueFalse(value));
    for (auto& network : state.adNetworks) {
        if (AppOpenAdUnit* unit = network->GetAdType2<AppOpenAdUnit>()) unit->ShowAppopenOnLoad(value);
    }
}

void Dispose() {
    // Networks and units stay in place; only the guard is lowered, so the next Initialize
    // schedules a rebuild that replaces them.
    State().IsInitialized = false;
}

bool FullScreenAdShowing() {
    // Each step may give null, which counts as no ad showing, so this can be asked without a
    // current Engine, unlike State().
    engine::Engine* engine = engine::Engine::TryCurrent();
    const auto* context = engine ? engine->GetSubsystem<MonetizationContext>() : nullptr;
    const AdsState* ads = context ? context->adsIfCreated() : nullptr;
    return ads && ads->fullScreenShowing;
}

void OnFullScreenDismissed() {
    AdsState& state = State();
    // Harmless to repeat. Held banners are not restored here; that takes a separate
    // ResumeAllBanners call.
    state.fullScreenShowing = false;
    state.fullScreenUnit.reset();
}

bool BeginAppOpenOnLoad(AdUnit& unit) {
    AdsState& state = State();
    // Cleared before the checks, so a refused show also uses up the flag and another network's
    // later load does not try again.
    ShowAppOpenOnLoad(false);
    // Ads may have been removed since the flag was set.
    if (AdsRemoved() || state.fullScreenShowing) return false;
    ExtendAppOpenTime();
    // On true the unit is already counted as up, so the caller must show it; otherwise other
    // full-screen ads are refused until the time limit drops it.
    BeginFullScreen(state, unit);
    return true;
}

}  // namespace AdsManager

}  // namespace monetization
