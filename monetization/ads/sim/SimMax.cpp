#include "monetization/ads/sim/SimMax.h"

#include "engine/assets/EnumNames.h"
#include "engine/services/ServicePlatform.h"
#include "monetization/config/AdUnitsConfiguration.h"

namespace monetization {

namespace {

// The same name goes to Record and to Answer, so a load is logged and answered under one name.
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

// Gives fractions of the screen, x from the left and y from the bottom. The default is bottom
// centre, matching the fallback of MaxPositionName.
std::pair<float, float> Anchor(MaxPosition position) {
    switch (position) {
        case MaxPosition::TopLeft:
            return {0.0f, 1.0f};
        case MaxPosition::TopCenter:
            return {0.5f, 1.0f};
        case MaxPosition::TopRight:
            return {1.0f, 1.0f};
        case MaxPosition::Centered:
            return {0.5f, 0.5f};
        case MaxPosition::CenterLeft:
            return {0.0f, 0.5f};
        case MaxPosition::CenterRight:
            return {1.0f, 0.5f};
        case MaxPosition::BottomLeft:
            return {0.0f, 0.0f};
        case MaxPosition::BottomRight:
            return {1.0f, 0.0f};
        default:
            return {0.5f, 0.0f};
    }
}

}  // namespace

// The table is indexed by the enum's value, so its order must follow the declaration of
// MaxPosition. A value outside the table, including a negative one, which wraps to a huge index,
// gives "BottomCenter".
std::string_view MaxPositionName(MaxPosition position) {
    static constexpr std::string_view names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                                 "Centered",   "CenterLeft",   "CenterRight",
                                                 "BottomLeft", "BottomCenter", "BottomRight"};
    const auto index = static_cast<std::size_t>(position);
    return index < std::size(names) ? names[index] : "BottomCenter";
}

SimMax::SimMax(engine::ServicePlatform& platform, SimAdScreen& screen)
    : StandIn("Applovin", platform), _screen(screen) {
    // The callback captures this and stays with the screen, so this object has to live as long as
    // the screen is ticking.
    _screen.AddBannerProvider([this] { return VisibleViews(); });
}

SimMax::~SimMax() {
    // Called here, while this class's members still exist, because the callbacks given to Answer
    // and Post use them.
    Shutdown();
}

// The format is part of the key, so one unit id used for both a banner and a rectangle keeps two
// separate states.
std::string SimMax::Key(AdFormat format, const std::string& unitId) {
    return std::string(engine::EnumName(format)) + "/" + unitId;
}

void SimMax::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    nlohmann::json redacted = nlohmann::json::array();
    for (const auto& id : ids) redacted.push_back(Redacted(id));
    Record("SetTestDeviceAdvertisingIdentifiers", {{"ids", redacted}});
}
void SimMax::SetInvokeEventsOnMainThread(bool onMain) {
    Record("SetInvokeEventsOnMainThread", {{"onMain", onMain}});
}
void SimMax::SetVerboseLogging(bool verbose) {
    Record("SetVerboseLogging", {{"verbose", verbose}});
}
void SimMax::SetDoNotSell(bool doNotSell) {
    Record("SetDoNotSell", {{"value", doNotSell}});
}
void SimMax::SetHasUserConsent(bool consent) {
    Record("SetHasUserConsent", {{"value", consent}});
}

// Success and failure both raise sdkInitialized, so a listener has to read the flag in the
// configuration. On failure the country is empty.
void SimMax::InitializeSdk() {
    Record("InitializeSdk");
    const std::string country = settings().value("countryCode", std::string("US"));
    Answer(
        "Initialize",
        [this, country] {
            sdkInitialized.Invoke(MaxSdkConfiguration{true, country});
        },
        [this](const engine::ServiceOutcome&) {
            sdkInitialized.Invoke(MaxSdkConfiguration{false, {}});
        });
}

// The events are shared by all units of a format, so each handler must compare the unit id it
// receives with its own.
MaxFormatEvents& SimMax::Events(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return _interstitial;
        case AdFormat::Rewarded:
            return _rewarded;
        case AdFormat::AppOpen:
            return _appOpen;
        case AdFormat::MRec:
            return _mrec;
        default:
            return _banner;
    }
}

MaxAdInfo SimMax::InfoFor(const std::string& unitId, const std::string& placement) const {
    return {unitId, settings().value("networkName", std::string("AppLovin")), settings().value("revenue", 0.002),
            placement};
}

// The ready mark is set before loaded is raised, so a handler can call Show straight away. A
// failed load leaves the mark alone: an ad loaded earlier can still be shown.
void SimMax::Load(AdFormat format, const std::string& unitId) {
    Record(LoadCall(format), {{"unit", Redacted(unitId)}});
    const std::string key = Key(format, unitId);
    Answer(
        LoadCall(format),
        [this, format, unitId, key] {
            {
                std::lock_guard lock(_mutex);
                _ready[key] = true;
            }
            Events(format).loaded.Invoke(unitId, InfoFor(unitId));
        },
        [this, format, unitId](const engine::ServiceOutcome& outcome) {
            // The code and the message are defaulted separately: code 0 with the message "timeout"
            // is reported as 204 "timeout".
            Events(format).loadFailed.Invoke(unitId,
                                             MaxErrorInfo{outcome.code == 0 ? 204 : outcome.code,
                                                          outcome.message.empty() ? "No Fill" : outcome.message});
        });
}

