#pragma once
// SimAdScreen: what the simulated ad networks put on the screen, drawn with the engine's UI. A full-screen
// ad is a top-most modal with a countdown and a close button; banners and rectangles are labelled boxes
// at their positions. Both networks share one screen (one full-screen ad at a time, as on a device).
//
// While a full-screen ad is up, the game is suspended as a device would suspend it: game time stops
// through a suspension hold (the time scale is untouched), audio output pauses, the application is told it
// lost focus and paused, and the modal swallows every press. The background/foreground change is not sent
// (that is the device leaving the app, which would ask for an app-open ad).
//
// Who dismisses the ad is scripted per network ("viewer" in the sim configuration): the viewer watches to
// the end, closes early, or leaves it to the player (the desktop default; runs that wait for the stand-ins
// default to watching to the end). Main thread only, except the banner providers' own locking.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace monetization {

struct SimViewer {
    enum class Mode { Watch, Close, Player };
    Mode mode = Mode::Watch;
    double seconds = 5.0;     // the ad's length (the reward is earned at its end)
    double closeAfter = 1.0;  // Close: the viewer closes it after this long
};
// Reads {"mode": "watch"|"close"|"player", "seconds": s, "closeAfter": s}; `deterministic` picks the default.
SimViewer ReadViewer(const nlohmann::json& settings, bool deterministic);

// A banner or rectangle on screen: which network and format, its size and where.
struct SimBannerView {
    std::string label;  // "Admob Banner 320x50 Bottom"
    float width = 320.0f;
    float height = 50.0f;
    float anchorX = 0.5f;  // 0 left .. 1 right
    float anchorY = 0.0f;  // 0 bottom .. 1 top
};

class SimAdScreen {
public:
    struct FullScreen {
        std::string title;  // "Admob Interstitial"
        bool rewarded = false;
        SimViewer viewer;
        // Main thread; the network forwards each to its own thread.
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    SimAdScreen();
    ~SimAdScreen();
    SimAdScreen(const SimAdScreen&) = delete;
    SimAdScreen& operator=(const SimAdScreen&) = delete;

    // False (and nothing shown) while another full-screen ad is up.
    bool ShowFullScreen(FullScreen ad);
    bool fullScreenVisible() const { return _fullScreen != nullptr; }
    // The close button (the player, or a test). Rewarded ads closed before their end earn nothing.
    void PressClose();
    // Main thread, every frame: the countdown and the banner boxes.
    void Tick(double realDelta);

    // Each network reports its visible views when asked (any locking is the provider's).
    using BannerProvider = std::function<std::vector<SimBannerView>()>;
    void AddBannerProvider(BannerProvider provider) { _providers.push_back(std::move(provider)); }
    std::vector<SimBannerView> VisibleBanners() const;

    // The countdown text shown now ("" without an ad).
    std::string countdownText() const;

private:
    struct Session;
    void EndFullScreen();
    void SyncBanners();

    std::unique_ptr<Session> _fullScreen;
    std::vector<BannerProvider> _providers;
    std::vector<std::string> _shownBanners;
    engine::Ref<engine::GameObject> _bannerLayer;
};

}  // namespace monetization
