/*
 * Registers the templates an encounter spawns from, declares the matching data files to the asset
 * check, and turns a layout's encounter file into live objects. An enemy's type file is read when
 * its template is built, not when it is registered. BuildLayoutEncounter finds the file from the
 * layout's name, sets up points, bullet pool and spawner under one Encounter object, then adds the
 * friendlies and captives and links them with that spawner. These last come from templates by
 * name, so registration has to precede the build.
 */
#include "content/enemies/EnemyContent.h"

#include <filesystem>
#include <memory>

#include "content/enemies/EncounterCheck.h"
#include "content/enemies/EnemyContentData.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/enemies/VanTemplate.h"
#include "content/friendly/FriendlyTemplates.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/encounter/TacSpawnPoint.h"
#include "game/encounter/TacSpawnPointRegistry.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacPatrolPoint.h"
#include "game/enemy/damage/TacEnemyHealthConfig.h"
#include "game/enemy/weapon/TacEnemyBulletPool.h"
#include "game/friendly/SimpleNPCSequentialEscape.h"

namespace content {

namespace {

using engine::GameObject;
using engine::GameObjectDef;

// Same path as the default of EnemyTypeData::animation, so the two have to change together for
// this check to cover the graph enemies use by default.
constexpr const char* kEnemyAnimationFile = "animation/enemy.json";

// Checks the graph by loading it while a local problem list is in scope; the controller itself is
// not used. The problems found are copied out and reported again, and only those at Error level
// are counted, so a file with two warnings and one error returns 1.
std::size_t CheckAnimationFile(const std::string& file) {
    engine::AssetProblems problems;
    const std::filesystem::path path = std::filesystem::path(engine::Assets::Root()) / file;
    std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::Load(path.string());
    std::size_t errors = 0;
    std::vector<engine::AssetProblem> found = problems.Items();
    problems.Clear();
    for (engine::AssetProblem& problem : found) {
        if (problem.level == engine::LogLevel::Error) ++errors;
        engine::AssetProblems::Report(std::move(problem));
    }
    return errors;
}

// One object per point under a group named `folder`, each carrying a Point; returns the points in order.
template <class Point>
std::vector<Point*> AddPoints(const std::vector<EncounterPointData>& points, const std::string& folder,
                              const std::string& prefix, engine::Transform& parent) {
    // The group has no offset of its own, so a point's position is local to `parent` and stays a
    // world position while the layout sits at the origin.
    GameObject& group = GameObject::Create(GameObjectDef{.name = folder, .parent = &parent});
    std::vector<Point*> made;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const EncounterPointData& data = points[i];
        // The fallback name counts list entries from 1, so an unnamed third cover is "Cover 3"
        // even when the first two have ids.
        const std::string name = data.id.empty() ? prefix + " " + std::to_string(i + 1) : data.id;
        GameObject& object = GameObject::Create(GameObjectDef{.name = name,
                                                              .parent = &group.transform(),
                                                              .localPosition = data.position,
                                                              .localRotation = data.rotation});
        made.push_back(&object.AddComponent<Point>());
    }
    return made;
}

}  // namespace

void RegisterEnemyContent() {
    for (const EnemyTemplateInfo& info : kEnemyTemplates) {
        // The build function outlives this loop, so it captures its own copy of the path.
        const std::string typeFile(info.typeFile);
        engine::Templates::Register(engine::Template{
            .name = std::string(info.templateName), .rootActive = true, .build = [typeFile](GameObject& root) {
                BuildEnemy(root, *engine::Assets::Load<EnemyTypeData>(typeFile));
            }});
    }
    engine::Templates::Register(
        engine::Template{.name = std::string(kEnemyBulletTemplate), .rootActive = false, .build = BuildEnemyBullet});
    // The spawner activates a van once its passengers are seated.
    engine::Templates::Register(
        engine::Template{.name = std::string(kVanTemplate), .rootActive = false, .build = BuildVan});
    RegisterFriendlyContent();
}

void RegisterEnemyAssetChecks() {
    engine::Assets::Register<EnemyTypeData>("enemies/types/");
    engine::Assets::Register<game::TacEnemyHealthConfig>("enemies/health/");
    engine::Assets::Register<game::TacEnemyRagdollConfig>("enemies/ragdoll/");
    engine::Assets::RegisterChecker(kEnemyAnimationFile, CheckAnimationFile);
    engine::Assets::RegisterChecker(game::kEncounterFolder, CheckLayoutEncounterFile);
}

std::string EncounterFileForLayout(std::string_view layoutFile) {
    // stem() drops both folder and extension, so "levels/layouts/layout01.json" becomes
    // "layout01", and layouts of the same name in different folders would share one encounter.
    return game::EncounterPathForLayout(std::filesystem::path(layoutFile).stem().string());
}

