#pragma once
// A fresh Engine and a memory-only preference store per test, and a small gameplay scene: the level kit's core
// (handlers, display, panels, countdown, services) and N layouts with their configs and rifle spots, so each
// test can choose mismatched arrays and progress.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/GameplayHandler.h"
#include "monetization/analytics/AnalyticsManager.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameAudioService;
class GameplayLevelHandler;
class GameplayLevelsTimer;
class GameplayUIHandler;
class GameplayUIPanels;
struct SniperLevelConfig;

namespace testing {

inline constexpr const char* kTestRifle = "Test Rifle";

// Names table cases after their `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

struct LevelSetup {
    int configs = 5;
    int layouts = 5;
    int spots = 5;
    std::vector<int> missionSizes = std::vector<int>(7, 10);  // level entries of each mission
    std::vector<WeaponEntry> weapons = {{"kar98", kTestRifle}};
    SniperLevelConfig* configTemplate = nullptr;  // copied into every config when set
};

struct LevelScene {
    GameplayHandler* handler = nullptr;
    GameplayLevelHandler* levels = nullptr;
    GameplayUIHandler* hud = nullptr;
    GameplayUIPanels* panels = nullptr;
    GameplayLevelsTimer* timer = nullptr;
    GameAudioService* audio = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Text* objectiveLabel = nullptr;
    engine::Text* timerLabel = nullptr;
    engine::GameObject* timerObject = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* reloadButton = nullptr;
    engine::GameObject* singleContinue = nullptr;
    engine::GameObject* doubleContinue = nullptr;
    engine::GameObject* npcDiedInfo = nullptr;
    engine::GameObject* timeUpInfo = nullptr;
    std::vector<engine::GameObject*> layouts;
    engine::GameObject* defendLayout = nullptr;
    std::vector<engine::Transform*> spots;
    engine::Transform* defendSpot = nullptr;
};

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Saved progress the next level starts from.
    static void SetProgress(int mission, int level, bool defend = false);
    LevelScene BuildLevel(const LevelSetup& setup = {});
    void StepSeconds(float seconds);
    // The parameters of every "GameData" event so far, in order.
    static std::vector<std::map<std::string, std::string>> GameData();

    engine::LogCapture log;
    engine::Engine engine;
};

}  // namespace testing
}  // namespace game
