/*
 * Registers data files with the engine's asset system, pairing each record's path with the type it
 * is read as, and adds a hand-written check for the remote values document. The paths are the
 * constants start-up loads from, so the two cannot drift apart.
 */
#include "monetization/config/ConfigurationChecks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.h"
#include "monetization/config/Configurations.h"

namespace monetization {

void RegisterConfigurationChecks() {
    namespace P = MonetizationConfigurationsPath;
    // The path constants have no extension: "Configurations/AdjustToken" becomes
    // "Configurations/AdjustToken.json".
    auto file = [](const char* path) { return std::string(path) + ".json"; };
    engine::Assets::Register<SDKConfiguration>(file(P::SDK));
    engine::Assets::Register<AdjustConfiguration>(file(P::Adjust));
    engine::Assets::Register<ConsentConfiguration>(file(P::Consent));
    engine::Assets::Register<InternetPanelConfiguration>(file(P::Internet));
    engine::Assets::Register<PrivacyConfiguration>(file(P::Privacy));
    engine::Assets::Register<RemoteConfiguration>(file(P::Remote));
    engine::Assets::Register<AppMetricaConfiguration>(file(P::AppMetrica));
    // The stand-in server's document: an object of key -> text.
    engine::Assets::RegisterChecker("sim/remote_config.json", [](const std::string& path) -> std::size_t {
        std::ifstream in(std::filesystem::path(engine::Assets::Root()) / path);
        std::stringstream text;
        text << in.rdbuf();
        // Parsing does not throw here. A missing file gives empty text, which fails to parse and
        // is reported like any malformed document.
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        bool ok = json.is_object();
        if (ok) {
            // One value that is not text fails the document: {"a": "1"} passes, {"a": 1} does not.
            // An empty object passes.
            for (const auto& [key, value] : json.items()) ok = ok && value.is_string();
        }
        if (ok) return 0;
        engine::AssetProblems::Report(
            {engine::LogLevel::Error, engine::Assets::DisplayPath(path), "", "not an object of key -> text"});
        return 1;
    });
}

}  // namespace monetization
