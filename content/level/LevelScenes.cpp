/*
 * Builds the scenes a level is played in from data files. BuildMapScene makes the environment,
 * which stays inactive until the scene loader enables it, and hands that loader its loading panel.
 * BuildGameplayScene makes the camera and the blur volume, has BuildLevelCore create the wired
 * core, then fills the level handler with layouts and missions. BuildLayout turns one layout file
 * into an inactive object tree and returns its config, root and rifle spot together. Order counts
 * throughout, because later steps look up or refer to objects made by earlier ones.
 */
#include "content/level/LevelScenes.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/level/EnvironmentBuilder.h"
#include "content/level/LevelContentData.h"
#include "content/level/LevelKit.h"
#include "content/level/WorldEffects.h"
#include "content/level/WorldEffectsData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/cinematic/CinematicDoF.h"
#include "game/context/SniperLevelConfig.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/GameplaySceneLoader.h"
#include "game/level/MissionData.h"
#include "game/services/audio/SceneMusicTrigger.h"

namespace content {

namespace {

using engine::GameObject;
using engine::GameObjectDef;

// What one layout file yields. An empty file name leaves all three members null; a layout whose
// data names no config has a null config but still has its root and rifle spot.
struct BuiltLayout {
    std::shared_ptr<game::SniperLevelConfig> config;
    GameObject* layout = nullptr;
    engine::Transform* spot = nullptr;
};

// A stand-in enemy: a body and a head zone on the Enemy layer, standing on the ground at the placement.
void BuildEnemy(const EnemyPlacementData& enemy, engine::Transform& parent) {
    GameObject& root = GameObject::Create(GameObjectDef{.name = "Enemy " + enemy.id,
                                                        .parent = &parent,
                                                        .localPosition = enemy.position,
                                                        .localRotation = enemy.rotation});
    // The body's centre is half its height, 1.44 / 2 = 0.72, so the box spans 0 to 1.44 above the
    // placement. Change the two numbers together, or the body sinks into the ground or floats.
    game::StandInEnemyHitZone::Create({.name = "Body",
                                       .position = {0.0f, 0.72f, 0.0f},
                                       .size = {0.5f, 1.44f, 0.32f},
                                       .bodyPart = game::EnemyBodyPart::Chest,
                                       .parent = &root.transform()});
    // The head spans 1.45 to 1.75 (1.6 plus or minus 0.15), starting just above the body's top at
    // 1.44, so the two zones do not overlap.
    game::StandInEnemyHitZone::Create({.name = "Head",
                                       .position = {0.0f, 1.6f, 0.0f},
                                       .size = {0.26f, 0.3f, 0.26f},
                                       .bodyPart = game::EnemyBodyPart::Head,
                                       .parent = &root.transform()});
}

// Layouts are built inactive: the level handler shows the one the progress points at. A layout with an
// encounter file gets its encounter (spawn, cover and patrol points and the spawner); one without keeps
// static stand-in targets at its enemy positions.
BuiltLayout BuildLayout(const std::string& file, engine::Transform& parent, game::GameplayHandler& handler) {
    BuiltLayout built;
    // Callers store this empty result like any other, which keeps the level handler's lists in
    // step.
    if (file.empty()) return built;
    std::shared_ptr<LevelLayoutData> data = engine::Assets::Load<LevelLayoutData>(file);
    GameObject& layout = GameObject::Create(GameObjectDef{.name = data->name, .active = false, .parent = &parent});
    if (!data->config.empty()) built.config = engine::Assets::Load<game::SniperLevelConfig>(data->config);
    for (const PropData& prop : data->props) BuildProp(prop, &layout.transform());
    for (const PlacedTemplateData& placed : data->templates) {
        // An unknown template name costs only that one object: it is logged and the rest of the
        // layout is still built.
        if (!engine::Templates::Has(placed.templateName)) {
            engine::Log::Error("content: layout '" + data->name + "' places the unregistered template '" +
                               placed.templateName + "'");
            continue;
        }
        // The copy is parented first and placed afterwards, so the placement is in the layout's
        // own space.
        GameObject* copy = engine::Instantiate(placed.templateName, &layout.transform());
        if (copy != nullptr) copy->transform().SetLocalPositionAndRotation(placed.position, placed.rotation);
    }
    // Made before the encounter because BuildLayoutEncounter takes the spot's transform.
    GameObject& spot = GameObject::Create(GameObjectDef{.name = "Rifle Spot",
                                                        .parent = &layout.transform(),
                                                        .localPosition = data->rifleSpot.position,
                                                        .localRotation = data->rifleSpot.rotation});
    // With an error code, exists reports a failed lookup as false instead of throwing, so the
    // layout falls back to its static enemies.
    std::error_code noFile;
    const std::filesystem::path encounter =
        std::filesystem::path(engine::Assets::Root()) / EncounterFileForLayout(file);
    // The existence check uses the full path under the asset root, while the builder gets the
    // layout's own file name.
    game::TacEnemyEncounterSpawner* spawner =
        std::filesystem::exists(encounter, noFile) ? BuildLayoutEncounter(layout, file, &spot.transform()) : nullptr;
    // The static enemies are also the fallback when the encounter file exists but its builder
    // returns null. A layout never gets both kinds from here.
    if (spawner) {
        spawner->gameplayHandler = handler;
    } else {
        for (const EnemyPlacementData& enemy : data->enemies) BuildEnemy(enemy, layout.transform());
    }
    built.layout = &layout;
    built.spot = &spot.transform();
    return built;
}

void BuildLoadingPanel(game::GameplaySceneLoader& loader) {
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Loading Canvas", 100);
    engine::RectTransform& root = *canvas.gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform& panel = engine::UiBuild::CreateStretched("LoadingPanel", root);
    panel.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.02f, 0.03f, 0.04f, 1.0f});
    engine::RectTransform& label =
        engine::UiBuild::CreateElement("Label", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetText("LOADING...");
    text.SetFontSize(64);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    // The loader holds the panel, not the canvas around it, so hiding the panel leaves the canvas
    // object active.
    loader.loadingPanel = panel.gameObject();
}

}  // namespace

