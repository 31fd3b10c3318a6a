/*
 * Shows a blocking panel while the device is offline and removes it when the connection returns. A
 * ticked watcher polls reachability and reports changes to the state's Toggle, which creates or
 * destroys the single panel. The panel pauses the game for as long as it lives, and its retry
 * button leads back to the state, which checks again and closes it. RegisterTemplate has to run
 * before the first drop, because Toggle builds the panel from a registered template.
 */
#include "monetization/internet/InternetPanelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/PanelUi.h"
#include "monetization/core/Preferences.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

namespace {
constexpr const char* kNoInternet = "No Internet Connection!";
}

// ---- the panel ---------------------------------------------------------------------------------------------

void InternetPanelObject::Start() {
    // Remembered so that OnDestroy sends "Hide" only for a panel that has sent "Show".
    _shown = true;
    // A panel without a configuration still appears, but freezes and mutes nothing.
    if (configuration) _pause.Hold(configuration->PauseTimeScale, configuration->MuteAudioListener);
    AnalyticsManager::SendEvent("Monetization", EventParams{{"InternetPopup", "Show"}});
}

void InternetPanelObject::OnDestroy() {
    _pause.Release();
    if (_shown) AnalyticsManager::SendEvent("Monetization", EventParams{{"InternetPopup", "Hide"}});
}

void InternetPanelObject::PanelRetryButton() {
    // The panel does not close itself; Toggle has subscribed the state's Retry to this event.
    OnRetryButtonClickedEvent.Invoke();
}

void InternetPanelObject::ShowToast() {
    if (DevicePlatformInfo::SystemLanguage() == "English") {
        MobileToast::Show(kNoInternet, false);
        return;
    }
    if (!DevicePlatformInfo::OpenWifiPicker()) {
        Message::LogError(Tag::SDK, "The Wi-Fi picker could not be opened");
        MobileToast::Show(kNoInternet, false);
    }
}

// ---- the watcher -------------------------------------------------------------------------------------------

void InternetPanelWatcher::Tick() {
    // Unscaled time keeps the check running while the panel freezes the game. With scaled time the
    // watcher would stop and never notice the connection coming back.
    _timer += engine::Time::unscaledDeltaTime();
    // Checks come a little over a second apart and the excess is dropped. With frames of 0.4 s the
    // timer passes 0.4 and 0.8, checks at 1.2 and starts again from 0.
    if (_timer <= 1.0f) return;
    _timer = 0.0f;
    const bool available = InternetPanelManager::InternetAvailable();
    if (available == status) return;
    // Stored before Toggle and whatever its outcome, so a panel refused by the remote
    // configuration is not attempted, or logged, again on each check, but only after the next
    // change.
    status = available;
    MonetizationContext::Current().internet().Toggle(available);
}

// ---- the state ---------------------------------------------------------------------------------------------

InternetPanelState::~InternetPanelState() = default;

engine::GameObject* InternetPanelState::panel() const {
    return _panel.Get();
}

const std::optional<InternetPanelConfiguration>& InternetPanelState::configuration() {
    // The optional serves as the cache: once it holds a value, later calls return it without
    // loading.
    if (!_configuration) {
        _configuration = LoadConfiguration<InternetPanelConfiguration>(MonetizationConfigurationsPath::Internet);
    }
    return _configuration;
}

std::shared_ptr<InternetPanelWatcher> InternetPanelState::CreateWatcher() {
    auto watcher = std::make_shared<InternetPanelWatcher>();
    // The list keeps only a weak reference, so the caller owns the watcher and has to hold on to
    // the returned pointer.
    _watchers.push_back(watcher);
    return watcher;
}