bool SimMax::IsReady(AdFormat format, const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _ready.find(Key(format, unitId));
    return it != _ready.end() && it->second;
}

// Every return before the screen accepts the ad raises displayFailed, except the Never outcome,
// which raises nothing and lets a caller's handling of a silent network be exercised.
void SimMax::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    Record("Show", {{"format", std::string(engine::EnumName(format))}, {"placement", placement}});
    bool ready = false;
    {
        std::lock_guard lock(_mutex);
        // Reading and clearing in one locked step means two calls cannot both spend the same load.
        // The mark is gone even if the show then fails, so the unit needs another Load.
        ready = std::exchange(_ready[Key(format, unitId)], false);
    }
    const MaxAdInfo info = InfoFor(unitId, placement);
    const engine::ServiceOutcome outcome = OutcomeOf("Show");
    auto fail = [this, format, unitId, info](MaxErrorInfo error) {
        Post(0.0, [this, format, unitId, info, error] { Events(format).displayFailed.Invoke(unitId, error, info); });
    };
    // Tested before the configured outcome, so a unit that was not loaded reports -24 even when
    // Show is set to fail.
    if (!ready) return fail({-24, "No ad is ready"});
    if (outcome.kind == engine::OutcomeKind::Fail)
        return fail({outcome.code, outcome.message.empty() ? "Display failed" : outcome.message});
    if (outcome.kind == engine::OutcomeKind::Never) return;
    SimAdScreen::FullScreen ad;
    ad.title = std::string("AppLovin ") + std::string(engine::EnumName(format));
    ad.rewarded = format == AdFormat::Rewarded;
    ad.viewer = ReadViewer(settings(), platform().deterministic());
    // Doubles only the reward and hidden events; displayed and revenuePaid still come once. A
    // caller that pays out on each receivedReward would pay twice for one ad.
    const int times = settings().value("duplicateEvents", false) ? 2 : 1;
    // Can use _rewarded directly because the screen calls onRewarded only for ads flagged as
    // rewarded.
    ad.onRewarded = [this, unitId, info, times] {
        for (int i = 0; i < times; ++i)
            Post(0.0, [this, unitId, info] { _rewarded.receivedReward.Invoke(unitId, info); });
    };
    ad.onClosed = [this, format, unitId, info, times] {
        for (int i = 0; i < times; ++i)
            Post(0.0, [this, format, unitId, info] { Events(format).hidden.Invoke(unitId, info); });
    };
    // A refused ad is discarded with its callbacks, so no hidden event follows this displayFailed.
    if (!_screen.ShowFullScreen(std::move(ad))) return fail({-23, "Another full-screen ad is showing"});
    // One post raises both events, so revenuePaid follows displayed for the same ad.
    Post(0.0, [this, format, unitId, info] {
        Events(format).displayed.Invoke(unitId, info);
        Events(format).revenuePaid.Invoke(unitId, info);
    });
}

// On an existing unit this resets format, position and width but keeps the extras and the loaded
// and shown flags. The first load starts at once, without waiting for ShowView.
void SimMax::Create(AdFormat format, const std::string& unitId, MaxPosition position) {
    Record(format == AdFormat::MRec ? "CreateMRec" : "CreateBanner",
           {{"unit", Redacted(unitId)}, {"position", std::string(MaxPositionName(position))}});
    {
        std::lock_guard lock(_mutex);
        View& view = _views[Key(format, unitId)];
        view.format = format;
        view.position = position;
        view.width = format == AdFormat::MRec ? 300.0f : 320.0f;
    }
    LoadView(format, unitId);
}

// Belongs after Create, which sets a banner's width back to 320.
void SimMax::SetBannerWidth(const std::string& unitId, float width) {
    Record("SetBannerWidth", {{"width", width}});
    std::lock_guard lock(_mutex);
    _views[Key(AdFormat::Banner, unitId)].width = width;
}

void SimMax::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    Record("SetBannerExtraParameter", {{"key", key}, {"value", value}});
    std::lock_guard lock(_mutex);
    _views[Key(AdFormat::Banner, unitId)].extras[key] = value;
}

void SimMax::SetAutoRefresh(AdFormat format, const std::string& unitId, bool enabled) {
    Record(std::string(enabled ? "Start" : "Stop") +
           (format == AdFormat::MRec ? "MRecAutoRefresh" : "BannerAutoRefresh"));
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(_mutex);
        View& view = _views[Key(format, unitId)];
        // A repeated call changes nothing, so a second start does not add a second chain of
        // refreshes.
        if (view.autoRefresh == enabled) return;
        view.autoRefresh = enabled;
        // Stopping does not cancel the pending timer; the new number makes it stale. After start,
        // stop and start within one period, the first timer finds a number two higher than its own
        // and ends, leaving one chain.
        generation = ++view.refreshGeneration;
    }
    if (enabled) ScheduleRefresh(format, unitId, generation);
}

