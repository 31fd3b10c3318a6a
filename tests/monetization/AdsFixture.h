#pragma once
// The package with its ads manager set up: the sim configuration given first (the stand-ins read it when
// they are made), both networks built and started, frames that also run what the simulated ads draw.

#include <nlohmann/json.hpp>

#include "PackageFixture.h"
#include "engine/core/Time.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/sim/SimAdScreen.h"
#include "monetization/ads/sim/SimMax.h"
#include "monetization/ads/sim/SimMobileAds.h"
#include "monetization/core/Preferences.h"

namespace monetization::testing {

class AdsFixture : public PackageFixture {
protected:
    // `services`: the "services" member of the sim configuration.
    void StartAds(nlohmann::json services = nlohmann::json::object()) {
        platform.SetConfig({{"services", services}});
        AdsManager::Initialize();
        AdFrames(25);  // the 2 s start, then the networks' answers
    }
    void AdFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            ads().Tick();
        }
    }
    // Until `done` holds (at most `limit` frames); false on the limit.
    template <class F>
    bool FramesUntil(F done, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            AdFrames(1);
        }
        return done();
    }
    AdsState& ads() { return context().ads(); }
    SimMax& max() { return ads().maxSdk(); }
    SimMobileAds& admob() { return ads().admobSdk(); }
    std::size_t Toasts(const std::string& text) {
        std::size_t count = 0;
        for (const auto& call : device->journal())
            count += call.kind == engine::DeviceCallKind::Toast && call.text == text;
        return count;
    }
};

}  // namespace monetization::testing
