/*
 * Drives the consent flow from a request to the consent SDK down to the preferences and services
 * that depend on its answer. Initialize chains update, load and show as nested callbacks, and each
 * way out ends in Complete, which hops from the SDK's thread to the main thread before the caller
 * hears of it. UpdateAdServingMode turns the device values into two stored preferences, and
 * ConsentInfo::FromPreferences hands these to the registered services. So preferences must be
 * refreshed before services are updated. ConsentState owns the SDK object and the flow, and the
 * free functions reach both through the current context.
 */
#include "monetization/consent/ConsentManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/ThreadDispatcher.h"
#include "monetization/core/DelayedActionManager.h"
#include "monetization/core/DeviceFacades.h"
#include "monetization/core/Message.h"
#include "monetization/core/MonetizationContext.h"
#include "monetization/core/Preferences.h"
#include "monetization/internet/InternetPanelManager.h"

namespace monetization {

std::string_view UMPStatusName(UMPStatus status) {
    switch (status) {
        case UMPStatus::HasConsent:
            return "HasConsent";
        case UMPStatus::Timeout:
            return "Timeout";
        case UMPStatus::UpdateError:
            return "UpdateError";
        case UMPStatus::CanRequestAds:
            return "CanRequestAds";
        case UMPStatus::LoadError:
            return "LoadError";
        case UMPStatus::ShowError:
            return "ShowError";
        case UMPStatus::ShowSuccess:
            return "ShowSuccess";
    }
    // Reached only by a value outside the enum, which gets the name of the zero status.
    return "HasConsent";
}

ConsentInfo ConsentInfo::FromPreferences() {
    return {MonetizationPreferences::ConsentEuropeanArea.Get(), MonetizationPreferences::PersonalizedAds.Get()};
}

// Needs at least ten characters, since index 9 is the highest one read; a shorter text counts as
// not personalised. "11110000000" passes indexes 0 to 3 and fails at 6, so it gives false, while
// eleven ones give true.
bool PersonalizedFromPurposeConsents(const std::string& purposes) {
    if (purposes.size() < 10) return false;
    for (const std::size_t index : {0u, 1u, 2u, 3u, 6u, 8u, 9u}) {
        if (purposes[index] != '1') return false;
    }
    return true;
}

// ---- the flow ----------------------------------------------------------------------------------------------

void NewAdmobConsent::Initialize(const ConsentConfiguration& settings,
                                 std::function<void(const UMPResult&)> onComplete) {
    m_ConsentSettings = settings;
    m_OnComplete = std::move(onComplete);
    // Complete sets this flag for every outcome, errors and Timeout included, so it tells that a
    // flow has finished before, not what the player chose. When it is set, the caller is answered
    // inside this call and no timeout is scheduled, but the update below still runs.
    if (MonetizationPreferences::HasUserConsent_UMP.Get()) {
        if (m_OnComplete) m_OnComplete(UMPResult{UMPStatus::HasConsent, "OK"});
    } else {
        // The delayed action holds a raw `this`, so it first checks through the weak token that
        // the flow still exists.
        std::weak_ptr<bool> alive = _alive;
        DelayedActionManager::Add(
            [this, alive] {
                if (alive.lock()) CheckTimeout();
            },
            static_cast<float>(settings.UMPLoadingTimeout), "UMP Timeout");
    }
    ConsentRequestParameters parameters;
    // Debug settings are filled in only for a forced geography. GDPR becomes EEA and any other
    // value except Disabled becomes NotEEA.
    if (settings.Geography != DebugGeography::Disabled) {
        parameters.hasDebugSettings = true;
        parameters.TagForUnderAgeOfConsent = false;
        parameters.DebugGeography =
            settings.Geography == DebugGeography::GDPR ? UmpDebugGeography::EEA : UmpDebugGeography::NotEEA;
        parameters.TestDeviceHashedIds = settings.DeviceIds;
    }
    // The SDK's callbacks run on its thread; this object lives as long as the package's context, which
    // stops the SDK's thread before it goes.
    _ump.Update(parameters, [this](std::optional<std::string> error) {
        Message::Log(Tag::UMP, "Updating consent form");
        if (error) return Complete({UMPStatus::UpdateError, *error});
        // No form is needed when ads may already be requested, so the chain ends here without
        // loading one.
        if (_ump.CanRequestAds()) return Complete({UMPStatus::CanRequestAds, "OK"});
        Message::Log(Tag::UMP, "Loading consent form");
        _ump.LoadForm([this](std::optional<std::string> loadError) {
            if (loadError) return Complete({UMPStatus::LoadError, *loadError});
            // Set before the form is shown, because the player may take longer to answer than the
            // timeout allows. It is atomic since CheckTimeout reads it on another thread.
            m_ConsentLoaded = true;
            _ump.ShowForm([this](std::optional<std::string> showError) {
                if (showError) return Complete({UMPStatus::ShowError, *showError});
                // Queued ahead of the completion, so that the caller's handler already finds the
                // new facts in the preferences. It is queued at all because the device values are
                // read on the main thread.
                _dispatcher.Enqueue([] { UpdateAdServingMode(); });
                Complete({UMPStatus::ShowSuccess, "OK"});
            });
        });
    });
}

void NewAdmobConsent::Complete(UMPResult result) {
    // Set at once and not in the queued part, so a timeout check that runs before the queue is
    // drained already sees it.
    _completed = true;
    std::weak_ptr<bool> alive = _alive;
    _dispatcher.Enqueue([this, alive, result = std::move(result)] {
        if (!alive.lock()) return;
        MonetizationPreferences::HasUserConsent_UMP.Set(true);
        if (m_OnComplete) m_OnComplete(result);
    });
}

void NewAdmobConsent::CheckTimeout() {
    // A completion already on its way makes the timeout a false report.
    if (m_ConsentLoaded || _completed) {
        Message::LogWarning(Tag::UMP, "Skipping consent timeout because form is already loaded, showed or accepted");
        return;
    }
    // Neither an outcome nor a loaded form arrived in time. The SDK calls are not cancelled, so a
    // late answer still goes through Complete.
    Complete({UMPStatus::Timeout, "OK"});
}

bool NewAdmobConsent::PrivacyOptionsRequired() const {
    return _ump.PrivacyOptionsStatus() == PrivacyOptionsRequirementStatus::Required;
}

void NewAdmobConsent::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete) {
    std::weak_ptr<bool> alive = _alive;
    _ump.ShowPrivacyOptionsForm([this, alive, onComplete](std::optional<std::string> error) {
        _dispatcher.Enqueue([alive, onComplete, error] {
            if (!alive.lock()) return;
            if (!error) {
                // Must come before the push, because UpdateAllServices reads the preferences this
                // call writes.
                UpdateAdServingMode();
                // A changed choice reaches every service at once, not only the next ad request.
                ConsentManager::UpdateAllServices();
            }
            if (onComplete) onComplete(error);
        });
    });
}

