// The data check of the encounter files: what it finds in a small hand-made level, and that every encounter the
// game ships passes it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/enemies/EncounterCheck.h"
#include "content/enemies/EnemyContent.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/enemy/TacEnemyConfigs.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class EncounterDataCheck : public ::testing::Test {
protected:
    EncounterDataCheck() { engine::Log::SetStderrEnabled(false); }
    ~EncounterDataCheck() override {
        if (!_folder.empty()) fs::remove_all(_folder);
        engine::Log::SetStderrEnabled(true);
    }

    void UseFolder() {
        _folder = fs::temp_directory_path() / ("sniper-encounter-check-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        engine::Assets::SetRoot(_folder.string());
    }
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = _folder / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The problems reported for one field.
    static std::vector<engine::AssetProblem> Of(const engine::AssetProblems& problems, const std::string& field) {
        std::vector<engine::AssetProblem> found;
        for (const auto& problem : problems.Items())
            if (problem.field == field) found.push_back(problem);
        return found;
    }

    engine::Engine engine;
    fs::path _folder;
};

// A 60 m square of ground with a closed pen of walls at (20, 20): one cover point in the open, one inside the
// pen, one behind a wall that hides the rifle, a spawn point beyond the ground, a route of one point and two bad
// references.
TEST_F(EncounterDataCheck, FindsOffMeshSpawnsUnreachablePointsOnePointRoutesAndBadReferences) {
    UseFolder();
    Write("levels/gameplay.json",
          R"({"layouts": ["levels/layouts/test.json"], "missions": ["levels/missions/m1.json"]})");
    Write("levels/missions/m1.json",
          R"({"missionNumber": 1, "levels": [{"levelNumber": 1, "SceneName": "Test Map"}]})");
    Write("levels/maps/test.json", R"({"sceneName": "Test Map", "environment": [
        {"name": "Ground", "shape": "Plane", "position": [0, 0, 0], "size": [60, 1, 60], "navigation": "Walkable"}]})");
    Write("levels/layouts/test.json", R"({"config": "levels/configs/test.json", "rifleSpot": {"position": [0, 9, -25]},
        "props": [
          {"name": "Pen N", "position": [20, 1, 23], "size": [6.5, 2, 0.5]},
          {"name": "Pen S", "position": [20, 1, 17], "size": [6.5, 2, 0.5]},
          {"name": "Pen E", "position": [23, 1, 20], "size": [0.5, 2, 6.5]},
          {"name": "Pen W", "position": [17, 1, 20], "size": [0.5, 2, 6.5]},
          {"name": "Tall Wall", "position": [-10, 1.5, 10], "size": [4, 3, 0.5]}]})");
    Write("encounters/test.json", R"({
        "spawnPoints": [{"id": "Yard", "position": [0, 0, 0]}, {"id": "Far", "position": [0, 0, 100]},
                        {"id": "Yard"}],
        "coverPoints": [{"position": [-10, 0, 5]}, {"position": [20, 0, 20]}, {"position": [-10, 0, 12]}],
        "patrolPoints": [{"position": [5, 0, 5]}],
        "encounter": {"parts": [
          {"partName": "One", "singleSpawns": [
             {"enemyPrefab": "Enemy Rifleman", "spawnPointId": "Yard"},
             {"enemyPrefab": "Enemy Rifleman", "spawnPointId": "Nowhere"},
             {"enemyPrefab": "Enemy Dragon", "spawnPointId": "Far"}]},
          {"partName": "Empty"}]}})");

    engine::AssetProblems problems;
    const std::size_t errors = content::CheckLayoutEncounterFile("encounters/test.json");

    ASSERT_EQ(Of(problems, "patrolPoints").size(), 1u);
    EXPECT_NE(Of(problems, "patrolPoints")[0].message.find("one point"), std::string::npos);
    ASSERT_EQ(Of(problems, "spawnPoints[1]").size(), 1u);
    EXPECT_NE(Of(problems, "spawnPoints[1]")[0].message.find("'Far' is off the navigation mesh on map 'Test Map'"),
              std::string::npos);
    EXPECT_TRUE(Of(problems, "spawnPoints[0]").empty());
    // Inside the pen: unreachable (and, behind walls taller than the muzzle, without a line of fire).
    const auto pen = Of(problems, "coverPoints[1]");
    EXPECT_TRUE(std::any_of(pen.begin(), pen.end(), [](const engine::AssetProblem& p) {
        return p.level == engine::LogLevel::Error && p.message.find("unreachable") != std::string::npos;
    }));
    EXPECT_TRUE(Of(problems, "coverPoints[0]").empty());
    ASSERT_EQ(Of(problems, "coverPoints[2]").size(), 1u);  // behind a wall taller than the muzzle: a warning
    EXPECT_EQ(Of(problems, "coverPoints[2]")[0].level, engine::LogLevel::Warning);
    EXPECT_NE(Of(problems, "coverPoints[2]")[0].message.find("'Tall Wall'"), std::string::npos);
    EXPECT_EQ(Of(problems, "spawnPoints[2].id").size(), 1u);  // repeated id: a warning
    EXPECT_EQ(Of(problems, "encounter.parts[0].singleSpawns[1].spawnPointId").size(), 1u);
    EXPECT_EQ(Of(problems, "encounter.parts[0].singleSpawns[2].enemyPrefab").size(), 1u);
    EXPECT_EQ(Of(problems, "encounter.parts[1]").size(), 1u);  // spawns nobody
    EXPECT_EQ(errors, problems.ErrorCount());
    EXPECT_EQ(problems.ErrorCount(), 6u);
    for (const auto& problem : problems.Items())
        EXPECT_EQ(problem.file, engine::Assets::DisplayPath("encounters/test.json"));
}

