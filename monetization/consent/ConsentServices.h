#pragma once
// The services that take the two consent facts: attribution (data-sharing record), the first ad network
// (do-not-sell and user consent) and analytics (consent states). Each is registered by its service when it
// starts and receives the current facts at once.

#include "monetization/consent/ConsentManager.h"

namespace monetization {

class SimAdjust;
class SimMax;
class SimFirebaseAnalytics;

class AdjustConsentSettings final : public IConsentSettingsService {
public:
    explicit AdjustConsentSettings(SimAdjust& sdk) : _sdk(sdk) {}
    void ApplySettings(const ConsentInfo& info) override;

private:
    SimAdjust& _sdk;
};

class ApplovinConsentSettings final : public IConsentSettingsService {
public:
    explicit ApplovinConsentSettings(SimMax& sdk) : _sdk(sdk) {}
    void ApplySettings(const ConsentInfo& info) override;

private:
    SimMax& _sdk;
};

class FirebaseConsentSettings final : public IConsentSettingsService {
public:
    explicit FirebaseConsentSettings(SimFirebaseAnalytics& sdk) : _sdk(sdk) {}
    void ApplySettings(const ConsentInfo& info) override;

private:
    SimFirebaseAnalytics& _sdk;
};

}  // namespace monetization
