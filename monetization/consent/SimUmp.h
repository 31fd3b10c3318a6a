#pragma once
// Stand-in of the consent platform ("UMP" in the sim configuration): the consent information update, the
// consent form and the privacy-options form. Answers come on the stand-in's worker; a form is drawn with
// the engine's UI on the main thread (SimUmp::Tick) with "Consent", "Do not consent" and "Manage options",
// and game time stands still while it is up. Its answer is written to the device's consent values
// ("IABTCF_gdprApplies", "IABTCF_PurposeConsents", read back through DeviceConsentValues) before the
// form's callback runs.
//
// Calls: "Update", "LoadForm", "ShowForm", "ShowPrivacyOptions" (a failure answers with an error).
// Settings: "region" ("EEA" or "Other", default "Other"; the request's debug geography overrides it),
// "answer" ("accept", "reject", "manage", or "player": the desktop default; a run that waits for the
// stand-ins defaults to "accept"). In the EEA ads may be requested once a form has been answered on
// this device; elsewhere at once.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/StandIn.h"
#include "monetization/internet/BackgroundPause.h"

namespace engine {
class GameObject;
}

namespace monetization {

enum class UmpDebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    bool hasDebugSettings = false;
    UmpDebugGeography DebugGeography = UmpDebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

// The device's consent values, as the ad SDK's application-preferences reader gives them (main thread):
// a missing text reads "", a missing number 0.
namespace DeviceConsentValues {
std::string GetString(const std::string& key);
int GetInt(const std::string& key);
}  // namespace DeviceConsentValues

class SimUmp final : public engine::StandIn {
public:
    using ErrorCallback = std::function<void(std::optional<std::string> error)>;

    explicit SimUmp(engine::ServicePlatform& platform);
    ~SimUmp() override;

    void Update(const ConsentRequestParameters& parameters, ErrorCallback callback);
    bool CanRequestAds() const;
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const;
    void LoadForm(ErrorCallback callback);
    // Any thread; the form comes up on the next main-thread tick.
    void ShowForm(ErrorCallback callback);
    void ShowPrivacyOptionsForm(ErrorCallback callback);

    // Main thread, every frame: brings up a requested form and answers a scripted one.
    void Tick();
    bool formVisible() const { return _form.Get() != nullptr; }
    // The form's buttons (the player, or a test).
    void AnswerForm(const std::string& purposeConsents);
    static constexpr const char* kAcceptAll = "11111111111";
    static constexpr const char* kRejectAll = "00000000000";
    static constexpr const char* kManaged = "11110000000";

private:
    bool InEea() const;
    void RequestForm(const char* call, ErrorCallback callback);

    mutable std::mutex _mutex;
    std::optional<UmpDebugGeography> _debugGeography;
    std::vector<ErrorCallback> _pendingForms;  // asked for, not yet up
    ErrorCallback _shownForm;                  // up, waiting for an answer
    bool _answeredHere = false;                // a form has been answered on this device (mirrors the values)
    engine::Ref<engine::GameObject> _form;
    int _framesShown = 0;
    BackgroundPause _pause;  // game time stands while the form is up
};

}  // namespace monetization
