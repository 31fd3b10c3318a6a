/*
 * Cross-checks the gameplay data file against the mission files it lists. CheckMissionMenuData
 * loads the gameplay data first, then each mission in turn, and tests every level entry it could
 * read against the weapon list and the known scene names. A bad weapon id or scene is reported as
 * an error and counted; a mismatch between level entries and layouts is only a warning and stays
 * out of the returned number.
 */
#include "content/menu/MenuDataCheck.h"

#include <algorithm>

#include "content/level/LevelContent.h"
#include "content/level/LevelContentData.h"
#include "content/menu/MenuScene.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/level/MissionData.h"

namespace content {

namespace {
// The match is exact, so a scene name that differs only in case is refused.
bool IsPlayableScene(const std::string& name) {
    if (name == kMenuSceneName) return true;
    return std::find(kMapSceneNames.begin(), kMapSceneNames.end(), name) != kMapSceneNames.end();
}
}  // namespace

std::size_t CheckMissionMenuData(const std::string& gameplayFile) {
    // Each file's own problems (bad fields, missing references) are its own check's to report: read quietly,
    // and check what could be read.
    GameplaySceneData data;
    {
        // Lives only for the load: the scope closes before the checks below report anything.
        engine::AssetProblems quiet;
        engine::Assets::LoadInto(data, gameplayFile);
    }
    std::size_t errors = 0;
    std::size_t entries = 0;
    for (const std::string& file : data.missions) {
        game::MissionDataSO mission;
        {
            engine::AssetProblems quiet;
            // A failed load still gets checked when some levels were read; only one that left no
            // levels is skipped, and it adds nothing to `entries`.
            if (!engine::Assets::LoadInto(mission, file) && mission.levels.empty()) continue;
        }
        entries += mission.levels.size();
        for (std::size_t i = 0; i < mission.levels.size(); ++i) {
            const game::LevelData& level = mission.levels[i];
            const std::string field = engine::Format("levels[{0}]", i);
            const bool listed =
                std::any_of(data.weapons.begin(), data.weapons.end(),
                            [&level](const game::WeaponEntry& w) { return w.id == level.requiredWeaponID; });
            if (!listed) {
                engine::AssetProblems::Report({engine::LogLevel::Error, engine::Assets::DisplayPath(file),
                                               field + ".requiredWeaponID",
                                               "names no rifle of " + engine::Assets::DisplayPath(gameplayFile) +
                                                   " (\"" + level.requiredWeaponID + "\")"});
                ++errors;
            }
            // An empty scene name is accepted without a report.
            if (!level.SceneName.empty() && !IsPlayableScene(level.SceneName)) {
                engine::AssetProblems::Report({engine::LogLevel::Error, engine::Assets::DisplayPath(file),
                                               field + ".SceneName", "no such scene: \"" + level.SceneName + "\""});
                ++errors;
            }
        }
    }
    // Missions of 3 and 4 levels give 7 entries, so 6 layouts would bring the warning.
    if (entries != data.layouts.size()) {
        engine::AssetProblems::Report(
            {engine::LogLevel::Warning, engine::Assets::DisplayPath(gameplayFile), "missions",
             engine::Format("{0} level entries over the missions but {1} layouts: the menu loops over the entries, "
                            "play over the layouts, so past the first loop they describe different levels",
                            entries, data.layouts.size())});
    }
    return errors;
}

}  // namespace content
