/*
 * Plays the part of a mobile ads SDK: it journals calls, produces full-screen ads and banner
 * views, and raises their callbacks from posted work. Load builds an ad and hands it to the
 * caller, whose Show comes back to ShowFullScreen; that spends the ad, puts it on the shared
 * screen and turns the screen's reward and close into callbacks. Banner views are owned by the
 * caller and only weakly listed here. Handlers are looked up at delivery through Current, so
 * destroying an ad or view silences handler events still queued.
 */
#include "monetization/ads/sim/SimMobileAds.h"

#include "engine/assets/EnumNames.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

namespace {

const char* LoadCall(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "LoadInterstitial";
        case AdFormat::Rewarded:
            return "LoadRewarded";
        case AdFormat::AppOpen:
            return "LoadAppOpen";
        case AdFormat::MRec:
            return "LoadMRec";
        default:
            return "LoadBanner";
    }
}

const char* TagName(GmaTag tag) {
    switch (tag) {
        case GmaTag::True:
            return "True";
        case GmaTag::False:
            return "False";
        default:
            return "Unspecified";
    }
}

// Where a view sits on screen (fractions, origin bottom left).
std::pair<float, float> Anchor(GmaPosition position) {
    switch (position) {
        case GmaPosition::Top:
            return {0.5f, 1.0f};
        case GmaPosition::TopLeft:
            return {0.0f, 1.0f};
        case GmaPosition::TopRight:
            return {1.0f, 1.0f};
        case GmaPosition::BottomLeft:
            return {0.0f, 0.0f};
        case GmaPosition::BottomRight:
            return {1.0f, 0.0f};
        case GmaPosition::Center:
            return {0.5f, 0.5f};
        default:
            return {0.5f, 0.0f};
    }
}

// The table is indexed by the enum's number, so its order must follow GmaPosition: TopRight is 3
// and names[3] is "TopRight". A new position needs an entry here and a higher bound than 7; a
// number outside the range reads as "Bottom".
const char* PositionName(GmaPosition position) {
    static constexpr const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                            "BottomLeft", "BottomRight", "Center"};
    const int index = static_cast<int>(position);
    return index >= 0 && index < 7 ? names[index] : "Bottom";
}

}  // namespace

// ---- full-screen ads ---------------------------------------------------------------------------------------

void GmaFullScreenAd::SetHandlers(Handlers handlers) {
    std::lock_guard lock(_mutex);
    _handlers = std::move(handlers);
}

// Returns a copy so that the caller runs the handlers with the lock released. A handler may then
// call Destroy or SetHandlers on the same ad, which would deadlock if _mutex, which is not
// recursive, were still held.
GmaFullScreenAd::Handlers GmaFullScreenAd::Current() const {
    std::lock_guard lock(_mutex);
    return _destroyed ? Handlers{} : _handlers;
}

// shared_from_this needs the ad to be owned by a shared_ptr, as Load creates it; that pointer
// travels into the posted events and keeps the ad alive for them.
void GmaFullScreenAd::Show(std::function<void()> onUserEarnedReward) {
    _sdk.ShowFullScreen(shared_from_this(), std::move(onUserEarnedReward));
}

void GmaFullScreenAd::Destroy() {
    std::lock_guard lock(_mutex);
    _destroyed = true;
    _canShow = false;
    _handlers = {};
}

// ---- banner views ------------------------------------------------------------------------------------------

void GmaBannerView::SetHandlers(Handlers handlers) {
    std::lock_guard lock(_mutex);
    _handlers = std::move(handlers);
}

GmaBannerView::Handlers GmaBannerView::Current() const {
    std::lock_guard lock(_mutex);
    return _destroyed ? Handlers{} : _handlers;
}

void GmaBannerView::LoadAd(const GmaRequest& request) {
    _sdk.LoadBanner(shared_from_this(), request);
}

void GmaBannerView::Show() {
    std::lock_guard lock(_mutex);
    _hidden = false;
}

void GmaBannerView::Hide() {
    std::lock_guard lock(_mutex);
    _hidden = true;
}

// The view stays listed until its last owner lets go, but visible() is false from here on and a
// load still in flight ends without an event.
void GmaBannerView::Destroy() {
    std::lock_guard lock(_mutex);
    _destroyed = true;
    _handlers = {};
}

void GmaBannerView::SetPosition(GmaPosition position) {
    std::lock_guard lock(_mutex);
    _position = position;
}