// After a "manage" answer in the EEA the device holds 1 and "11110000000", which stores European
// area true and personalised ads false. A missing gdprApplies reads 0 and therefore stores false.
void NewAdmobConsent::UpdateAdServingMode() {
    const std::string purposes = DeviceConsentValues::GetString("IABTCF_PurposeConsents");
    const int gdprApplies = DeviceConsentValues::GetInt("IABTCF_gdprApplies");
    Message::Log(Tag::UMP, "PurposeConsents = " + purposes + ", gdprApplies = " + std::to_string(gdprApplies));
    MonetizationPreferences::ConsentEuropeanArea.Set(gdprApplies == 1);
    MonetizationPreferences::PersonalizedAds.Set(PersonalizedFromPurposeConsents(purposes));
}

// ---- the state and the facade ------------------------------------------------------------------------------

ConsentState::ConsentState(MonetizationContext& context)
    : _sim(std::make_unique<SimUmp>(context.platform())),
      _ump(std::make_unique<NewAdmobConsent>(*_sim, context.dispatcher())) {
    ConsentServices.reserve(4);
}

ConsentState::~ConsentState() {
    // The SDK's thread stops before the flow it calls back into goes.
    _sim.reset();
    // The resets are written out because members would otherwise be destroyed in reverse order of
    // declaration, the flow before the SDK object it refers to.
    _ump.reset();
}

namespace ConsentManager {

namespace {
ConsentState& State() {
    return MonetizationContext::Current().consent();
}
}  // namespace

void InitializeAsync(std::function<void(const UMPResult&)> onComplete) {
    InternetPanelManager::WaitForInternetAsync([onComplete = std::move(onComplete)] {
        // Loaded inside the callback, so neither the configuration nor the state is touched until
        // the wait for the internet is over.
        const auto settings = LoadConfiguration<ConsentConfiguration>(MonetizationConfigurationsPath::Consent);
        State().UMP().Initialize(settings, onComplete);
    });
}

void AddAndUpdateConsentService(std::shared_ptr<IConsentSettingsService> service) {
    if (!service) return;
    // Applied before it is stored, so a service that registers late starts with the current facts
    // and need not wait for the next change. Nothing filters duplicates: a service added twice is
    // updated twice.
    service->ApplySettings(ConsentInfo::FromPreferences());
    State().ConsentServices.push_back(std::move(service));
}

void UpdateAllServices() {
    Message::Log(Tag::InAppPurchasing, "Updating all consent services");
    // Read once before the loop so that every service receives the same pair of facts.
    const ConsentInfo info = ConsentInfo::FromPreferences();
    for (const auto& service : State().ConsentServices) service->ApplySettings(info);
}

void Dispose() {
    State().ConsentServices.clear();
}

NewAdmobConsent& UMP() {
    return State().UMP();
}

}  // namespace ConsentManager

// ---- the settings button -----------------------------------------------------------------------------------

void ConsentPreferencesButton::Start() {
    // Decided once, when the button starts; a later change of region does not show or hide the
    // parent.
    if (engine::GameObject* parent = buttonParent.Get())
        parent->SetActive(ConsentManager::UMP().PrivacyOptionsRequired());
}

void ConsentPreferencesButton::OpenSettings() {
    // Further presses are ignored until the callback clears the flag, so one button has at most
    // one request open.
    if (isLoading) return;
    isLoading = true;
    MobileToast::Show("Loading Consent!", false);
    // The button may be destroyed while the form is up, so the callback holds a Ref and looks it
    // up again instead of capturing `this`.
    engine::Ref<ConsentPreferencesButton> self(this);
    ConsentManager::UMP().ShowPrivacyOptionsForm([self](std::optional<std::string> error) {
        ConsentPreferencesButton* button = self.Get();
        if (!button) return;
        button->isLoading = false;
        if (error) Message::LogError(Tag::UMP, "Failed to show privacy options with error : " + *error);
    });
}

}  // namespace monetization
