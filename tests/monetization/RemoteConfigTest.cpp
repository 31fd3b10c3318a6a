/*
 * Fetches remote configuration over real HTTP from a server inside the test process and checks
 * which values reach the game. Start points the package at one of the server's paths, initializes
 * it and steps frames until the fetch reports. Values then arrive in two places: the live
 * configuration record, filled from the AdsSettings text, and the tunables, whose setters write
 * the fixture's own members. Bad answers must leave both unchanged, and typed reads must tell
 * whether a value came from the server, a registered default or neither.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "PackageFixture.h"
#include "monetization/analytics/AnalyticsManager.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"
#include "monetization/core/Preferences.h"
#include "monetization/remote/RemoteConfigManager.h"

namespace monetization::testing {
namespace {

using nlohmann::json;

// A loopback server with one document per path.
class LoopbackServer {
public:
    // Registers each path before the server starts to listen, then waits until it is running, so
    // an address handed out afterwards can be fetched at once and the destructor's stop has a
    // running server to act on.
    LoopbackServer() {
        // The body is captured by value because the handlers run long after this constructor has
        // returned.
        auto serve = [this](const char* path, std::string body) {
            _server.Get(path, [body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "application/json");
            });
        };
        // AdsSettings is a text that itself holds JSON, and the other values are texts too, so the
        // reader has to parse twice and convert "false" and "7" to their types.
        serve("/good", json{{"AdsSettings", R"({"NextInterstitialDelay":25,"ShowInternetPopup":false})"},
                            {"ShowBanner", "false"},
                            {"RateUsPanelLevel", "7"}}
                           .dump());
        serve("/empty", "");
        // The document breaks off after the key, so it cannot be parsed at all.
        serve("/invalid", "{\"AdsSettings\": ");
        // Valid JSON with the wrong kinds of value: a number and a bare boolean where texts are
        // expected.
        serve("/types", json{{"AdsSettings", 5}, {"ShowBanner", false}}.dump());
        // One member has the wrong type and one the right type, to show that they are judged
        // separately.
        serve("/member-types",
              json{{"AdsSettings", R"({"NextInterstitialDelay":"x","UseAdmobCollapsible":false})"}}.dump());
        serve("/array", "[1, 2]");
        // 10 MiB of spaces inside a well-formed document: its size is the trouble, not its syntax.
        serve("/huge", json{{"AdsSettings", std::string(10 * 1024 * 1024, ' ')}}.dump());
        // 99999999999 is a proper number but larger than 2147483647, the largest 32-bit int.
        serve("/range", json{{"RateUsPanelLevel", "99999999999"}, {"AdsSettings", "{}"}}.dump());
        // Answers only after 1.5 s, three times the 0.5 s timeout the tests use, so the client has
        // to give up first.
        _server.Get("/silent", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("{}", "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding happens before
        // the thread starts, so the port is known and can no longer change.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return, so the join can finish. Destroying a thread that
    // was not joined would end the whole program.
    ~LoopbackServer() {
        _server.stop();
        _thread.join();
    }
    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

class RemoteConfigTest : public PackageFixture {
protected:
    RemoteConfigTest() {
        MonetizationPreferences::PrivacyPolicy.Set(true);
        // Each tunable is a name with a getter and a setter over a member of this fixture.
        // std::get throws when the value holds another type, so a value that arrives unconverted
        // fails the test loudly.
        context().tunables().push_back({"ShowBanner", [this] { return RemoteTunable::Value(showBanner); },
                                        [this](const RemoteTunable::Value& v) { showBanner = std::get<bool>(v); }});
        context().tunables().push_back({"RateUsPanelLevel", [this] { return RemoteTunable::Value(rateUs); },
                                        [this](const RemoteTunable::Value& v) { rateUs = std::get<int>(v); }});
    }

    // Starts the package against this address (before the package's stand-ins exist); steps until the
    // fetch reported (at most `frames`).
    std::optional<bool> Start(const std::string& address, double timeout = 0.5, int frames = 40) {
        platform.SetConfig(json{{"services", {{"RemoteConfig", {{"address", address}, {"timeout", timeout}}}}}});
        MonetizationInitializeOnLoad::Activate();
        std::optional<bool> result;
        // Subscribed after activation but before Initialize starts the fetch, so the report cannot
        // be missed.
        RemoteConfigManager::OnFetchCompleteWithSuccess().Subscribe(
            [&](bool success, const std::string&) { result = success; });
        MonetizationInitializeOnLoad::Initialize();
        // Stops at the first report or after the given number of frames. An empty result therefore
        // means that no report came, which differs from a reported failure.
        for (int i = 0; i < frames && !result; ++i) engineInstance.Step();
        return result;
    }
    std::vector<json> RemoteSettingsEvents() {
        std::vector<json> events;
        // Both the event name and the key are checked, since the same service also receives other
        // events.
        for (const auto& [name, params] : context().analytics().appMetrica().service().Events())
            if (name == "Monetization" && params.contains("RemoteSettings")) events.push_back(params["RemoteSettings"]);
        return events;
    }

    // These two members play the game's own settings; their starting values are the defaults that
    // a failed fetch must leave in place.
    bool showBanner = true;
    int rateUs = 3;
};

TEST_F(RemoteConfigTest, AGoodDocumentUpdatesTheTunablesAndTheLiveRecordAndIsReportedOnce) {
    LoopbackServer server;
    ASSERT_EQ(Start(server.Address("/good")), true);
    EXPECT_FALSE(showBanner);
    EXPECT_EQ(rateUs, 7);
    const RemoteConfiguration& live = RemoteConfigManager::Configuration();
    EXPECT_EQ(live.NextInterstitialDelay, 25);
    EXPECT_FALSE(live.ShowInternetPopup);
    // The document does not mention this setting, so it keeps its default.
    EXPECT_TRUE(live.UseAdmobCollapsible);
    const auto events = RemoteSettingsEvents();
    ASSERT_EQ(events.size(), 1u);
    // The members from inside AdsSettings and the two tunables end up side by side in one event,
    // converted to their types: the text "7" is reported as the number 7. UseAdmobCollapsible is
    // absent because the server did not send it.
    EXPECT_EQ(events[0], (json{{"NextInterstitialDelay", 25},
                               {"ShowInternetPopup", false},
                               {"ShowBanner", false},
                               {"RateUsPanelLevel", 7}}));
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<bool>("ShowBanner").Source, FetchSource::RemoteValue);
    EXPECT_TRUE(log.Contains("RemoteConfig data loaded and ready for use."));
}

// Every bad answer loses nothing: the defaults stay, the live record keeps its values, and the game goes on.
TEST_F(RemoteConfigTest, BadDocumentsKeepEveryValue) {
    // reported is the result the fetch should announce. It is true for the two documents that
    // parse but hold wrong types, because the fetch itself succeeded; the wrong values are just
    // not applied.
    struct Case {
        const char* path;
        std::optional<bool> reported;
    };
    const Case cases[] = {{"/empty", false},   {"/invalid", false}, {"/types", true},
                          {"/array", false},   {"/huge", false},    {"/silent", false},
                          {"/missing", false}, {"refused", false},  {"/member-types", true}};
    LoopbackServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new engine per case gives the package a first start each time, so nothing from the
        // previous answer carries over. Services that the fixture had set up for its own engine
        // have to be added again.
        engine::Engine fresh(engine::EngineSettings{.frameDeltaTime = 0.1});
        fresh.AddSubsystem<engine::UiSystem>();
        fresh.AddSubsystem<engine::DeviceServices>().SetReachabilityOverride(
            engine::NetworkReachability::ViaLocalAreaNetwork);
        engine::ServicePlatform::Current().SetDeterministic(true);
        showBanner = true;
        rateUs = 3;
        // The whole list is assigned, not appended to, so each name is registered exactly once.
        context().tunables() = {{"ShowBanner", [this] { return RemoteTunable::Value(showBanner); },
                                 [this](const RemoteTunable::Value& v) { showBanner = std::get<bool>(v); }},
                                {"RateUsPanelLevel", [this] { return RemoteTunable::Value(rateUs); },
                                 [this](const RemoteTunable::Value& v) { rateUs = std::get<int>(v); }}};
        // "refused" is not a path on the server: it stands for port 1 on the loopback address,
        // where the connection is expected to be refused.
        const std::string address = std::string(c.path) == "refused" ? "http://127.0.0.1:1/x" : server.Address(c.path);
        // Measured in real time, because the fetch waits on a real socket while engine frames
        // advance a simulated clock. Even the silent server must not hold a case up for 5 s.
        const auto start = std::chrono::steady_clock::now();
        engine::ServicePlatform::Current().SetConfig(
            json{{"services", {{"RemoteConfig", {{"address", address}, {"timeout", 0.5}}}}}});
        MonetizationInitializeOnLoad::Activate();
        std::optional<bool> result;
        RemoteConfigManager::OnFetchCompleteWithSuccess().Subscribe([&](bool ok, const std::string&) { result = ok; });
        MonetizationInitializeOnLoad::Initialize();
        for (int i = 0; i < 40 && !result; ++i) fresh.Step();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // Compares optionals, so a fetch that never reports fails the case even where false is
        // expected.
        EXPECT_EQ(result, c.reported);
        EXPECT_TRUE(showBanner);
        EXPECT_EQ(rateUs, 3);
        const RemoteConfiguration& live = RemoteConfigManager::Configuration();
        EXPECT_EQ(live.NextInterstitialDelay, 10);
        EXPECT_TRUE(live.ShowInternetPopup);
        if (std::string(c.path) == "/member-types") {
            EXPECT_FALSE(live.UseAdmobCollapsible);  // the member of the right type still applies
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                     "AdsSettings member 'NextInterstitialDelay' has the wrong type"));
        }
        // Only a successful fetch reports the settings (here: the registered defaults).
        EXPECT_EQ(RemoteSettingsEvents().size(), c.reported == true ? 1u : 0u);
        // The game's frames go on after the answer.
        fresh.Step(3);
    }
}

// Where a value comes from, and the fixed log lines that say so.
TEST_F(RemoteConfigTest, TypedReadsReportTheirSource) {
    LoopbackServer server;
    // Stand-ins read their settings when they are created.
    platform.SetConfig(json{{"services", {{"RemoteConfig", {{"address", server.Address("/range")}}}}}});
    // The same key twice: the second value replaces the first with a warning, and the count of
    // defaults stays at 1.
    RemoteConfigManager::AddOrUpdateValue("intertimerFirst", 30.0f);
    RemoteConfigManager::AddOrUpdateValue("intertimerFirst", 45.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RemoteKey Updated : intertimerFirst"));
    EXPECT_TRUE(log.Contains("defaults length 1"));
    // Dependencies unknown: local defaults, then zero.
    auto registered = RemoteConfigManager::GetRemoteValue<float>("intertimerFirst");
    EXPECT_EQ(registered.Value, 45.0f);
    EXPECT_EQ(registered.Source, FetchSource::DefaultValue);
    EXPECT_TRUE(log.Contains("2nd RemoteValue of key 'intertimerFirst' is '45' with source 'DefaultValue'"));
    // This key was never registered, so the read falls through to the type's zero and names
    // StaticValue as its source.
    auto unknown = RemoteConfigManager::GetRemoteValue<int>("nothing");
    EXPECT_EQ(unknown.Value, 0);
    EXPECT_EQ(unknown.Source, FetchSource::StaticValue);
    EXPECT_TRUE(log.Contains("3rd RemoteValue of key 'nothing' is '0' with source 'StaticValue'"));

    ASSERT_EQ(Start(server.Address("/range")), true);
    // Beyond 32 bits: the read fails and the default stands.
    auto wide = RemoteConfigManager::GetRemoteValue<int>("RateUsPanelLevel");
    // The 3 is the tunable's own value, registered as the default for this key. The oversized text
    // is neither cut down nor wrapped to fit; the read fails and falls back.
    EXPECT_EQ(wide.Value, 3);
    EXPECT_EQ(wide.Source, FetchSource::DefaultValue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1st RemoteValue of key 'RateUsPanelLevel' failed!"));
    // Registered after the service started: still the local default, not zero.
    RemoteConfigManager::AddOrUpdateValue("late", 12);
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<int>("late").Value, 12);
    EXPECT_EQ(RemoteConfigManager::GetRemoteValue<int>("late").Source, FetchSource::DefaultValue);
}

TEST_F(RemoteConfigTest, BooleanTextsConvertAsDocumented) {
    // An empty expectation means that the conversion must throw. Letter case does not matter, as
    // TRUE and False show, but a word such as "yes" is refused and not taken for either value.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::optional<bool>>>{
             {"true", true}, {"TRUE", true}, {"1", true}, {"False", false}, {"0", false}, {"yes", {}}, {"", {}}}) {
        // The value is built by hand, so the conversion is tested without a server or a started
        // package.
        ConfigValue value{text, ValueSource::Remote};
        if (expected) {
            EXPECT_EQ(value.BooleanValue(), *expected) << text;
        } else {
            EXPECT_THROW(value.BooleanValue(), std::invalid_argument) << text;
        }
    }
}

}  // namespace
}  // namespace monetization::testing