void GmaBannerView::Click() {
    auto self = shared_from_this();
    _sdk.Post(0.0, [self] {
        if (auto clicked = self->Current().clicked) clicked();
    });
}

bool GmaBannerView::visible() const {
    std::lock_guard lock(_mutex);
    return _loaded && !_hidden && !_destroyed;
}

GmaPosition GmaBannerView::position() const {
    std::lock_guard lock(_mutex);
    return _position;
}

// ---- the SDK -----------------------------------------------------------------------------------------------

SimMobileAds::SimMobileAds(engine::ServicePlatform& platform, SimAdScreen& screen)
    : StandIn("Admob", platform), _screen(screen) {
    // The screen pulls the list through this callback, so Show, Hide and SetPosition need only
    // change the view's own fields.
    _screen.AddBannerProvider([this] { return VisibleViews(); });
}

SimMobileAds::~SimMobileAds() {
    Shutdown();
}

void SimMobileAds::SetRequestConfiguration(GmaTag childDirected, GmaTag underAgeOfConsent) {
    Record("SetRequestConfiguration", {{"TagForChildDirectedTreatment", TagName(childDirected)},
                                       {"TagForUnderAgeOfConsent", TagName(underAgeOfConsent)}});
}

void SimMobileAds::SetiOSAppPauseOnBackground(bool pause) {
    Record("SetiOSAppPauseOnBackground", {{"pause", pause}});
}

void SimMobileAds::SetRaiseAdEventsOnMainThread(bool onMain) {
    Record("SetRaiseAdEventsOnMainThread", {{"onMain", onMain}});
}

void SimMobileAds::Initialize(std::function<void()> onInitialized) {
    Record("Initialize");
    Answer("Initialize", std::move(onInitialized));
}

void SimMobileAds::NoteRequest(const GmaRequest& request) {
    std::lock_guard lock(_mutex);
    _requests.push_back(request);
}

std::vector<GmaRequest> SimMobileAds::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// The ad object is made up front and delivered only on success: the callback gets either an ad and
// no error, or a null ad and an error. An outcome without a message reads "No fill."
void SimMobileAds::Load(AdFormat format, const std::string& unitId, const GmaRequest& request, LoadCallback callback) {
    NoteRequest(request);
    Record(LoadCall(format), {{"unit", Redacted(unitId)}, {"extras", request.extras}});
    auto ad = std::make_shared<GmaFullScreenAd>(*this, format, unitId);
    Answer(
        LoadCall(format), [callback, ad] { callback(ad, std::nullopt); },
        [callback](const engine::ServiceOutcome& outcome) {
            callback(nullptr, GmaError{outcome.code, outcome.message.empty() ? "No fill." : outcome.message});
        });
}

// Micros are millionths of the currency unit: the default 1500 is 0.0015 USD.
GmaAdValue SimMobileAds::PaidValue() const {
    return {settings().value("revenueMicros", std::int64_t{1500}), settings().value("currency", std::string("USD"))};
}

void SimMobileAds::ShowFullScreen(const std::shared_ptr<GmaFullScreenAd>& ad, std::function<void()> onReward) {
    Record("Show", {{"format", std::string(engine::EnumName(ad->_format))}});
    const engine::ServiceOutcome outcome = OutcomeOf("Show");
    const bool usable = ad->CanShowAd();
    // Spent on every path below, a failed or unanswered show included, so a second Show on the
    // same ad fails and a new one must be loaded.
    ad->_canShow = false;
    auto fail = [this, ad](GmaError error) {
        Post(0.0, [ad, error] {
            if (auto failed = ad->Current().failed) failed(error);
        });
    };
    if (!usable) return fail({3, "The ad has already been shown or has expired."});
    if (outcome.kind == engine::OutcomeKind::Fail)
        return fail({outcome.code, outcome.message.empty() ? "Show failed." : outcome.message});
    // A show that is never answered: no handler is called, yet the ad stays spent.
    if (outcome.kind == engine::OutcomeKind::Never) return;
    SimAdScreen::FullScreen screenAd;
    screenAd.title = std::string("Admob ") + std::string(engine::EnumName(ad->_format));
    screenAd.rewarded = ad->_format == AdFormat::Rewarded;
    screenAd.viewer = ReadViewer(settings(), platform().deterministic());
    // "duplicateEvents": the reward and the close are delivered twice, as a faulty SDK might.
    const int times = settings().value("duplicateEvents", false) ? 2 : 1;
    screenAd.onRewarded = [this, onReward, times] {
        for (int i = 0; i < times && onReward; ++i) Post(0.0, onReward);
    };
    // Handlers are fetched anew for each delivery: if the first close leads to Destroy before the
    // second runs, the second finds none.
    screenAd.onClosed = [this, ad, times] {
        for (int i = 0; i < times; ++i) {
            Post(0.0, [ad] {
                if (auto closed = ad->Current().closed) closed();
            });
        }
    };
    // The screen refuses this ad if another is up. Opened and paid are posted only after it
    // accepts, so a refused show raises failed alone.
    if (!_screen.ShowFullScreen(std::move(screenAd))) return fail({4, "Another full-screen ad is showing."});
    const GmaAdValue value = PaidValue();
    Post(0.0, [ad, value] {
        // One copy serves both calls, so a Destroy inside opened does not hold back paid.
        const GmaFullScreenAd::Handlers handlers = ad->Current();
        if (handlers.opened) handlers.opened();
        if (handlers.paid) handlers.paid(value);
    });
}

