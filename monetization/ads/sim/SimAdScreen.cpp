/*
 * Puts the simulated ads on screen and suspends the game while a full-screen one is up.
 * ShowFullScreen opens a Session with its pause hold and modal, Tick advances it on real time and
 * grants the reward, and either PressClose or the scripted viewer in Tick ends it through
 * EndFullScreen, which lifts the suspension and reports the close. A non-null _fullScreen is what
 * marks an ad as up. Banners take a separate path: each Tick polls the providers and redraws the
 * boxes when their labels differ from the last ones.
 */
#include "monetization/ads/sim/SimAdScreen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "monetization/core/PanelUi.h"
#include "monetization/internet/BackgroundPause.h"

namespace monetization {

// Defaults are set first and the settings override them one by one, so an unknown mode keeps the
// default. With {"mode": "close", "seconds": -3} the result is Close, 5.0 seconds and closeAfter
// 1.0.
SimViewer ReadViewer(const nlohmann::json& settings, bool deterministic) {
    SimViewer viewer;
    viewer.mode = deterministic ? SimViewer::Mode::Watch : SimViewer::Mode::Player;
    const auto it = settings.find("viewer");
    if (it == settings.end() || !it->is_object()) return viewer;
    const std::string mode = it->value("mode", std::string());
    if (mode == "watch") viewer.mode = SimViewer::Mode::Watch;
    if (mode == "close") viewer.mode = SimViewer::Mode::Close;
    if (mode == "player") viewer.mode = SimViewer::Mode::Player;
    // A missing, non-numeric or negative value falls back. Zero is accepted: an ad of zero seconds
    // counts as finished on its first Tick.
    const auto number = [&](const char* key, double fallback) {
        const auto value = it->find(key);
        return value != it->end() && value->is_number() && value->get<double>() >= 0.0 ? value->get<double>()
                                                                                       : fallback;
    };
    viewer.seconds = number("seconds", viewer.seconds);
    viewer.closeAfter = number("closeAfter", viewer.closeAfter);
    return viewer;
}

// The scene objects are held as Refs and fetched with Get() before use, because they can be
// destroyed before the session is.
struct SimAdScreen::Session {
    FullScreen ad;
    double elapsed = 0.0;
    bool rewardGiven = false;
    BackgroundPause pause;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> countdown;
};

namespace {

// Null without a running Engine, so callers test it and skip the notifications.
engine::DeviceServices* Device() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetSubsystem<engine::DeviceServices>() : nullptr;
}

}  // namespace

SimAdScreen::SimAdScreen() = default;

// An ad still up is dropped without its onClosed and without the resume notifications.
SimAdScreen::~SimAdScreen() {
    // The Engine may already be tearing its scenes down: only release what this screen holds.
    if (_fullScreen) _fullScreen->pause.Release();
}

// The session is stored before the device is notified, so code reacting to the pause already finds
// fullScreenVisible() true, and a nested call is refused.
bool SimAdScreen::ShowFullScreen(FullScreen ad) {
    if (_fullScreen) return false;
    _fullScreen = std::make_unique<Session>();
    Session& session = *_fullScreen;
    session.ad = std::move(ad);
    session.pause.Hold(true, true, "full-screen ad");
    if (auto* device = Device()) {
        device->NotifyFocusChanged(false);
        device->NotifyPauseChanged(true);
    }
    engine::GameObject& root = engine::GameObject::Create("SimulatedFullScreenAd");
    // The modal has to survive a scene load; otherwise it would vanish while the session still
    // held the pause.
    engine::DontDestroyOnLoad(&root);
    engine::RectTransform& canvas = PanelUi::MakeCanvas(root, PanelUi::kFullScreenAdOrder);
    PanelUi::AddBlocker(canvas);
    PanelUi::AddLabel(canvas, session.ad.title, {0.0f, 180.0f}, 72);
    engine::RectTransform& label =
        engine::UiBuild::CreateElement("Countdown", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 120.0f});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(56);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    session.countdown = engine::Ref<engine::Text>(&text);
    engine::RectTransform& close =
        engine::UiBuild::CreateElement("Close", canvas, {1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f});
    close.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.9f, 0.9f, 0.9f, 1.0f});
    close.gameObject().AddComponent<engine::Button>().onClick.Subscribe([this] { PressClose(); });
    PanelUi::AddLabel(close, "X", {0.0f, 0.0f}, 64);
    session.root = root;
    // Set here so the text is right before the first Tick. It must follow the creation of the
    // session, which countdownText reads.
    text.SetText(countdownText());
    return true;
}

