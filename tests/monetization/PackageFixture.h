#pragma once
// A fresh Engine with the device services and the outside-service platform (deterministic, writing into a
// temporary data folder), a memory preference store, the repository's configuration files, and the
// package's context: what each package test starts from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/UiSystem.h"
#include "monetization/core/MonetizationContext.h"

namespace monetization::testing {

class PackageFixture : public ::testing::Test {
protected:
    PackageFixture() {
        engine::Log::SetStderrEnabled(false);
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        dataDir =
            std::filesystem::temp_directory_path() / ("sniper-monetization-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engineInstance.AddSubsystem<engine::UiSystem>();
        device = &engineInstance.AddSubsystem<engine::DeviceServices>();
        device->SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        platform.SetDeterministic(true);
        platform.SetDataFolder(dataDir);
    }
    ~PackageFixture() override {
        std::filesystem::remove_all(dataDir);
        engine::Log::SetStderrEnabled(true);
    }

    MonetizationContext& context() { return MonetizationContext::Current(); }

    // Steps frames, ticking the package's dispatcher and delayed actions after each (as the host does).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engineInstance.Step();
            context().dispatcher().Tick();
            context().delayedActions().Tick();
        }
    }

    // The JSON lines of one analytics service's file; each must parse.
    std::vector<nlohmann::json> Lines(const std::string& service) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string FileText(const std::string& service) const {
        std::ifstream in(dataDir / "analytics" / (service + ".jsonl"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    engine::LogCapture log;
    engine::Engine engineInstance{engine::EngineSettings{.frameDeltaTime = 0.1}};
    engine::ServicePlatform& platform = engine::ServicePlatform::Current();
    engine::DeviceServices* device = nullptr;
    std::filesystem::path dataDir;
};

}  // namespace monetization::testing