// Each firing loads and then posts the next one, so the chain runs until the check below fails.
// The period has a floor of one second: refreshSeconds 0.2 becomes 1.
void SimMax::ScheduleRefresh(AdFormat format, const std::string& unitId, std::uint64_t generation) {
    const double every = std::max(1.0, settings().value("refreshSeconds", 30.0));
    Post(every, [this, format, unitId, generation] {
        {
            std::lock_guard lock(_mutex);
            const View& view = _views[Key(format, unitId)];
            if (!view.autoRefresh || view.refreshGeneration != generation) return;
        }
        LoadView(format, unitId);
        ScheduleRefresh(format, unitId, generation);
    });
}

// Serves both the first load and the refreshes. A failure leaves the loaded flag as it was, so a
// banner already on screen stays there.
void SimMax::LoadView(AdFormat format, const std::string& unitId) {
    Record(LoadCall(format), {{"unit", Redacted(unitId)}});
    const std::string key = Key(format, unitId);
    Answer(
        LoadCall(format),
        [this, format, unitId, key] {
            bool shown = false;
            {
                std::lock_guard lock(_mutex);
                View& view = _views[key];
                view.loaded = true;
                // Copied under the lock for use after it is released. A load pays revenue only if
                // the view is shown at that moment.
                shown = view.shown;
            }
            MaxFormatEvents& events = Events(format);
            events.loaded.Invoke(unitId, InfoFor(unitId));
            if (shown) events.revenuePaid.Invoke(unitId, InfoFor(unitId));
        },
        [this, format, unitId](const engine::ServiceOutcome& outcome) {
            Events(format).loadFailed.Invoke(unitId,
                                             MaxErrorInfo{outcome.code == 0 ? 204 : outcome.code,
                                                          outcome.message.empty() ? "No Fill" : outcome.message});
        });
}

// Only sets the flag, so it may come before the load has finished. The box appears on the first
// screen Tick that finds the view both loaded and shown.
void SimMax::ShowView(AdFormat format, const std::string& unitId) {
    Record(format == AdFormat::MRec ? "ShowMRec" : "ShowBanner");
    std::lock_guard lock(_mutex);
    _views[Key(format, unitId)].shown = true;
}

// The loaded flag and the auto refresh are untouched, so a hidden view goes on reloading and can
// reappear without a new load.
void SimMax::HideView(AdFormat format, const std::string& unitId) {
    Record(format == AdFormat::MRec ? "HideMRec" : "HideBanner");
    std::lock_guard lock(_mutex);
    _views[Key(format, unitId)].shown = false;
}

// The position name is part of the view's label, which is how the screen notices the move and
// redraws.
void SimMax::UpdatePosition(AdFormat format, const std::string& unitId, MaxPosition position) {
    Record(format == AdFormat::MRec ? "UpdateMRecPosition" : "UpdateBannerPosition",
           {{"position", std::string(MaxPositionName(position))}});
    std::lock_guard lock(_mutex);
    _views[Key(format, unitId)].position = position;
}

// Does not check that the unit is loaded or on screen; the caller picks a sensible moment.
void SimMax::Click(AdFormat format, const std::string& unitId) {
    Post(0.0, [this, format, unitId] { Events(format).clicked.Invoke(unitId, InfoFor(unitId)); });
}

// Returns a copy, which stays valid after the lock is released. A unit without an entry gives
// nullopt.
std::optional<SimMax::View> SimMax::ViewOf(AdFormat format, const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _views.find(Key(format, unitId));
    if (it == _views.end()) return std::nullopt;
    return it->second;
}

// Runs inside the screen's Tick while loads may be changing _views elsewhere, hence the lock over
// the whole loop.
std::vector<SimBannerView> SimMax::VisibleViews() const {
    std::vector<SimBannerView> shown;
    std::lock_guard lock(_mutex);
    for (const auto& [key, view] : _views) {
        if (!view.loaded || !view.shown) continue;
        const auto [x, y] = Anchor(view.position);
        const bool mrec = view.format == AdFormat::MRec;
        const float height = mrec ? 250.0f : 50.0f;
        // The label carries format, size and position because the screen redraws on a label
        // change: a default banner ends in "Banner 320x50 BottomCenter", and a new width or
        // position alters that text.
        shown.push_back(
            {std::string("AppLovin ") + (mrec ? "MRec " : "Banner ") + std::to_string(static_cast<int>(view.width)) +
                 "x" + std::to_string(static_cast<int>(height)) + " " + std::string(MaxPositionName(view.position)),
             view.width, height, x, y});
    }
    return shown;
}

}  // namespace monetization
