/*
 * Runs the menu data check on small JSON files written to a temporary folder, which becomes the
 * asset root for the test. The fixture makes the folder and deletes it again; the test writes the
 * files, collects the reported problems and compares their texts and order.
 */
#include "content/menu/MenuDataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "game/state/StateFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class MenuDataCheckTest : public testing::StateFixture {
protected:
    MenuDataCheckTest() {
        // The process ID keeps test processes running at the same time out of each other's folder.
        _folder = fs::temp_directory_path() / ("sniper-menu-check-" + std::to_string(::getpid()));
        fs::create_directories(_folder / "levels");
        engine::Assets::SetRoot(_folder.string());
    }
    ~MenuDataCheckTest() override { fs::remove_all(_folder); }
    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(_folder / file) << text; }

    fs::path _folder;
};

TEST_F(MenuDataCheckTest, EntriesNameListedRiflesAndExistingScenesAndMatchTheLayouts) {
    Write("levels/gameplay.json", R"({"layouts": ["levels/a.json", "levels/b.json"],
        "missions": ["levels/m1.json"], "weapons": [{"id": "kar98", "rifleTemplate": "Rifle kar98"}]})");
    Write("levels/m1.json", R"({"missionNumber": 1, "levels": [
        {"levelNumber": 1, "requiredWeaponID": "kar98", "SceneName": "Sniper Level 1"},
        {"levelNumber": 2, "requiredWeaponID": "awp", "SceneName": "Sniper Level Desert"},
        {"levelNumber": 3, "SceneName": "Sniper Level Moon"}]})");
    engine::AssetProblems problems(false);
    // Three is the number of errors; the fourth problem, the layout count, is a warning and stays
    // out of the result.
    EXPECT_EQ(content::CheckMissionMenuData("levels/gameplay.json"), 3u);
    std::vector<std::string> lines;
    for (const auto& problem : problems.Items()) lines.push_back(problem.Text());
    // Level 1 is correct, level 2 names an unlisted rifle, and level 3 lacks a rifle and names an
    // unknown scene.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("levels[1].requiredWeaponID: names no rifle"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("levels[2].requiredWeaponID: names no rifle"), std::string::npos) << lines[1];  // empty
    EXPECT_NE(lines[2].find("levels[2].SceneName: no such scene: \"Sniper Level Moon\""), std::string::npos);
    EXPECT_NE(lines[3].find("3 level entries over the missions but 2 layouts"), std::string::npos) << lines[3];
    EXPECT_EQ(problems.Items()[3].level, engine::LogLevel::Warning);
}

}  // namespace
}  // namespace game
