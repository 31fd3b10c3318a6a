/*
 * Finds references that exist only by convention in code: a layout's encounter file, whose path is
 * derived from the layout's, and the type file an enemy template is built from. Each checker tests
 * for the files on disk under the asset root and returns the number of errors it reported. Unlike
 * a warning, each missing file counts.
 */
#include "content/ReferenceCheck.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelContentData.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/log/Format.h"

namespace content {

namespace {

// The error_code overload keeps a failed lookup from throwing: a missing or unreadable path gives
// false, as does a directory.
bool Exists(const std::string& relativePath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(engine::Assets::Root()) / relativePath, ec);
}

// Returns 1 so that callers can add the result straight to their error count.
std::size_t ReportMissing(const std::string& file, const std::string& field, const std::string& message) {
    engine::AssetProblems::Report({engine::LogLevel::Error, engine::Assets::DisplayPath(file), field, message});
    return 1;
}

std::size_t CheckLayoutEncounters(const std::string& file) {
    std::shared_ptr<GameplaySceneData> data;
    {
        // Lives only for the load, so the errors found below are reported and not swallowed with
        // the load's.
        engine::AssetProblems quiet;  // the file's own problems are its schema check's to report
        data = engine::Assets::Load<GameplaySceneData>(file);
    }
    std::size_t errors = 0;
    auto check = [&](const std::string& layout, const std::string& field) {
        // An empty path means no layout is set, which is not an error here.
        if (layout.empty() || !Exists(layout)) return;  // a missing layout is its field's own error
        const std::string encounter = EncounterFileForLayout(layout);
        if (Exists(encounter)) return;
        errors += ReportMissing(
            file, field,
            engine::Concat({"the layout ", layout, " has no encounter file ", engine::Assets::DisplayPath(encounter),
                            ": it would spawn no enemies and could only be lost on time"}));
    };
    for (std::size_t i = 0; i < data->layouts.size(); ++i)
        check(data->layouts[i], engine::Concat({"layouts[", std::to_string(i), "]"}));
    // Goes through the same test as the list, so a defend layout that is also listed there is
    // reported under both fields.
    check(data->defendLayout, "defendLayout");
    return errors;
}

}  // namespace

void RegisterReferenceChecks() {
    engine::Assets::RegisterChecker(kGameplayDataFile, CheckLayoutEncounters);
    for (const EnemyTemplateInfo& info : kEnemyTemplates) {
        const std::string name(info.templateName);
        // The lambda owns a copy of the name because it is kept and called after this loop has
        // ended.
        engine::Assets::RegisterChecker(std::string(info.typeFile), [name](const std::string& file) -> std::size_t {
            if (Exists(file)) return 0;  // its contents are checked with its folder
            return ReportMissing(
                file, "",
                engine::Concat({"the enemy template '", name, "' is built from this file, which does not exist"}));
        });
    }
}

}  // namespace content