// A wave's whole spawn disc is checked, not only its centre: a disc that reaches into a closed pen (the wagon of
// the rail yard once) is an error, one that stays on open ground is not; a patrol route whose leg back to its
// first point crosses into the pen is an error on that leg.
TEST_F(EncounterDataCheck, FindsWaveDiscsThatReachCutOffGroundAndRouteLegsWithoutAPath) {
    UseFolder();
    Write("levels/gameplay.json",
          R"({"layouts": ["levels/layouts/test.json"], "missions": ["levels/missions/m1.json"]})");
    Write("levels/missions/m1.json",
          R"({"missionNumber": 1, "levels": [{"levelNumber": 1, "SceneName": "Test Map"}]})");
    Write("levels/maps/test.json", R"({"sceneName": "Test Map", "environment": [
        {"name": "Ground", "shape": "Plane", "position": [0, 0, 0], "size": [60, 1, 60], "navigation": "Walkable"}]})");
    Write("levels/layouts/test.json", R"({"config": "levels/configs/test.json", "rifleSpot": {"position": [0, 9, -25]},
        "props": [
          {"name": "Pen N", "position": [20, 1, 26], "size": [12.5, 2, 0.5]},
          {"name": "Pen S", "position": [20, 1, 14], "size": [12.5, 2, 0.5]},
          {"name": "Pen E", "position": [26, 1, 20], "size": [0.5, 2, 12.5]},
          {"name": "Pen W", "position": [14, 1, 20], "size": [0.5, 2, 12.5]}]})");
    Write("encounters/test.json", R"({
        "spawnPoints": [{"id": "Open", "position": [-10, 0, 0]}, {"id": "By The Pen", "position": [10, 0, 20]}],
        "patrolPoints": [{"position": [-5, 0, 0]}, {"position": [5, 0, 5]}, {"position": [20, 0, 20]}],
        "encounter": {"parts": [
          {"partName": "One", "waveSpawns": [
             {"enemyPrefab": "Enemy Rifleman", "centerPointId": "Open", "count": 3, "radius": 5},
             {"enemyPrefab": "Enemy Rifleman", "centerPointId": "By The Pen", "count": 3, "radius": 7}]}]}})");

    engine::AssetProblems problems;
    content::CheckLayoutEncounterFile("encounters/test.json");

    EXPECT_TRUE(Of(problems, "encounter.parts[0].waveSpawns[0].radius").empty());
    // The disc both reaches cut-off ground and reaches into the pen's wall itself.
    const auto pen = Of(problems, "encounter.parts[0].waveSpawns[1].radius");
    ASSERT_GE(pen.size(), 2u);
    for (const auto& problem : pen) EXPECT_EQ(problem.level, engine::LogLevel::Error);
    const auto says = [&pen](const char* text) {
        return std::any_of(pen.begin(), pen.end(),
                           [text](const engine::AssetProblem& p) { return p.message.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(says("cut off from its centre"));
    EXPECT_TRUE(says("reaches into the prop 'Pen W'"));
    // The third point is inside the pen: off every spawn's reach, and both legs that touch it have no path.
    EXPECT_TRUE(Of(problems, "patrolPoints[0]").empty());
    ASSERT_EQ(Of(problems, "patrolPoints[1]").size(), 1u);
    EXPECT_NE(Of(problems, "patrolPoints[1]")[0].message.find("to point 2"), std::string::npos);
    const auto last = Of(problems, "patrolPoints[2]");
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const engine::AssetProblem& p) {
        return p.message.find("to point 0") != std::string::npos;
    }));
}

