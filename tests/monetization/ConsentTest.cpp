/*
 * Drives the consent flow against a simulated UMP service whose region, answers, delays and
 * failures come from a JSON configuration. Start stores that configuration and begins the flow,
 * Run moves frames and consent ticks forward together, and each completion is collected as text in
 * results. The tests compare that whole list, so a missing, repeated or reordered completion
 * fails. The later tests cover a launch with stored consent, a choice changed through the privacy
 * options, and the rule that turns purpose consents into personalised ads.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "monetization/consent/ConsentManager.h"
#include "monetization/core/Preferences.h"

namespace monetization::testing {
namespace {

// Keeps one entry per call, so a test sees how often the settings were pushed as well as their
// last value.
class RecordingService final : public IConsentSettingsService {
public:
    void ApplySettings(const ConsentInfo& info) override { applied.push_back(info.IsPersonalized); }
    std::vector<bool> applied;
};

class ConsentTest : public PackageFixture {
protected:
    void Start(nlohmann::json ump) {
        // The configuration has to be in place before InitializeAsync, which may already complete
        // during the call.
        platform.SetConfig({{"services", {{"UMP", ump}}}});
        ConsentManager::InitializeAsync([this](const UMPResult& result) {
            results.push_back(std::string(UMPStatusName(result.Status)) + ":" + result.Message);
        });
    }
    // Consent is ticked by hand once after every frame, so service answers from that frame are in
    // before the tick.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            context().consent().Tick();
        }
    }
    std::vector<std::string> results;
};

TEST_F(ConsentTest, OutsideTheAreaTheUpdateCompletesOnceAndTheTimeoutStaysQuiet) {
    Start({{"region", "Other"}});
    // Long enough to pass the timeout, as the "Skipping consent timeout" line checked below shows.
    Run(150);
    EXPECT_EQ(results, std::vector<std::string>{"CanRequestAds:OK"});
    EXPECT_TRUE(MonetizationPreferences::HasUserConsent_UMP.Get());
    EXPECT_TRUE(log.Contains("Skipping consent timeout because form is already loaded, showed or accepted"));
}

// One row of the form tests: what the service is told to do, the completions expected in order,
// and the stored choice at the end.
struct FormCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    nlohmann::json ump;
    std::vector<std::string> results;
    bool personalized;
};

// GoogleTest finds this through the namespace of FormCase and prints the row's name in place of
// its raw bytes.
void PrintTo(const FormCase& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds only the parameter, because ConsentTest already brings in the GoogleTest
// base class.
class ConsentFormTest : public ConsentTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ConsentFormTest, CompletesInOrder) {
    const FormCase& c = GetParam();
    Start(c.ump);
    // Has to outlast the timeout and also the slowest form, which has a delay of 12.
    Run(200);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(MonetizationPreferences::PersonalizedAds.Get(), c.personalized);
}

// The delays of 8 and 12 lie on either side of the timeout: the first form completes alone, the
// second after a Timeout completion, so a caller can be called twice. Only a refusal ends with
// personalised ads off; errors and timeouts leave them on.
INSTANTIATE_TEST_SUITE_P(
    Orders, ConsentFormTest,
    ::testing::Values(FormCase{"Accepted", {{"region", "EEA"}, {"answer", "accept"}}, {"ShowSuccess:OK"}, true},
                      FormCase{"Refused", {{"region", "EEA"}, {"answer", "reject"}}, {"ShowSuccess:OK"}, false},
                      FormCase{"SlowFormAfterTheTimeout",
                               {{"region", "EEA"}, {"calls", {{"LoadForm", {{"outcome", "succeed"}, {"delay", 12}}}}}},
                               {"Timeout:OK", "ShowSuccess:OK"},
                               true},
                      FormCase{"SlowFormBeforeTheTimeout",
                               {{"region", "EEA"}, {"calls", {{"LoadForm", {{"outcome", "succeed"}, {"delay", 8}}}}}},
                               {"ShowSuccess:OK"},
                               true},
                      FormCase{"UpdateFails",
                               {{"calls", {{"Update", {{"outcome", "fail"}, {"message", "no network"}}}}}},
                               {"UpdateError:no network"},
                               true},
                      FormCase{"LoadFails",
                               {{"region", "EEA"}, {"calls", {{"LoadForm", {{"outcome", "fail"}, {"message", "x"}}}}}},
                               {"LoadError:x"},
                               true},
                      FormCase{"ShowFails",
                               {{"region", "EEA"}, {"calls", {{"ShowForm", {{"outcome", "fail"}, {"message", "y"}}}}}},
                               {"ShowError:y"},
                               true},
                      FormCase{"NeverAnswers", {{"calls", {{"Update", "never"}}}}, {"Timeout:OK"}, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ConsentTest, ALaterLaunchCompletesAtOnceThenWithTheUpdate) {
    MonetizationPreferences::HasUserConsent_UMP.Set(true);
    Start({{"region", "Other"}});
    // No frame has run yet, so stored consent completes inside InitializeAsync itself. The update
    // adds a second completion later.
    EXPECT_EQ(results, std::vector<std::string>{"HasConsent:OK"});
    Run(3);
    EXPECT_EQ(results, (std::vector<std::string>{"HasConsent:OK", "CanRequestAds:OK"}));
}

TEST_F(ConsentTest, PrivacyOptionsPushTheNewChoiceToEveryService) {
    Start({{"region", "EEA"}, {"answer", "player"}});
    Run(5);
    // The "player" answer leaves the form open until AnswerForm is called, so the form has to be
    // up before it can be answered.
    ASSERT_TRUE(context().consent().umpSdk().formVisible());
    context().consent().umpSdk().AnswerForm(SimUmp::kAcceptAll);
    Run(3);
    ASSERT_EQ(results, std::vector<std::string>{"ShowSuccess:OK"});
    auto service = std::make_shared<RecordingService>();
    ConsentManager::AddAndUpdateConsentService(service);
    ASSERT_TRUE(ConsentManager::UMP().PrivacyOptionsRequired());
    // Starts with a text so that nullopt at the end proves that the callback ran and reported no
    // error.
    std::optional<std::string> error = "not called";
    ConsentManager::UMP().ShowPrivacyOptionsForm([&](std::optional<std::string> e) { error = e; });
    Run(3);
    context().consent().umpSdk().AnswerForm(SimUmp::kRejectAll);
    Run(3);
    EXPECT_EQ(error, std::nullopt);
    // The first entry comes from adding the service, which applies the current choice at once, and
    // the second from the new answer in the privacy options.
    EXPECT_EQ(service->applied, (std::vector<bool>{true, false}));
    EXPECT_FALSE(MonetizationPreferences::PersonalizedAds.Get());
    EXPECT_TRUE(MonetizationPreferences::ConsentEuropeanArea.Get());
}

// Character n of the string stands for purpose n. A zero in sixth place changes nothing, a zero in
// seventh place refuses, and nine granted purposes are still refused because the string is too
// short.
TEST(PurposeConsentsTest, PersonalisedAdsNeedTheSevenPurposes) {
    EXPECT_TRUE(PersonalizedFromPurposeConsents("1111111111"));
    EXPECT_TRUE(PersonalizedFromPurposeConsents("1111101111")) << "purpose 6 is not needed";
    EXPECT_FALSE(PersonalizedFromPurposeConsents("1111110111")) << "purpose 7 is";
    EXPECT_FALSE(PersonalizedFromPurposeConsents("111111111")) << "nine characters";
    EXPECT_FALSE(PersonalizedFromPurposeConsents(""));
}

}  // namespace
}  // namespace monetization::testing
