/*
 * Runs the analytics manager against simulated AppMetrica, Firebase and Adjust services and checks
 * what they recorded, together with the log and the per-service files. Where a test sets service
 * outcomes or remote values, it does so before Create. From Create on AppMetrica receives events,
 * while Firebase holds them back until its dependency check has answered and Initialize has run.
 * Ad revenue goes to the same services, with a detour over the dispatcher when it is reported from
 * another thread. The last two tests look for secrets in the output and for calls made off the
 * main thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "PackageFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Assert.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/config/Configurations.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization::testing {
namespace {

using nlohmann::json;

// The stand-ins keep parameters in sending order; comparisons here are by value.
json Plain(const nlohmann::ordered_json& value) {
    // The round trip through text gives a json object, which sorts its keys. Two ordered_json
    // objects with the same members in a different order would compare unequal.
    return json::parse(value.dump());
}

// The fixture does not call Create, so a test can still set outcomes and remote values first. Each
// test then calls Create itself and uses StartAll when it needs every network running.
class AnalyticsTest : public PackageFixture {
protected:
    AnalyticsState& analytics() { return context().analytics(); }
    // Firebase's dependency check answered and the networks initialised.
    void StartAll() {
        // The answer to the check arrives with a later frame, so one frame has to pass before
        // Initialize if Firebase is to be ready when StartAll returns.
        // DependencyCheckRacesWithInitialisation covers the opposite order.
        analytics().firebase().CheckAndFixDependenciesAsync({});
        Frames(1);
        AnalyticsManager::Initialize();
    }
};

// What AppMetrica receives is written by the JSON library: every payload parses in the stand-in (which
// parses as the service would) and in the file, with texts intact and non-numbers as null.
TEST_F(AnalyticsTest, PayloadsSurviveEscapingAndNonNumbers) {
    // Create is enough here: AppMetrica takes events without StartAll.
    AnalyticsManager::Create();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        // The same expected value serves for the service and for the file, so the two outputs
        // cannot drift apart unnoticed.
        EventParams params;
        json expected;
    };
    // Each row covers one kind of value. 1LL << 40 does not fit in 32 bits, so a narrowed integer
    // would show, and 0.25 is exact in binary, so it compares equal without a tolerance. In the
    // last row neither 0xFF nor 0xFE can occur in UTF-8, and each becomes one replacement
    // character, EF BF BD, hence two of them.
    const Case cases[] = {
        {{{"quote", "say \"hi\""}, {"slash", "a\\b"}, {"ctl", "tab\tnew\nline\x01"}},
         {{"quote", "say \"hi\""}, {"slash", "a\\b"}, {"ctl", "tab\tnew\nline\x01"}}},
        {{{"nan", nan}, {"inf", inf}, {"neg", -inf}}, {{"nan", nullptr}, {"inf", nullptr}, {"neg", nullptr}}},
        {{{"empty", EventParams::array()}, {"nested", EventParams::object()}},
         {{"empty", json::array()}, {"nested", json::object()}}},
        {{{"Applovin", {{"Initialized", true}, {"CountryFound", "DE"}}}},
         {{"Applovin", {{"Initialized", true}, {"CountryFound", "DE"}}}}},
        {{{"unicode", "snipér ✓"}, {"int", 7}, {"long", 1LL << 40}, {"float", 0.25}},
         {{"unicode", "snipér ✓"}, {"int", 7}, {"long", 1LL << 40}, {"float", 0.25}}},
        {{{"bad utf8", std::string("\xff\xfe")}}, {{"bad utf8", "\xEF\xBF\xBD\xEF\xBF\xBD"}}},
    };
    for (const Case& c : cases) AnalyticsManager::SendEvent("Payload", c.params);

    SimAppMetrica& sim = analytics().appMetrica().service();
    EXPECT_EQ(sim.parseFailures(), 0u);
    const auto events = sim.Events();
    const auto lines = Lines("AppMetrica");
    // The loop below indexes both lists by case number, so a wrong size has to end the test here
    // instead of reading past the end.
    ASSERT_EQ(events.size(), std::size(cases));
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(json::parse(events[i].second.dump()), cases[i].expected) << i;
        EXPECT_EQ(lines[i]["params"], cases[i].expected) << i;
        EXPECT_EQ(lines[i]["name"], "Payload");
    }
    // The obsolete nested form: a, b, c is {"a":{"b":"c"}}; an empty list is refused.
    AnalyticsManager::SendAppMetricaEvent("Nested", std::vector<std::string>{"a", "b", "c"});
    AnalyticsManager::SendAppMetricaEvent("Nested", std::vector<std::string>{});
    // The last event is still the one with three values, which shows that the empty list added
    // nothing. The parentheses around the json value keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(Plain(sim.Events().back().second), (json{{"a", {{"b", "c"}}}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event 'Nested' with no values was not sent"));
}

// Events before consent reach AppMetrica at once and Firebase on initialisation, in order, after the
// "Sending cached event" line; Firebase drops maps and "ad_impression" and spells booleans as text.
TEST_F(AnalyticsTest, FirebaseCachesUntilInitialisedAndConvertsParameters) {
    AnalyticsManager::Create();
    AnalyticsManager::SendEvent("GameData", EventParams{{"Level_1", "Start"}});
    AnalyticsManager::SendEvent("Monetization", EventParams{{"Applovin", {{"Initialized", true}}}, {"flag", true}});
    AnalyticsManager::SendEvent("ad_impression");
    // AppMetrica gets all three events, including the "ad_impression" that Firebase leaves out, so
    // the counts differ: three here, two for Firebase below.
    EXPECT_EQ(analytics().appMetrica().service().Events().size(), 3u);
    EXPECT_TRUE(analytics().firebase().service().Events().empty());

    StartAll();
    const auto firebase = analytics().firebase().service().Events();
    ASSERT_EQ(firebase.size(), 2u);
    EXPECT_EQ(firebase[0].first, "GameData");
    EXPECT_EQ(Plain(firebase[0].second), (json{{"Level_1", "Start"}}));
    // Only the map parameter is dropped, not the event that carries it: "Monetization" still
    // arrives with its flag.
    EXPECT_EQ(Plain(firebase[1].second), (json{{"flag", "True"}}));
    EXPECT_TRUE(log.Contains("[Monetization] [Firebase] Sending cached event 'GameData'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'Applovin' is a dictionary, and will be ignored."));
    EXPECT_EQ(Lines("FirebaseAnalytics").size(), 2u);
}

TEST_F(AnalyticsTest, TheCacheKeepsTheNewestEventsUpToItsLimit) {
    AnalyticsManager::Create();
    // Two events more than fit: E0 and E1 are pushed out, the cache is exactly full, and E2
    // becomes the oldest one left.
    for (std::size_t i = 0; i < FirebaseAnalyticsNetwork::kCacheLimit + 2; ++i) {
        AnalyticsManager::SendEvent("E" + std::to_string(i));
    }
    EXPECT_EQ(analytics().firebase().cachedCount(), FirebaseAnalyticsNetwork::kCacheLimit);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event cache full: dropped cached event 'E1'"));
    StartAll();
    const auto sent = analytics().firebase().service().Events();
    ASSERT_EQ(sent.size(), FirebaseAnalyticsNetwork::kCacheLimit);
    // The front of the list is the first event sent, so this checks both which events were dropped
    // and that the rest go out oldest first.
    EXPECT_EQ(sent.front().first, "E2");
}

// Consent may complete before the dependency check answers (a second launch): Firebase still starts once
// the check reports Available. A check that reports unavailable stops the caching instead.
TEST_F(AnalyticsTest, DependencyCheckRacesWithInitialisation) {
    SimFirebaseApp& app = analytics().firebaseApp();
    // The late answer has to be set before the check starts, so that Initialize below runs while
    // the check is still open.
    app.SetOutcome("CheckDependencies", engine::ServiceOutcome::Succeed(0.5));
    AnalyticsManager::Create();
    analytics().firebase().CheckAndFixDependenciesAsync({});
    AnalyticsManager::Initialize();
    EXPECT_FALSE(analytics().firebase().IsInitialized());
    // Initialize is not called a second time. The answer arriving during these frames has to
    // complete the start by itself.
    Frames(6);
    EXPECT_TRUE(analytics().firebase().IsInitialized());
    EXPECT_TRUE(analytics().adjust().IsInitialized());
    EXPECT_TRUE(log.Contains("[Monetization] [Firebase] DependencyStatus: Available"));
}

TEST_F(AnalyticsTest, UnavailableDependenciesStopTheCache) {
    analytics().firebaseApp().SetOutcome("CheckDependencies", engine::ServiceOutcome::Fail(1));
    AnalyticsManager::Create();
    // This event is cached because the check has not answered yet. The failed check must discard
    // it, while the two events sent later must not enter the cache at all; the count of zero below
    // covers both.
    AnalyticsManager::SendEvent("Early");
    analytics().firebase().CheckAndFixDependenciesAsync({});
    Frames(1);
    AnalyticsManager::Initialize();
    AnalyticsManager::SendEvent("Late");
    AnalyticsManager::SendEvent("Later");
    EXPECT_FALSE(analytics().firebase().IsInitialized());
    EXPECT_EQ(analytics().firebase().cachedCount(), 0u);
    // The count spans the whole test, so two sends after the failure must not log a warning each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("DependencyStatus: UnavailableOther"));
}

// Revenue reported from an ad service's threads runs on the main thread one tick later, in order; every
// network gets it in its own form.
TEST_F(AnalyticsTest, RevenueFromOtherThreadsMovesToTheMainThreadInOrder) {
    AnalyticsManager::Create();
    StartAll();
    std::vector<double> seen;
    // The handler writes to seen without a lock. That holds because it runs inside Tick on this
    // thread, after the reporting thread has been joined.
    analytics().OnAdRevenuePaidEvent.Subscribe([&](const AdRevenueInfo& info) { seen.push_back(info.Revenue); });
    std::thread sdk([] {
        for (int i = 1; i <= 3; ++i) {
            AnalyticsManager::ReportAdRevenue({.Platform = "AppLovin",
                                               .AdSource = "net",
                                               .AdUnitName = "unit",
                                               .Format = AdFormat::Banner,
                                               .Revenue = 1.0 * i});
        }
    });
    // Joining first makes the next check meaningful: all three reports have been made by then, and
    // still none has been delivered.
    sdk.join();
    EXPECT_TRUE(seen.empty());
    context().dispatcher().Tick();
    EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0, 3.0}));
    // Each impression is logged in its text form, the unit id left out.
    EXPECT_TRUE(
        log.Contains("Ad revenue paid: AdFormat : Banner Platform : AppLovin AdSource : net AdUnitName : "
                     "<redacted> Currency : USD Revenue : 3 AdPlacement : "));
    EXPECT_FALSE(log.Contains("AdUnitName : unit"));

    const auto firebase = analytics().firebase().service().Journal();
    // Journal entries that carry no name count as an empty string, so other kinds of calls are
    // passed over.
    EXPECT_EQ(std::count_if(firebase.begin(), firebase.end(),
                            [](const auto& c) { return c.detail.value("name", "") == "paid_ad_impression"; }),
              3);
    // Only the newest call is examined, so this has to come before anything else that makes Adjust
    // record a call.
    const auto adjust = analytics().adjust().service().Journal();
    EXPECT_EQ(adjust.back().detail["params"]["Source"], "applovin_max_sdk");
    // The copy is const, and operator[] on a const json value does not insert a missing key. The
    // keys read below therefore have to be in the payload, Level_0 included, although its text is
    // empty.
    const auto appMetrica = analytics().appMetrica().service().Journal().back().detail["params"];
    EXPECT_EQ(appMetrica["AdType"], "Banner");
    EXPECT_EQ(appMetrica["Payload"]["SDK_Version"], "5.5.0");
    EXPECT_EQ(appMetrica["Payload"]["Level_0"], "");

    // The price is 2.5 millionths and is reported as 2, so the fraction is not rounded up.
    // Reported from the main thread, it reaches AppMetrica without a Tick.
    AnalyticsManager::ReportInAppRevenue({.Price = 0.0000025, .ItemId = "gold"});
    EXPECT_EQ(analytics().appMetrica().service().Journal().back().detail["params"]["PriceMicros"], 2);
}

// ToString itself keeps the unit name; it is the log line in the test above that shows it
// redacted. The revenue 1500 / 1e6f is computed as a float, and widening it to double exposes the
// float's error, which gives 0.001500000013038516 instead of 0.0015.
TEST(AdRevenueInfoTest, TheTextFormNamesEveryFieldWithTheRevenueInItsShortestExactForm) {
    const AdRevenueInfo info{.Platform = "Admob",
                             .AdSource = "Admob_Native",
                             .AdUnitName = "ca-app-pub-0/1",
                             .Format = AdFormat::MRec,
                             .Revenue = static_cast<double>(1500 / 1e6f),
                             .AdPlacement = "none"};
    EXPECT_EQ(info.ToString(),
              "AdFormat : MRec Platform : Admob AdSource : Admob_Native AdUnitName : ca-app-pub-0/1 Currency : USD "
              "Revenue : 0.001500000013038516 AdPlacement : none");
    // Fields left at their defaults keep their labels. An empty text leaves two spaces before the
    // next label and one at the end of the line.
    EXPECT_EQ(AdRevenueInfo{.Revenue = 0.25}.ToString(),
              "AdFormat : Banner Platform :  AdSource :  AdUnitName :  Currency : USD Revenue : 0.25 AdPlacement : ");
}

// The threshold is held as a float: 0.15 widens to slightly more, so four impressions of 0.05 reach it, not
// three; the twentieth impression reports the count.
TEST_F(AnalyticsTest, RevenueThresholdsFollowTheRemoteValues) {
    // The three values are in place before Create and before the first revenue report.
    RemoteConfigManager::AddOrUpdateValue("Taichi_Enabled", true);
    RemoteConfigManager::AddOrUpdateValue("Taichi_MaxValue", 0.15f);
    RemoteConfigManager::AddOrUpdateValue("Taichi_AdImpressionCount", 20);
    AnalyticsManager::Create();
    StartAll();
    auto custom = [&] {
        std::vector<json> values;
        for (const auto& [name, params] : analytics().firebase().service().Events())
            if (name == "custom_ad_impression") values.push_back(params["value"]);
        return values;
    };
    // Three impressions add up to about 0.15, just below the widened threshold of about
    // 0.150000006. The fourth brings the sum to 0.2, and that whole sum is reported, not just the
    // part above the threshold.
    for (int i = 0; i < 3; ++i) AnalyticsManager::ReportAdRevenue({.Revenue = 0.05});
    EXPECT_TRUE(custom().empty());
    AnalyticsManager::ReportAdRevenue({.Revenue = 0.05});
    ASSERT_EQ(custom().size(), 1u);
    EXPECT_NEAR(custom()[0].get<double>(), 0.2, 1e-12);
    // Reporting starts the stored sum again from zero.
    EXPECT_EQ(engine::PlayerPrefs::GetString("revenue_add"), "0");
    // With the four impressions above these make twenty, the configured count. The default of -1
    // in the next check tells a counter reset to 0 from one that was never stored.
    for (int i = 0; i < 16; ++i) AnalyticsManager::ReportAdRevenue({.Revenue = 0.05});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ImpressionCount", -1), 0);
    // Twenty impressions of 0.05 come to 1.0, so the expected value covers the whole run even
    // though revenue_add was reset on the way. The tolerance absorbs the rounding of repeated
    // addition.
    bool counted = false;
    for (const auto& [name, params] : analytics().firebase().service().Events())
        counted = counted || (name == "count_ad_impression" && std::abs(params["value"].get<double>() - 1.0) < 1e-9);
    EXPECT_TRUE(counted);
}

// Keys and tokens stay in their settings files: not in the log, the files or the trace.
TEST_F(AnalyticsTest, KeysAndTokensAreNeverWritten) {
    std::vector<std::string> traced;
    // Subscribed before Create so that the calls made while starting are traced too. The handler
    // refers to traced, which is declared first and so outlives the subscription.
    auto sub =
        platform.traced.SubscribeScoped([&](std::string_view, const json& fields) { traced.push_back(fields.dump()); });
    AnalyticsManager::Create();
    StartAll();
    AnalyticsManager::SendEvent("GameData", EventParams{{"Level_1", "Start"}});
    const std::string key =
        LoadConfiguration<AppMetricaConfiguration>(MonetizationConfigurationsPath::AppMetrica).ApiKey;
    const std::string token = LoadConfiguration<AdjustConfiguration>(MonetizationConfigurationsPath::Adjust).AppToken;
    // An empty string is found at position 0 of any text, so the searches below only mean
    // something when both values were really loaded.
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(token.empty());
    std::string everything;
    // The line breaks keep the end of one record and the start of the next from joining into a
    // false match.
    for (const auto& record : log.Records()) everything += record.text + "\n";
    for (const auto& line : traced) everything += line + "\n";
    for (const char* service : {"AppMetrica", "FirebaseAnalytics", "Adjust"}) everything += FileText(service);
    for (const auto& call : analytics().appMetrica().service().Journal()) everything += call.detail.dump();
    for (const auto& call : analytics().adjust().service().Journal()) everything += call.detail.dump();
    // Without any trace lines, the search would pass over the trace without having tested it.
    EXPECT_FALSE(traced.empty());
    EXPECT_EQ(everything.find(key), std::string::npos);
    EXPECT_EQ(everything.find(token), std::string::npos);
}

// Everything but the dispatcher and revenue reports belongs to the main thread; debug builds say so.
TEST_F(AnalyticsTest, MainThreadCallsFromAnotherThreadAreCaught) {
#ifdef NDEBUG
    GTEST_SKIP() << "main-thread checks are debug-only";
#else
    // The state is fetched on the main thread, so the other thread makes just the one call under
    // test.
    RemoteConfigManagerState& remote = context().remote();
    engine::ScopedAssertCapture asserts;
    std::thread other([&] { remote.AddOrUpdateValue("Off", 1); });
    // The join has to come before the counts are read, since the assert is raised on the other
    // thread.
    other.join();
    EXPECT_GE(asserts.count(), 1u);
    EXPECT_NE(asserts.last().find("AddOrUpdateValue off the main thread"), std::string::npos);
#endif
}

}  // namespace
}  // namespace monetization::testing