// True removes the panel, and does nothing more if there is none. False creates it, unless the
// remote configuration disables it, ads have been removed, one is already open or its template is
// missing.
void InternetPanelState::Toggle(bool available) {
    _context.CheckMainThread("InternetPanelManager toggled off the main thread");
    if (available) {
        if (engine::GameObject* existing = _panel.Get()) engine::Destroy(existing);
        // Cleared at once, so a drop right afterwards builds a new panel instead of finding the
        // one being destroyed.
        _panel.Reset();
        return;
    }
    if (!_context.remote().Configuration().ShowInternetPopup) {
        Message::LogWarning(Tag::SDK, "Failed to show internet panel because panel is disabled via remote config!");
        return;
    }
    if (MonetizationPreferences::AdsRemoved.Get()) {
        Message::LogWarning(Tag::SDK, "Failed to show internet panel because ads are removed via IAP!");
        return;
    }
    if (_panel.Get()) return;
    const std::string& path = configuration()->PanelPath;
    if (path.empty() || !engine::Templates::Has(path)) {
        Message::LogError(Tag::SDK, "No internet panel template at '" + path + "'");
        return;
    }
    engine::GameObject* created = engine::Instantiate(path);
    if (!created) return;
    if (auto* object = created->GetComponent<InternetPanelObject>()) {
        // A configuration the template brought along wins over the loaded one.
        if (!object->configuration) object->configuration = configuration();
        object->OnRetryButtonClickedEvent.Subscribe([this] { Retry(); });
    }
    // Keeps the panel, and the pause it holds, alive across a scene change.
    engine::DontDestroyOnLoad(created);
    _panel = *created;
}

void InternetPanelState::Retry() {
    // Still offline: the panel stays open and the player can press again.
    if (!InternetPanelManager::InternetAvailable()) return;
    // The watcher must see the next drop as a change, or the panel would not come back.
    for (auto& weak : _watchers) {
        if (auto watcher = weak.lock()) watcher->status = true;
    }
    Toggle(true);
}

// ---- facade ------------------------------------------------------------------------------------------------

namespace InternetPanelManager {

bool InternetAvailable() {
    return DevicePlatformInfo::InternetReachable();
}

// Calls back immediately, inside this call, when online; otherwise it looks again every 2 seconds
// for as long as it takes. A connection that returns after 3 seconds is noticed at about 4. The
// delay runs in real time, so a frozen game does not hold it up.
void WaitForInternetAsync(std::function<void()> onOnline) {
    if (!onOnline) return;
    if (InternetAvailable()) {
        onOnline();
        return;
    }
    // Each entry runs once, so the callback can be moved along from one attempt to the next; the
    // lambda is mutable for that reason.
    DelayedActionManager::Add([onOnline = std::move(onOnline)]() mutable { WaitForInternetAsync(std::move(onOnline)); },
                              2.0f);
}

void ShowIfNoInternetAvailable() {
    // Only ever opens the panel. Being online here does not close one that is already showing.
    if (!InternetAvailable()) MonetizationContext::Current().internet().Toggle(false);
}

void RegisterTemplate() {
    engine::Templates::Register({InternetPanelState::kTemplate, true, [](engine::GameObject& root) {
                                     engine::RectTransform& rect =
                                         PanelUi::MakeCanvas(root, PanelUi::kInternetPanelOrder);
                                     auto& object = root.AddComponent<InternetPanelObject>();
                                     // The buttons hold this handle instead of a plain pointer, so
                                     // a press that arrives after the panel object is gone does
                                     // nothing.
                                     engine::Ref<InternetPanelObject> handle(object);
                                     engine::RectTransform& blocker = PanelUi::AddBlocker(rect);
                                     PanelUi::AddLabel(blocker, "No Internet Connection", {0.0f, 140.0f}, 72);
                                     PanelUi::AddButton(blocker, "Retry", "Retry", {-260.0f, -120.0f}, [handle] {
                                         if (InternetPanelObject* o = handle.Get()) o->PanelRetryButton();
                                     });
                                     PanelUi::AddButton(blocker, "Settings", "Wi-Fi", {260.0f, -120.0f}, [handle] {
                                         if (InternetPanelObject* o = handle.Get()) o->ShowToast();
                                     });
                                 }});
}

}  // namespace InternetPanelManager

}  // namespace monetization
