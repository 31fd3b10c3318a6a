#pragma once
// AdsManager: the facade through which the game and the package show ads (banners, rectangles,
// interstitials, rewarded and app-open ads) over two networks, the first network first. Every request
// takes the first network that is initialised and has an ad of that format ready. The state is the
// current Engine's (AdsState, part of the MonetizationContext); the facade only reaches it. Main thread.
//
// Pacing: interstitials in real time (NextInterstitialDelay after set-up and after each close, and after a
// reward when DelayInterstitialOnRewardedAd); app-open ads in game time (10 s after any full-screen ad).
// One full-screen ad at a time: a show while one is up is refused. A show that never answers (nothing comes
// on screen, or the ad leaves the screen without a close) is dropped after kFullScreenAnswerSeconds of real
// time with a warning, so it can neither keep the banners hidden nor refuse every later full-screen ad.
//
// Callbacks handed in may be bound to an owner (a component's handle): they are skipped once it is gone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "monetization/ads/AdNetworkController.h"
#include "monetization/ads/AdUnit.h"
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

class MonetizationContext;
class SimAdScreen;
class SimMobileAds;
class SimMax;

class AdsState {
public:
    explicit AdsState(MonetizationContext& context);
    ~AdsState();
    AdsState(const AdsState&) = delete;
    AdsState& operator=(const AdsState&) = delete;

    bool IsInitialized = false;
    bool TestAds = false;
    bool BannerStatus = false;
    bool MRecStatus = false;
    bool BannerWasActive = false;
    bool MRecWasActive = false;
    std::vector<std::unique_ptr<AdNetworkController>> adNetworks;
    bool flag = false;               // the run's first interstitial has been reported
    double InterstitialTimer = 0.0;  // real seconds since start
    double AppOpenTimer = 10.0;      // game seconds since start
    int NextAppOpenDelay = 10;
    // AvoidAppOpen's flag: no touch seen yet in this run.
    bool avoidAppOpenFlag = true;
    // A full-screen ad shown through the manager is up, by that unit.
    bool fullScreenShowing = false;
    std::weak_ptr<AdUnit> fullScreenUnit;
    // Real time since which the ad counted as up has had nothing on screen (it has not opened, or it has
    // gone without a close). Past kFullScreenAnswerSeconds the ad is dropped.
    double fullScreenQuietSince = 0.0;
    // HideAllBanners hid the banners for a full-screen ad and ResumeAllBanners has not yet brought them back.
    bool bannersHeld = false;

    // The simulated networks and what they draw.
    SimAdScreen& screen() { return *_screen; }
    SimMobileAds& admobSdk() { return *_admob; }
    SimMax& maxSdk() { return *_max; }
    engine::ThreadDispatcher& dispatcher();
    // Main thread, every frame (the host): the simulated ads' countdowns and the first-touch watch.
    void Tick();

    // Builds the two networks from the configuration (step two of initialisation).
    void BuildNetworks();

private:
    // A full-screen ad counted as up that has had nothing on screen for too long is dropped: its unit
    // abandons it, the banners it hid come back, and further full-screen shows are allowed again.
    void DropUnansweredFullScreen();

    MonetizationContext& _context;
    std::unique_ptr<SimAdScreen> _screen;
    std::unique_ptr<SimMobileAds> _admob;
    std::unique_ptr<SimMax> _max;
    engine::ScopedSubscription _devicePause;
};

namespace AdsManager {
// How long (real seconds) a full-screen show may stay unanswered before it is dropped.
inline constexpr double kFullScreenAnswerSeconds = 10.0;

void Initialize();
bool IsInitialized();
bool TestAds();
bool BannerStatus();
bool MRecStatus();

void ShowBanner();
void HideBanner();
void DestroyBanner();
void RepositionBanner(BannerPosition position);
void ShowMRec();
void HideMRec();
void DestroyMRec();
void RepositionMRec(MRecPosition position);
void SetBannersPosition(const BannerInfo& info);
void HideAllBanners();
void ResumeAllBanners();

// Pacing allows one and a network has one ready (no load is started).
bool HasInterstitial();
// `onAdClosed` runs when the ad closes (not when nothing is shown).
void ShowInterstitial(const std::string& placementName, std::function<void()> onAdClosed, bool reportEvent,
                      engine::OwnerRef owner = {});
bool ReadyForNextInterstitial();
void ExtendInterstitialTime();
void ResetInterstitialTime();

// A network has a rewarded ad ready (no load is started).
bool HasRewardedAd();
inline bool HasRewarded() {
    return HasRewardedAd();
}
// `onReward` runs once, on the main thread, when the viewer has earned the reward; never when the ad is
// closed early, fails or is not shown. True when an ad was shown.
bool ShowRewarded(const std::string& placementName, std::function<void()> onReward, bool reportEvent,
                  engine::OwnerRef owner = {});

void ShowAppOpenOnLoad(bool value);
void ExtendAppOpenTime();
void ShowAppOpen();
void Dispose();

// A full-screen ad is counted as up (false while the current Engine's package has no ads).
bool FullScreenAdShowing();
// Units: a full-screen ad they showed has gone (closed, hidden or failed).
void OnFullScreenDismissed();
// An app-open unit whose on-load flag is set has loaded: clears the flag in every network and, when ads
// are still allowed and no full-screen ad is up, extends the app-open time and answers true (show it).
bool BeginAppOpenOnLoad(AdUnit& unit);
AdsState& State();
}  // namespace AdsManager

}  // namespace monetization