// Everything visible in the map hangs under one environment object, so the loader can switch it on
// with a single reference. The objects that must work before that, the music trigger, the loader
// and its panel, are kept outside it.
void BuildMapScene(const std::string& mapFile) {
    std::shared_ptr<MapData> map = engine::Assets::Load<MapData>(mapFile);
    ApplyAmbient(map->ambient, mapFile);
    // Authored inactive; the loader shows it when created.
    GameObject& environment = GameObject::Create(GameObjectDef{.name = "Environment", .active = false});
    // The lights go in before the world effects, because the water looks up its sun by name among
    // the environment's children and would find none otherwise.
    for (const LightData& light : map->lights) BuildLight(light, &environment.transform());
    for (const PropData& prop : map->environment) BuildProp(prop, &environment.transform());
    BuildWorldEffects(mapFile, environment.transform());

    // Stops the menu's music before the gameplay scene's first frame starts the combat track.
    GameObject::Create("Scene Music").AddComponent<game::SceneMusicTrigger>().musicType =
        game::SceneMusicType::Gameplay;
    auto& loader = GameObject::Create("Gameplay Scene Loader").AddComponent<game::GameplaySceneLoader>();
    loader.EnvironmentToEnable = environment;
    BuildLoadingPanel(loader);
}

// Assembles the gameplay scene around the core. The layouts come last since each encounter spawner
// needs the gameplay handler and the level handler receives what they yield.
void BuildGameplayScene(engine::Scene&) {
    std::shared_ptr<GameplaySceneData> data = engine::Assets::Load<GameplaySceneData>("levels/gameplay.json");

    GameObject& cameraObject = GameObject::Create(GameObjectDef{
        .name = "Main Camera", .localPosition = {0.0f, 9.0f, -1.0f}, .tag = engine::Camera::kMainCameraTag});
    // Both the camera and its brain must be on the object before BuildLevelCore runs, since the
    // kit takes the brain from the camera it is given.
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::CameraBrain>();
    // The ears ride the main camera, so they follow the bullet camera too (it drives this camera).
    cameraObject.AddComponent<engine::AudioListener>();

    // The bullet camera's depth of field, off until a camera shot fades it in.
    auto profile = engine::PostProcessProfile::Create();
    // The override is added before the profile is moved into the volume below; the local pointer
    // is empty after that.
    profile->Add<engine::DepthOfField>()->aperture = 0.0f;
    auto& volume =
        GameObject::Create("Cinematic Depth Of Field").AddComponent<engine::PostProcessVolume>(std::move(profile));

    // The level handler is on by default in the kit's definition, so core.levels is set and may be
    // dereferenced below. Passing levelHandler = false here would make it null.
    const LevelCore core = BuildLevelCore({.weapons = data->weapons, .camera = camera, .pool = true});
    game::GameplayHandler& handler = *core.handler;
    // The blur's driver sits on the handler, not on the volume it switches on and off.
    auto& blur = handler.gameObject().AddComponent<game::CinematicDoF>();
    blur.cinematicVolume = volume;
    handler.cinematicDoF = blur;
    // Switched off only after the blur has its reference, which the blur needs to switch the
    // volume on again.
    volume.gameObject().SetActive(false);
    game::GameplayLevelHandler& levels = *core.levels;
    // The level in play is read from the saved progress once, as the level loads.
    levels.levelToPlay = game::GameplayLevelHandler::FromSavedProgress();

    GameObject& layouts = GameObject::Create("Level Layouts");
    // The three lists are parallel: index i in each describes the same layout. If the second file
    // name is empty, index 1 is null in all three and the third layout stays at index 2. Skipping
    // an entry in one list would pair a layout with another level's config or rifle spot.
    for (const std::string& file : data->layouts) {
        BuiltLayout built = BuildLayout(file, layouts.transform(), handler);
        levels.allLevelsConfig.push_back(built.config);
        levels.allLevels.emplace_back(built.layout);
        levels.allLvlsPlayerSpawnLocation.emplace_back(built.spot);
    }
    // The defend layout has its own fields and takes no index in the lists above. An empty name
    // leaves these fields null.
    BuiltLayout defend = BuildLayout(data->defendLayout, layouts.transform(), handler);
    levels.defendLevelsConfig = defend.config;
    levels.defendMissionLevel = defend.layout;
    levels.defendLvlPlayerSpawnLocation = defend.spot;
    // Missions keep the order of the data file. Nothing here checks that there are as many
    // missions as layouts, so the data must keep the two in step where they are meant to match.
    for (const std::string& file : data->missions)
        levels.allMissionData.push_back(engine::Assets::Load<game::MissionDataSO>(file));
    if (!data->defendMission.empty())
        levels.DefendMissionData = engine::Assets::Load<game::MissionDataSO>(data->defendMission);
}

}  // namespace content
