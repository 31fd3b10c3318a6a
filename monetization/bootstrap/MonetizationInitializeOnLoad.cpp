/*
 * Runs the package's start-up as a chain of steps that share the context's BootstrapState.
 * Activate counts the session and registers the templates; Initialize builds the host object,
 * seeds the remote defaults and then opens the privacy gate. Acceptance, stored or fresh, leads to
 * OnPolicyAccepted, which after a delay starts purchasing and the consent flow, and the first
 * consent result brings up analytics and ads. Activate has to run before Initialize, because the
 * package's own panel template is registered there.
 */
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationHost.h"
#include "monetization/config/Configurations.h"
#include "monetization/consent/ConsentManager.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"
#include "monetization/core/Version.h"
#include "monetization/internet/InternetPanelManager.h"
#include "monetization/purchasing/VQInAppPurchaseManager.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization {

namespace {

BootstrapState& State() {
    return MonetizationContext::Current().bootstrap();
}

std::string TunableText(const RemoteTunable::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                char buffer[32];
                // to_chars writes the shortest text that reads back as the same float, so 0.15f
                // gives "0.15". It adds no terminator, which is why the string is built from the
                // buffer and the end pointer.
                auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
                return error == std::errc() ? std::string(buffer, end) : std::string("0");
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// After a successful fetch: the game's tunables take their remote values, and one event reports them with
// the members of "AdsSettings".
void OnFetchComplete(bool success, const std::string&) {
    if (!success) return;
    const std::string text = RemoteConfigManager::GetRemoteValue<std::string>("AdsSettings").Value;
    if (text.empty()) return;
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches together with valid JSON that is not an object.
    EventParams settings = EventParams::parse(text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Message::LogError(Tag::SDK, "AdsSettings is not a JSON object; the remote settings are not applied");
        return;
    }
    for (RemoteTunable& tunable : MonetizationContext::Current().tunables()) {
        // The alternative the tunable holds now decides which type is requested, so set receives
        // the same type that get returned. An int tunable asks for an int and never turns into a
        // float.
        RemoteTunable::Value value = tunable.get();
        if (std::holds_alternative<bool>(value)) {
            value = RemoteConfigManager::GetRemoteValue<bool>(tunable.key).Value;
        } else if (std::holds_alternative<int>(value)) {
            value = RemoteConfigManager::GetRemoteValue<int>(tunable.key).Value;
        } else {
            value = RemoteConfigManager::GetRemoteValue<float>(tunable.key).Value;
        }
        tunable.set(value);
        // Adds the applied value to the parsed settings, so the event carries both. A tunable
        // whose key is also a member of "AdsSettings" replaces that member in the report.
        std::visit([&](const auto& v) { settings[tunable.key] = v; }, value);
    }
    AnalyticsManager::SendEvent("Monetization", EventParams{{"RemoteSettings", settings}});
}

void RegisterRemoteDefaults() {
    const auto remote = LoadConfiguration<RemoteConfiguration>(MonetizationConfigurationsPath::Remote);
    // The whole record goes in as one JSON text under one key, the same key OnFetchComplete reads
    // back and parses as an object.
    RemoteConfigManager::AddOrUpdateValue("AdsSettings", ToJson(remote));
    RemoteConfigManager::AddOrUpdateValue("Taichi_Enabled", false);
    RemoteConfigManager::AddOrUpdateValue("Taichi_MaxValue", 0.15f);
    RemoteConfigManager::AddOrUpdateValue("Taichi_AdImpressionCount", 20);
    for (const RemoteTunable& tunable : MonetizationContext::Current().tunables()) {
        std::visit([&](const auto& v) { RemoteConfigManager::AddOrUpdateValue(tunable.key, v); }, tunable.get());
    }
    // Before the manager's own handler, which subscribes when it initialises.
    RemoteConfigManager::OnFetchCompleteWithSuccess().Subscribe(OnFetchComplete);
    for (const RemoteTunable& tunable : MonetizationContext::Current().tunables()) {
        engine::Log::Info(TunableText(tunable.get()) + tunable.key);
    }
    // The remote manager starts only from this callback. The defaults and the handler above are
    // registered by then, even if the callback runs at once.
    MonetizationContext::Current().analytics().firebase().CheckAndFixDependenciesAsync(
        [] { RemoteConfigManager::Initialize(); });
}

// Reached directly from ShowPrivacyPanel when acceptance is already stored, otherwise as a handler
// run by PrivacyPolicyPanel::Accept. The flag keeps purchasing and consent from being started
// twice.
void OnPolicyAccepted() {
    BootstrapState& state = State();
    if (state.policyAcceptedHandled) return;
    state.policyAcceptedHandled = true;
    Message::Log(Tag::SDK, "On Privacy Policy panel accepted.");
    DelayedActionManager::Add(
        [] {
            VQInAppPurchaseManager::Initialize();
            ConsentManager::InitializeAsync(
                [](const UMPResult& result) { MonetizationInitializeOnLoad::OnConsentCompleted(result); });
        },
        1.0f);
}

void ShowPrivacyPanel() {
    // A returning player has already accepted, so no panel is made and start-up goes straight on.
    if (MonetizationPreferences::PrivacyPolicy.Get()) {
        OnPolicyAccepted();
        return;
    }
    const auto privacy = LoadConfiguration<PrivacyConfiguration>(MonetizationConfigurationsPath::Privacy);
    if (privacy.PanelPath.empty() || !engine::Templates::Has(privacy.PanelPath)) {
        // Acceptance is a legal gate: without the panel nothing after it starts.
        Message::LogError(Tag::SDK, "No privacy panel template at '" + privacy.PanelPath + "'; start-up waits");
        return;
    }
    engine::GameObject* panel = engine::Instantiate(privacy.PanelPath);
    if (!panel) return;
    // The panel must outlive a scene change; if it went with the scene before Accept, the later
    // steps would never be started.
    engine::DontDestroyOnLoad(panel);
    State().privacyPanel = *panel;
    PrivacyPolicyPanel::AddPolicyAccepted(OnPolicyAccepted);
}

}  // namespace

namespace MonetizationInitializeOnLoad {

void Activate() {
    BootstrapState& state = State();
    if (state.activated) return;
    state.activated = true;
    RegisterTemplates();
    // A stored count of 4 becomes 5. The activated flag above limits this to one increment per
    // run, however often Activate is called.
    const int count = MonetizationPreferences::SessionCount.Get() + 1;
    MonetizationPreferences::SessionCount.Set(count);
    Message::Log(Tag::SDK, "Session Count : " + std::to_string(count));
    AnalyticsManager::Create();
}

void OnGameInitialized() {
    // A missing SDK record gives the default, true, so the package still starts. With false the
    // game has to call Initialize itself.
    if (LoadConfiguration<SDKConfiguration>(MonetizationConfigurationsPath::SDK).AutoInitialize) Initialize();
}

void Initialize() {
    BootstrapState& state = State();
    if (state.initialized) {
        Message::LogWarning(Tag::SDK, "Initialize was called again; the package is already running");
        return;
    }
    // Set before any work, so a call that comes back in from one of the steps below stops at the
    // warning.
    state.initialized = true;
    state.SDKsFlag = false;
    Message::Log(Tag::SDK, std::string("Initializing VQMonetization v") + kVersion);
    engine::GameObject& host = engine::GameObject::Create("MonetizationObject");
    host.AddComponent<MonetizationHost>();
    engine::DontDestroyOnLoad(&host);
    state.host = host;
    state.keepScreenAwake = true;
    // The remote defaults do not wait for acceptance; only the steps behind the privacy gate do.
    RegisterRemoteDefaults();
    ShowPrivacyPanel();
}

void VisitPrivacyPolicy() {
    AdsManager::ExtendAppOpenTime();
    const auto privacy = LoadConfiguration<PrivacyConfiguration>(MonetizationConfigurationsPath::Privacy);
    DevicePlatformInfo::OpenUrl(privacy.PrivacyPolicyLink);
}

void OnConsentCompleted(const UMPResult& result) {
    Message::Log(Tag::UMP, std::string(UMPStatusName(result.Status)) + ": " + result.Message);
    BootstrapState& state = State();
    // The first result brings the services up whatever its status, so a failed consent flow does
    // not hold back analytics and ads. Later results skip this block.
    if (!state.SDKsFlag) {
        AnalyticsManager::Initialize();
        AdsManager::Initialize();
        state.SDKsFlag = true;
    }
    // Runs for each successful form, the first included, and after the block above so that the
    // services have been initialised.
    if (result.Status == UMPStatus::ShowSuccess) ConsentManager::UpdateAllServices();
}

}  // namespace MonetizationInitializeOnLoad

}  // namespace monetization
