/*
 * Translates the same two consent facts into the terms of each SDK. Every ApplySettings call sends
 * the full state, so it can be repeated after each change and depends on no earlier call.
 */
#include "monetization/consent/ConsentServices.h"

#include <nlohmann/json.hpp>

#include "monetization/ads/sim/SimMax.h"
#include "monetization/analytics/AnalyticsStandIns.h"
#include "monetization/core/Message.h"

namespace monetization {

namespace {
const char* OneZero(bool value) {
    return value ? "1" : "0";
}
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void AdjustConsentSettings::ApplySettings(const ConsentInfo& info) {
    // No overall enabled state: only the partner's granular options.
    const nlohmann::json record = {{"Enabled", nullptr},
                                   {"Granular",
                                    {{"google_dma",
                                      {{"eea", OneZero(info.IsEuropeArea)},
                                       {"ad_personalization", OneZero(info.IsPersonalized)},
                                       {"ad_user_data", OneZero(info.IsPersonalized)}}}}}};
    // A European player without personalisation is sent as eea "1", ad_personalization "0" and
    // ad_user_data "0"; the flags travel as text, not as booleans.
    _sdk.TrackThirdPartySharing(record);
    Message::Log(Tag::Adjust, "Consent Updated!");
}

void ApplovinConsentSettings::ApplySettings(const ConsentInfo& info) {
    // One fact drives both flags, and they are always opposite: IsPersonalized false gives
    // do-not-sell true and user consent false. The region is not consulted.
    _sdk.SetDoNotSell(!info.IsPersonalized);
    _sdk.SetHasUserConsent(info.IsPersonalized);
    Message::Log(Tag::Applovin, std::string("DoNotSell : ") + TrueFalse(!info.IsPersonalized));
    Message::Log(Tag::Applovin, std::string("HasUserConsent : ") + TrueFalse(info.IsPersonalized));
}

void FirebaseConsentSettings::ApplySettings(const ConsentInfo& info) {
    const std::string status = info.IsPersonalized ? "Granted" : "Denied";
    Message::Log(Tag::Firebase, "Consent Status: " + status);
    // Both storage states are granted whatever the player chose; only the user-data and
    // personalisation states follow the answer.
    _sdk.SetConsent({{"AnalyticsStorage", "Granted"},
                     {"AdStorage", "Granted"},
                     {"AdUserData", status},
                     {"AdPersonalization", status}});
}

}  // namespace monetization
