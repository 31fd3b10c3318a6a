// The data check of the kill shot's authoring rules, over a small asset folder of its own: each broken rule
// gives one warning naming its file and field, and the game's own data gives none.
#include "content/EffectsDataCheck.h"

#include <filesystem>
#include <fstream>

#include "../ballistics/BallisticsFixture.h"
#include "content/impacts/ImpactContent.h"
#include "content/level/LevelContent.h"
#include "content/props/PropTemplates.h"
#include "engine/assets/AssetProblems.h"
#include "engine/assets/Assets.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/blast/BlastableObject.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class EffectsDataCheckTest : public BallisticsFixture {
protected:
    EffectsDataCheckTest() : _root(fs::temp_directory_path() / ("sniper-effects-check-" + std::to_string(::getpid()))) {
        content::RegisterImpactContent();
        content::RegisterPropTemplates();
        _savedRoot = engine::Assets::Root();
        fs::create_directories(_root / "impacts");
        fs::create_directories(_root / "levels/layouts");
        fs::create_directories(_root / "levels/configs");
        Write("levels/configs/test.json", "{}");
        engine::Assets::SetRoot(_root.string());
        engine::Assets::ClearRegistrations();
    }
    ~EffectsDataCheckTest() override {
        engine::Assets::ClearRegistrations();
        engine::Assets::SetRoot(_savedRoot);
        fs::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(_root / relative) << text; }
    // The warnings of one check over the folder, as "file-name field".
    std::vector<std::string> Warnings() {
        engine::AssetProblems problems;
        content::RegisterLevelAssetFiles();  // the folders' own schemas, as the game registers them
        content::RegisterEffectsDataChecks();
        engine::Assets::CheckRegistered();
        std::vector<std::string> out;
        for (const engine::AssetProblem& problem : problems.Items())
            if (problem.level == engine::LogLevel::Warning)
                out.push_back(fs::path(problem.file).filename().string() + " " + problem.field +
                              (problem.field.empty() ? problem.message : ""));
        return out;
    }

private:
    fs::path _root;
    std::string _savedRoot;
};

TEST_F(EffectsDataCheckTest, EachBrokenRuleIsNamedByFileAndField) {
    // A barrel whose explosive sits on a child without a collider of its own.
    engine::Templates::Register(engine::Template{"Misplaced Barrel", true, [](GameObject& root) {
                                                     root.AddComponent<engine::BoxCollider>();
                                                     GameObject& body = GameObject::Create(engine::GameObjectDef{
                                                         .name = "Body", .parent = &root.transform()});
                                                     body.AddComponent<BlastableObject>();
                                                 }});
    engine::Templates::Register(engine::Template{"Leaky Dust", true, [](GameObject&) {}});
    Write("impacts/impact_library.json", R"({"entries": [
        {"name": "Metal", "surface": "Metal", "impactEffect": "Leaky Dust", "decal": ""},
        {"name": "Wood", "surface": "Wood", "impactEffect": "No Such Effect", "decal": ""},
        {"name": "Blast", "surface": "Blast", "impactEffect": "Explosion", "decal": "Decal Bullet Hole"}]})");
    Write("levels/layouts/test.json", R"({"name": "Test", "config": "levels/configs/test.json",
        "rifleSpot": {"id": "Spot"},
        "templates": [{"template": "Explosive Barrel"}, {"template": "Misplaced Barrel"}, {"template": "Nothing"}]})");
    const std::vector<std::string> expected = {
        "impact_library.json entries[0].impactEffect",  // no PooledTimedDespawn
        "impact_library.json entries[1].impactEffect",  // not registered
        "impact_library.json entries[2].decal",         // a Blast decal
        "impact_library.json entries",                  // no Default entry
        "test.json templates[1].template",              // the explosive is not on its collider's object
        "test.json templates[2].template",              // not registered
    };
    EXPECT_EQ(Warnings(), expected);
}

TEST_F(EffectsDataCheckTest, TheGamesOwnLibraryAndPropsPass) {
    fs::copy_file(fs::path(SNIPER_SOURCE_DIR) / "assets" / content::kImpactLibraryFile,
                  fs::path(engine::Assets::Root()) / content::kImpactLibraryFile);
    std::string templates;
    for (std::string_view name : content::kPropTemplates)
        templates += std::string(templates.empty() ? "" : ", ") + R"({"template": ")" + std::string(name) + R"("})";
    Write("levels/layouts/test.json", R"({"name": "Test", "config": "levels/configs/test.json",
        "rifleSpot": {"id": "Spot"}, "templates": [)" +
                                          templates + "]}");
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace game::testing