std::shared_ptr<GmaBannerView> SimMobileAds::CreateBannerView(AdFormat format, const std::string& unitId, GmaSize size,
                                                              GmaPosition position) {
    Record("CreateBannerView", {{"unit", Redacted(unitId)}, {"size", size.name}, {"position", PositionName(position)}});
    auto view = std::make_shared<GmaBannerView>(*this, format, unitId, std::move(size), position);
    std::lock_guard lock(_mutex);
    // Views are held weakly, so dead entries are swept whenever a new view is added and the list
    // does not grow with each banner replaced.
    std::erase_if(_views, [](const auto& weak) { return weak.expired(); });
    _views.push_back(view);
    return view;
}

void SimMobileAds::LoadBanner(const std::shared_ptr<GmaBannerView>& view, const GmaRequest& request) {
    NoteRequest(request);
    const char* call = LoadCall(view->_format);
    Record(call, {{"unit", Redacted(view->_unitId)}, {"extras", request.extras}});
    const GmaAdValue value = PaidValue();
    Answer(
        call,
        [view, value] {
            bool visible = false;
            {
                // Scoped so the lock is released before Current takes the same mutex again.
                std::lock_guard lock(view->_mutex);
                if (view->_destroyed) return;
                view->_loaded = true;
                visible = !view->_hidden;
            }
            const auto handlers = view->Current();
            if (handlers.loaded) handlers.loaded();
            // Paid follows loaded, and only for a view that was not hidden when the load arrived;
            // a hidden banner loads without earning.
            if (visible && handlers.paid) handlers.paid(value);
        },
        [view](const engine::ServiceOutcome& outcome) {
            if (auto failed = view->Current().loadFailed)
                failed(GmaError{outcome.code, outcome.message.empty() ? "No fill." : outcome.message});
        });
}

// Hands out owning pointers, so the views stay alive while the caller walks them, and releases
// _mutex before VisibleViews takes any view's own lock.
std::vector<std::shared_ptr<GmaBannerView>> SimMobileAds::Views() const {
    std::lock_guard lock(_mutex);
    std::vector<std::shared_ptr<GmaBannerView>> views;
    for (const auto& weak : _views) {
        if (auto view = weak.lock()) views.push_back(view);
    }
    return views;
}

std::vector<SimBannerView> SimMobileAds::VisibleViews() const {
    std::vector<SimBannerView> shown;
    for (const auto& view : Views()) {
        if (!view->visible()) continue;
        const auto [x, y] = Anchor(view->position());
        const std::string kind = view->format() == AdFormat::MRec ? "MRec" : "Banner";
        // A GmaSize::Banner() view at Bottom becomes "Admob Banner 320x50 Bottom", 320 by 50 at
        // (0.5, 0).
        shown.push_back({"Admob " + kind + " " + view->size().name + " " + PositionName(view->position()),
                         static_cast<float>(view->size().width), static_cast<float>(view->size().height), x, y});
    }
    return shown;
}

void SimMobileAds::OnDevicePause(bool paused) {
    if (_screen.fullScreenVisible()) return;
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    Post(0.0, [this, state] { appStateChanged.Invoke(state); });
}

}  // namespace monetization
