/*
 * Simulates the consent SDK: requests are recorded and answered with scripted outcomes, and forms
 * pass through a queue from the calling thread to the main thread. RequestForm puts a callback in
 * _pendingForms, Tick moves it to _shownForm and builds the form, and AnswerForm stores the choice
 * and posts the callback. _mutex guards the queue, the shown callback, the debug geography and the
 * answered flag, while the form object and its frame count belong to the main thread.
 */
#include "monetization/consent/SimUmp.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/RectTransform.h"
#include "monetization/core/PanelUi.h"

namespace monetization {

namespace {
constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";
}  // namespace

std::string DeviceConsentValues::GetString(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key) : std::string();
}

int DeviceConsentValues::GetInt(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key) : 0;
}

SimUmp::SimUmp(engine::ServicePlatform& platform) : StandIn("UMP", platform) {
    // The presence of the key counts, not its content, so a refusal from an earlier run is an
    // answer too.
    _answeredHere = engine::PlayerPrefs::HasKey(kPurposeConsents);
}

SimUmp::~SimUmp() {
    // Called here because this class's members are destroyed before the base destructor runs, and
    // callbacks still being delivered may use them.
    Shutdown();
}

// Takes _mutex, which is not recursive, so callers must not hold it. That is why CanRequestAds and
// AnswerForm call this before they lock.
bool SimUmp::InEea() const {
    std::lock_guard lock(_mutex);
    if (_debugGeography == UmpDebugGeography::EEA) return true;
    if (_debugGeography == UmpDebugGeography::NotEEA) return false;
    return settings().value("region", std::string("Other")) == "EEA";
}

void SimUmp::Update(const ConsentRequestParameters& parameters, ErrorCallback callback) {
    const char* geography = parameters.DebugGeography == UmpDebugGeography::EEA      ? "EEA"
                            : parameters.DebugGeography == UmpDebugGeography::NotEEA ? "NotEEA"
                                                                                     : "Disabled";
    // Only the number of test device ids is recorded, not the ids themselves.
    Record("Update", {{"TagForUnderAgeOfConsent", parameters.TagForUnderAgeOfConsent},
                      {"DebugSettings", parameters.hasDebugSettings},
                      {"DebugGeography", geography},
                      {"TestDeviceHashedIds", parameters.TestDeviceHashedIds.size()}});
    {
        std::lock_guard lock(_mutex);
        // An update without debug settings clears an override left by an earlier one. This happens
        // before the answer is scheduled, so CanRequestAds in the callback already uses the new
        // geography.
        _debugGeography = parameters.hasDebugSettings && parameters.DebugGeography != UmpDebugGeography::Disabled
                              ? std::optional(parameters.DebugGeography)
                              : std::nullopt;
    }
    Answer(
        "Update", [callback] { callback(std::nullopt); },
        [callback](const engine::ServiceOutcome& outcome) {
            callback(outcome.message.empty() ? "Consent information update failed" : outcome.message);
        });
}

bool SimUmp::CanRequestAds() const {
    if (!InEea()) return true;
    std::lock_guard lock(_mutex);
    return _answeredHere;
}