// Layout props must stand on the map's visible ground, and an enemy must not start inside a prop that blocks the
// way: a turned crate wall over one spawn point is an error, a prop cut out of nothing (a sign) over another is
// not; a disc that stops short of the crate wall is clean.
TEST_F(EncounterDataCheck, FindsPropsOffTheGroundAndSpawnsInsideBlockingProps) {
    UseFolder();
    Write("levels/gameplay.json",
          R"({"layouts": ["levels/layouts/test.json"], "missions": ["levels/missions/m1.json"]})");
    Write("levels/missions/m1.json",
          R"({"missionNumber": 1, "levels": [{"levelNumber": 1, "SceneName": "Test Map"}]})");
    Write("levels/maps/test.json", R"({"sceneName": "Test Map", "environment": [
        {"name": "Ground", "shape": "Plane", "position": [0, 0, 0], "size": [60, 1, 60], "layer": "Ground",
         "navigation": "Walkable"}]})");
    Write("levels/layouts/test.json", R"({"config": "levels/configs/test.json", "rifleSpot": {"position": [0, 9, -25]},
        "props": [
          {"name": "Crate Wall", "position": [-10, 0.5, 0], "rotation": [0, 45, 0], "size": [4, 1, 0.6]},
          {"name": "Sign", "position": [10, 0.5, 0], "size": [2, 1, 2], "navigation": "None"},
          {"name": "Lost Crate", "position": [45, 0.5, 0], "size": [1, 1, 1]}]})");
    Write("encounters/test.json", R"({
        "spawnPoints": [{"id": "In The Wall", "position": [-10.5, 0, 0.5]}, {"id": "Under The Sign", "position": [10, 0, 0]},
                        {"id": "Clear", "position": [-10, 0, 10]}],
        "encounter": {"parts": [
          {"partName": "One", "singleSpawns": [{"enemyPrefab": "Enemy Rifleman", "spawnPointId": "In The Wall"},
                                               {"enemyPrefab": "Enemy Rifleman", "spawnPointId": "Under The Sign"}],
           "waveSpawns": [{"enemyPrefab": "Enemy Rifleman", "centerPointId": "Clear", "count": 2, "radius": 4}]}]}})");

    engine::AssetProblems problems;
    content::CheckLayoutEncounterFile("encounters/test.json");

    const auto wall = Of(problems, "spawnPoints[0]");
    EXPECT_TRUE(std::any_of(wall.begin(), wall.end(), [](const engine::AssetProblem& p) {
        return p.message.find("inside the prop 'Crate Wall'") != std::string::npos;
    }));
    EXPECT_TRUE(Of(problems, "spawnPoints[1]").empty());
    EXPECT_TRUE(Of(problems, "encounter.parts[0].waveSpawns[0].radius").empty());
    const auto whole = Of(problems, "");
    EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [](const engine::AssetProblem& p) {
        return p.message.find("props[2] 'Lost Crate' stands outside the ground") != std::string::npos;
    }));
}

// Every enemy and encounter file of the game reads cleanly, every layout has an encounter, and every encounter
// passes the navigation checks on every map its layout is played on.
TEST_F(EncounterDataCheck, TheGamesEnemyFilesPassTheCheck) {
    engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    content::RegisterEnemyAssetChecks();
    RegisterEnemyConfigAssetChecks();
    engine::AssetProblems problems;
    engine::Assets::CheckRegistered();
    for (const auto& problem : problems.Items()) {
        const bool mine = problem.file.find("/encounters/") != std::string::npos ||
                          problem.file.find("/enemies/") != std::string::npos ||
                          problem.file.find("/animation/") != std::string::npos;
        if (mine) ADD_FAILURE() << problem.Text();
    }
    for (const auto& entry : fs::directory_iterator(std::string(SNIPER_SOURCE_DIR) + "/assets/levels/layouts")) {
        const std::string layout = "levels/layouts/" + entry.path().filename().string();
        EXPECT_TRUE(fs::exists(std::string(SNIPER_SOURCE_DIR) + "/assets/" + content::EncounterFileForLayout(layout)))
            << layout;
    }
}

}  // namespace
}  // namespace game
