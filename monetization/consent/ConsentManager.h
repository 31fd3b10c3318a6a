#pragma once
// Consent: before analytics and ads start, the consent platform's flow runs (NewAdmobConsent): an update of
// the consent information, and the consent form when one is required. From the device's consent values the
// form leaves, two facts follow: whether GDPR applies (ConsentEuropeanArea) and whether personalised ads
// are allowed (PersonalizedAds). The consent services push them to the services that take them.
//
// The completion may run more than once in a launch (HasConsent at once, then the update's outcome; or
// Timeout, then the form's); every completion runs on the main thread, in order. Main thread, except where
// a call says otherwise.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "monetization/config/Configurations.h"
#include "monetization/consent/SimUmp.h"

namespace engine {
class ThreadDispatcher;
}

namespace monetization {

class MonetizationContext;

enum class UMPStatus {
    HasConsent = 0,
    Timeout = 1,
    UpdateError = 2,
    CanRequestAds = 3,
    LoadError = 4,
    ShowError = 5,
    ShowSuccess = 6
};
std::string_view UMPStatusName(UMPStatus status);

struct UMPResult {
    UMPStatus Status = UMPStatus::HasConsent;
    std::string Message;
};

struct ConsentInfo {
    bool IsEuropeArea = false;
    bool IsPersonalized = true;
    static ConsentInfo FromPreferences();
};

class IConsentSettingsService {
public:
    virtual ~IConsentSettingsService() = default;
    virtual void ApplySettings(const ConsentInfo& info) = 0;
};

// Purposes 1, 2, 3, 4, 7, 9 and 10 all consented (characters 0, 1, 2, 3, 6, 8, 9 are '1').
bool PersonalizedFromPurposeConsents(const std::string& purposeConsents);

class NewAdmobConsent {
public:
    NewAdmobConsent(SimUmp& ump, engine::ThreadDispatcher& dispatcher) : _ump(ump), _dispatcher(dispatcher) {}

    void Initialize(const ConsentConfiguration& settings, std::function<void(const UMPResult&)> onComplete);
    bool PrivacyOptionsRequired() const;
    // `onComplete` runs on the main thread: the error, or none after the facts were updated and pushed.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string> error)> onComplete);
    // Reads the device's consent values into the two facts.
    static void UpdateAdServingMode();

    ConsentConfiguration m_ConsentSettings;
    std::atomic<bool> m_ConsentLoaded{false};

private:
    void Complete(UMPResult result);
    void CheckTimeout();

    SimUmp& _ump;
    engine::ThreadDispatcher& _dispatcher;
    std::function<void(const UMPResult&)> m_OnComplete;
    std::atomic<bool> _completed{false};
    // A completion queued for the main thread after this object has gone is dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class ConsentState {
public:
    explicit ConsentState(MonetizationContext& context);
    ~ConsentState();

    SimUmp& umpSdk() { return *_sim; }
    NewAdmobConsent& UMP() { return *_ump; }
    std::vector<std::shared_ptr<IConsentSettingsService>> ConsentServices;
    void Tick() { _sim->Tick(); }

private:
    std::unique_ptr<SimUmp> _sim;
    std::unique_ptr<NewAdmobConsent> _ump;
};

namespace ConsentManager {
// Waits until the device is online, then starts the flow. Returns once it has started.
void InitializeAsync(std::function<void(const UMPResult&)> onComplete);
void AddAndUpdateConsentService(std::shared_ptr<IConsentSettingsService> service);
void UpdateAllServices();
void Dispose();
NewAdmobConsent& UMP();
}  // namespace ConsentManager

// The settings screen's privacy-options button.
class ConsentPreferencesButton final : public engine::Behaviour {
public:
    ConsentPreferencesButton() : Behaviour(engine::FrameHooks::None) {}
    engine::Ref<engine::GameObject> buttonParent;
    bool isLoading = false;
    void OpenSettings();

protected:
    void Start() override;
};

}  // namespace monetization