PrivacyOptionsRequirementStatus SimUmp::PrivacyOptionsStatus() const {
    return InEea() ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

void SimUmp::LoadForm(ErrorCallback callback) {
    Record("LoadForm");
    Answer(
        "LoadForm", [callback] { callback(std::nullopt); },
        [callback](const engine::ServiceOutcome& outcome) {
            callback(outcome.message.empty() ? "Consent form failed to load" : outcome.message);
        });
}

void SimUmp::ShowForm(ErrorCallback callback) {
    RequestForm("ShowForm", std::move(callback));
}

void SimUmp::ShowPrivacyOptionsForm(ErrorCallback callback) {
    RequestForm("ShowPrivacyOptions", std::move(callback));
}

void SimUmp::RequestForm(const char* call, ErrorCallback callback) {
    Record(call);
    const engine::ServiceOutcome outcome = OutcomeOf(call);
    // This outcome simulates an SDK that stays silent: no form comes up and the callback is
    // dropped.
    if (outcome.kind == engine::OutcomeKind::Never) return;
    if (outcome.kind == engine::OutcomeKind::Fail) {
        const std::string message = outcome.message.empty() ? "Consent form failed to show" : outcome.message;
        Post(outcome.delaySeconds, [callback, message] { callback(message); });
        return;
    }
    std::lock_guard lock(_mutex);
    // Requests made while a form is up wait here and are shown one at a time, in the order they
    // came.
    _pendingForms.push_back(std::move(callback));
}

void SimUmp::Tick() {
    if (!_form.Get()) {
        {
            // The lock covers only the queue and is released before the form is built.
            std::lock_guard lock(_mutex);
            if (_pendingForms.empty()) return;
            _shownForm = std::move(_pendingForms.front());
            _pendingForms.erase(_pendingForms.begin());
        }
        engine::GameObject& root = engine::GameObject::Create("SimulatedConsentForm");
        // Keeps the form alive across a scene change, since its callback is still waiting for an
        // answer.
        engine::DontDestroyOnLoad(&root);
        engine::RectTransform& canvas = PanelUi::MakeCanvas(root, PanelUi::kFullScreenAdOrder);
        PanelUi::AddBlocker(canvas);
        PanelUi::AddLabel(canvas, "We value your privacy", {0.0f, 320.0f}, 64);
        PanelUi::AddLabel(canvas, "Partners and we use your data for personalised ads and measurement.", {0.0f, 200.0f},
                          36);
        PanelUi::AddButton(canvas, "Consent", "Consent", {0.0f, 20.0f}, [this] { AnswerForm(kAcceptAll); });
        PanelUi::AddButton(canvas, "DoNotConsent", "Do not consent", {0.0f, -120.0f},
                           [this] { AnswerForm(kRejectAll); });
        PanelUi::AddButton(canvas, "ManageOptions", "Manage options", {0.0f, -260.0f},
                           [this] { AnswerForm(kManaged); });
        _form = root;
        // The next tick counts to 1 and returns; the one after it counts to 2 and may answer.
        _framesShown = 0;
        // Held until AnswerForm releases it, so each form shown pairs one hold with one release.
        _pause.Hold(true, false, "consent form");
        return;
    }
    // A scripted viewer answers on the form's second frame (the form has been drawn once).
    if (++_framesShown < 2) return;
    const std::string fallback = platform().deterministic() ? "accept" : "player";
    const std::string answer = settings().value("answer", fallback);
    // With "player" none of the three comparisons match, and the form stays up until a button is
    // pressed.
    if (answer == "accept") AnswerForm(kAcceptAll);
    if (answer == "reject") AnswerForm(kRejectAll);
    if (answer == "manage") AnswerForm(kManaged);
}

void SimUmp::AnswerForm(const std::string& purposeConsents) {
    // With no form up there is nothing to answer, so a second press after the first does nothing.
    if (!_form.Get()) return;
    engine::Destroy(_form.Get());
    _form = {};
    _pause.Release();
    const bool eea = InEea();
    // Both values are written before the callback is posted, because the flow reads them as soon
    // as it hears of the answer.
    engine::PlayerPrefs::SetInt(kGdprApplies, eea ? 1 : 0);
    engine::PlayerPrefs::SetString(kPurposeConsents, purposeConsents);
    Record("Answered", {{"PurposeConsents", purposeConsents}});
    ErrorCallback callback;
    {
        std::lock_guard lock(_mutex);
        _answeredHere = true;
        callback = std::move(_shownForm);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        _shownForm = nullptr;
    }
    // Posted instead of called directly, so the callback does not run inside the button press but
    // arrives the way the other answers do.
    if (callback) Post(0.0, [callback] { callback(std::nullopt); });
}

}  // namespace monetization