std::string SimAdScreen::countdownText() const {
    if (!_fullScreen) return {};
    const Session& s = *_fullScreen;
    // Rounding up keeps the count above zero until the ad has run its length: 3.2 s into a 5 s ad
    // leaves 1.8, shown as 2.
    const int left = static_cast<int>(std::ceil(std::max(0.0, s.ad.viewer.seconds - s.elapsed)));
    if (left > 0) return (s.ad.rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    return s.ad.rewarded ? "Reward earned - close the ad" : "Close the ad";
}

void SimAdScreen::PressClose() {
    if (!_fullScreen) return;
    // An interstitial can be closed once it has run; a rewarded ad at any time (early: no reward).
    if (!_fullScreen->ad.rewarded && _fullScreen->elapsed < _fullScreen->ad.viewer.seconds) return;
    EndFullScreen();
}

// Needs a session; both callers check for one first.
void SimAdScreen::EndFullScreen() {
    // The app resumes while the ad is still counted as up, so the resume is not taken for a return from
    // the background.
    if (auto* device = Device()) {
        device->NotifyPauseChanged(false);
        device->NotifyFocusChanged(true);
    }
    // Taking the session out first clears fullScreenVisible(), so onClosed may open the next ad at
    // once, while the local keeps the callback alive until it returns.
    std::unique_ptr<Session> session = std::move(_fullScreen);
    if (engine::GameObject* root = session->root.Get()) engine::Destroy(root);
    session->pause.Release();
    if (session->ad.onClosed) session->ad.onClosed();
}

// Takes real time because game time stands still during the ad, and a scaled delta would not
// advance it.
void SimAdScreen::Tick(double realDelta) {
    if (_fullScreen) {
        Session& s = *_fullScreen;
        s.elapsed += realDelta;
        // The reward falls due at the ad's length, not at the close, and is tested before the
        // closing below, so a watched ad reports its reward first.
        if (s.ad.rewarded && !s.rewardGiven && s.elapsed >= s.ad.viewer.seconds) {
            s.rewardGiven = true;
            if (s.ad.onRewarded) s.ad.onRewarded();
        }
        if (engine::Text* text = s.countdown.Get()) text->SetText(countdownText());
        const bool watched = s.ad.viewer.mode == SimViewer::Mode::Watch && s.elapsed >= s.ad.viewer.seconds;
        // This close skips PressClose's length test, so with closeAfter 1 and seconds 5 even an
        // interstitial ends after one second, and a rewarded ad earns nothing.
        const bool closed = s.ad.viewer.mode == SimViewer::Mode::Close && s.elapsed >= s.ad.viewer.closeAfter;
        // EndFullScreen destroys the session, so s must not be used after this.
        if (watched || closed) EndFullScreen();
    }
    SyncBanners();
}

std::vector<SimBannerView> SimAdScreen::VisibleBanners() const {
    std::vector<SimBannerView> views;
    for (const auto& provider : _providers) {
        for (SimBannerView& view : provider()) views.push_back(std::move(view));
    }
    return views;
}

// The labels decide whether to redraw, so a provider has to put into the label whatever should
// move or resize its box.
void SimAdScreen::SyncBanners() {
    const std::vector<SimBannerView> views = VisibleBanners();
    std::vector<std::string> labels;
    for (const auto& view : views) labels.push_back(view.label);
    if (labels == _shownBanners) return;
    _shownBanners = labels;
    if (engine::GameObject* old = _bannerLayer.Get()) engine::Destroy(old);
    _bannerLayer = {};
    if (views.empty()) return;
    engine::GameObject& root = engine::GameObject::Create("SimulatedBanners");
    engine::DontDestroyOnLoad(&root);
    engine::RectTransform& canvas = PanelUi::MakeCanvas(root, PanelUi::kBannerOrder);
    for (const SimBannerView& view : views) {
        // Canvas pixels are about three per density-independent point on a phone-sized reference.
        const engine::Vector2 size{view.width * 3.0f, view.height * 3.0f};
        const engine::Vector2 anchor{view.anchorX, view.anchorY};
        // Moves the box inward by half its size at an edge. A 320x50 view at bottom centre is
        // 960x150 canvas pixels and gets (0, 75), which rests it on the edge; a centred one gets
        // no offset.
        const engine::Vector2 offset{(0.5f - view.anchorX) * size.x, (0.5f - view.anchorY) * size.y};
        engine::RectTransform& box = engine::UiBuild::CreateElement(view.label, canvas, anchor, offset, size);
        box.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.95f, 0.8f, 0.2f, 0.95f});
        auto& text = engine::UiBuild::CreateStretched("Label", box).gameObject().AddComponent<engine::Text>();
        text.SetText(view.label);
        text.SetFontSize(36);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);
    }
    _bannerLayer = root;
}

}  // namespace monetization
