// The same seed and script give the same run: level 1 played by the bot from a fresh store, twice in one
// process, leaves byte-identical traces and the same world in every frame (every object's name, activity,
// position and rotation, hashed per frame). A difference means something reads the wall clock, the
// scheduling of a thread, or state a previous run left behind.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Run.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

class WorldHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _value = (_value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(const engine::Transform& transform) {
        const engine::GameObject& object = transform.gameObject();
        Add(object.name.data(), object.name.size());
        const bool active = object.activeSelf();
        Add(&active, sizeof active);
        const engine::Vector3 position = transform.localPosition();
        const engine::Quaternion rotation = transform.localRotation();
        Add(&position, sizeof position);
        Add(&rotation, sizeof rotation);
        for (std::size_t i = 0; i < transform.childCount(); ++i) Add(*transform.GetChild(i));
    }
    void Add(const engine::Scene& scene) {
        Add(scene.name().data(), scene.name().size());
        for (const engine::GameObject* root : scene.roots()) Add(root->transform());
    }
    std::uint64_t value() const { return _value; }

private:
    std::uint64_t _value = 14695981039346656037ull;
};

std::uint64_t HashOfTheWorld() {
    WorldHash hash;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) hash.Add(*engine::SceneManager::GetSceneAt(i));
    hash.Add(engine::SceneManager::persistentScene());
    return hash.value();
}

struct Played {
    int status = -1;
    std::string trace;
    std::vector<std::uint64_t> frames;  // the world's hash after each frame
};

Played Play(const fs::path& dir, const std::string& simConfig = {}) {
    fs::create_directories(dir);
    runner::RunnerOptions options;
    options.dataDir = (dir / "data").string();
    options.traceFile = (dir / "trace.jsonl").string();
    options.scriptFile = std::string(SNIPER_SOURCE_DIR) + "/tests/acceptance/bot_wins_level_one.json";
    options.seed = 7;
    if (!simConfig.empty()) {
        options.simConfigFile = (dir / "sim.json").string();
        std::ofstream(options.simConfigFile) << simConfig;
    }
    Played played;
    runner::RunHooks hooks;
    hooks.afterFrame = [&played](engine::Engine&) { played.frames.push_back(HashOfTheWorld()); };
    played.status = runner::RunGame(options, hooks);
    std::ifstream file(dir / "trace.jsonl", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    played.trace = text.str();
    return played;
}

TEST(Determinism, TheBotsLevelOneRunsTheSameTwice) {
    const fs::path dir = fs::temp_directory_path() / ("sniper-determinism-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log::SetStderrEnabled(false);
    const Played first = Play(dir / "first");
    const Played second = Play(dir / "second");
    engine::Log::SetStderrEnabled(true);
    fs::remove_all(dir);

    ASSERT_EQ(first.status, runner::ExitOk) << first.trace;
    ASSERT_EQ(second.status, runner::ExitOk) << second.trace;
    ASSERT_GT(first.frames.size(), 1000u);  // the level was played, not just opened
    EXPECT_NE(first.frames.front(), first.frames.back());
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (std::size_t frame = 0; frame < first.frames.size(); ++frame)
        ASSERT_EQ(first.frames[frame], second.frames[frame]) << "the worlds part at frame " << frame + 1;
    EXPECT_TRUE(first.trace == second.trace) << "the traces differ";
}

// The same with the consent form and the ads' stand-ins at work: a first consent in the area where the form
// is needed (answered by the script's viewer after the timeout has passed), both networks starting, banners
// refreshing and a rewarded ad loading late. Their threads answer on the run's clock, so the run repeats.
TEST(Determinism, ConsentAndAdsRunTheSameTwice) {
    const fs::path dir = fs::temp_directory_path() / ("sniper-determinism-ads-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string simConfig = R"({"services": {
        "UMP": {"region": "EEA", "calls": {"LoadForm": {"outcome": "succeed", "delay": 11}}},
        "Applovin": {"refreshSeconds": 5, "calls": {"LoadRewarded": {"outcome": "succeed", "delay": 3.5}}},
        "Admob": {"calls": {"LoadInterstitial": "fail"}}}})";
    engine::Log::SetStderrEnabled(false);
    const Played first = Play(dir / "first", simConfig);
    const Played second = Play(dir / "second", simConfig);
    engine::Log::SetStderrEnabled(true);
    fs::remove_all(dir);

    ASSERT_EQ(first.status, runner::ExitOk) << first.trace;
    ASSERT_EQ(second.status, runner::ExitOk) << second.trace;
    EXPECT_NE(first.trace.find("\"Applovin\""), std::string::npos) << "the first network started";
    ASSERT_EQ(first.frames.size(), second.frames.size());
    for (std::size_t frame = 0; frame < first.frames.size(); ++frame)
        ASSERT_EQ(first.frames[frame], second.frames[frame]) << "the worlds part at frame " << frame + 1;
    EXPECT_TRUE(first.trace == second.trace) << "the traces differ";
}

}  // namespace