// Builds in order of dependency: points into the registry, then the spawner that refers to it,
// then the friendlies and captives linked with the spawner. When the file is missing nothing has
// been created yet, so the layout is left as it was.
game::TacEnemyEncounterSpawner* BuildLayoutEncounter(GameObject& layout, std::string_view layoutFile,
                                                     engine::Transform* playerTarget) {
    const std::string file = EncounterFileForLayout(layoutFile);
    if (!std::filesystem::exists(std::filesystem::path(engine::Assets::Root()) / file)) {
        engine::Log::Error("content: layout '" + layout.name + "' has no encounter (" +
                           engine::Assets::DisplayPath(file) + "); it spawns no enemies");
        return nullptr;
    }
    std::shared_ptr<LayoutEncounterData> data = engine::Assets::Load<LayoutEncounterData>(file);

    GameObject& root = GameObject::Create(GameObjectDef{.name = "Encounter", .parent = &layout.transform()});
    auto& registry = root.AddComponent<game::TacSpawnPointRegistry>();
    const auto spawns = AddPoints<game::TacSpawnPoint>(data->spawnPoints, "Spawn Points", "Spawn", root.transform());
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        // AddPoints returns one component per entry in file order, which is what lets index i pair
        // a component with its data. The id comes from the file and not from the object's name, so
        // an unnamed point keeps an empty spawnId rather than "Spawn 1".
        spawns[i]->spawnId = data->spawnPoints[i].id;
        registry.spawnPoints.emplace_back(spawns[i]);
    }
    for (game::TacCoverPoint* point :
         AddPoints<game::TacCoverPoint>(data->coverPoints, "Cover Points", "Cover", root.transform()))
        registry.coverPoints.emplace_back(point);
    for (game::TacPatrolPoint* point :
         AddPoints<game::TacPatrolPoint>(data->patrolPoints, "Patrol Points", "Patrol", root.transform()))
        registry.patrolPoints.emplace_back(point);

    GameObject& pool = GameObject::Create(GameObjectDef{.name = "Enemy Bullet Pool", .parent = &root.transform()});
    auto& bullets = pool.AddComponent<game::TacEnemyBulletPool>();
    bullets.bulletPrefab = std::string(kEnemyBulletTemplate);
    bullets.initialPoolSize = kEnemyBulletPoolSize;

    GameObject& enemies = GameObject::Create(GameObjectDef{.name = "Enemies", .parent = &root.transform()});
    auto& spawner = root.AddComponent<game::TacEnemyEncounterSpawner>();
    // The encounter is part of the layout's file: share it without a copy.
    spawner.encounterConfig = std::shared_ptr<game::TacEnemyEncounterConfig>(data, &data->encounter);
    spawner.spawnPointRegistry = registry;
    spawner.spawnedEnemiesParent = enemies.transform();
    spawner.playerTarget = playerTarget;

    if (!data->friendlies.empty()) {
        GameObject& friendlies = GameObject::Create(GameObjectDef{.name = "Friendlies", .parent = &root.transform()});
        for (const EncounterPointData& point : data->friendlies) {
            GameObject* friendly = engine::Instantiate(std::string(kFriendlySoldierTemplate), point.position,
                                                       point.rotation, &friendlies.transform());
            if (friendly == nullptr) continue;
            if (!point.id.empty()) friendly->name = point.id;
            // Enemies are given the friendly's named aim point; without that child its root
            // transform stands in, so a friendly that was made is still a target.
            engine::Transform* aim = friendly->transform().Find(std::string(kFriendlyAimPointName));
            spawner.friendlyTargets.emplace_back(aim != nullptr ? aim : &friendly->transform());
        }
    }
    for (const CaptiveData& captiveData : data->captives) {
        GameObject* captive = engine::Instantiate(std::string(kCaptiveTemplate), captiveData.position,
                                                  captiveData.rotation, &root.transform());
        auto* escape = captive != nullptr ? captive->GetComponent<game::SimpleNPCSequentialEscape>() : nullptr;
        // Covers both a failed instantiation and a template without the escape component; neither
        // gets a route.
        if (escape == nullptr) continue;
        escape->enemySpawner = spawner;
        escape->failLevelWhenKilled = captiveData.failLevelWhenKilled;
        // The route hangs under the encounter and not under the captive, because child points
        // would move along with her as she runs.
        GameObject& route = GameObject::Create(GameObjectDef{.name = "Escape Points", .parent = &root.transform()});
        // Points are added in file order, which is the order of the route; their names count from
        // 0, unlike those of AddPoints.
        for (std::size_t i = 0; i < captiveData.escapePoints.size(); ++i) {
            GameObject& point = GameObject::Create(GameObjectDef{.name = "Escape " + std::to_string(i),
                                                                 .parent = &route.transform(),
                                                                 .localPosition = captiveData.escapePoints[i]});
            escape->escapePoints.emplace_back(point.transform());
        }
    }
    return &spawner;
}

}  // namespace content
