#include "game/level/LevelFixture.h"

#include "engine/assets/Assets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"
#include "game/level/SniperLevelConfig.h"
#include "game/services/GameAudioService.h"
#include "game/services/GameplayUIPanels.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"

namespace game::testing {

using engine::GameObject;

namespace {

engine::Text& Label(const std::string& name) {
    engine::RectTransform& element = engine::UiBuild::CreateElement(name, nullptr);
    return element.gameObject().AddComponent<engine::Text>();
}

GameObject& Panel(const std::string& name, bool active) {
    GameObject& panel = engine::UiBuild::CreateElement(name, nullptr).gameObject();
    panel.SetActive(active);
    return panel;
}

}  // namespace

LevelFixture::LevelFixture() {
    engine::Log::SetStderrEnabled(false);
    engine::PlayerPrefs::SetCurrent(&store);
    GlobalConstant::ResetToDefaults();
    // The analytics networks read their settings from the game's data.
    const std::string previousRoot = engine::Assets::Root();
    engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    monetization::AnalyticsManager::Create();
    engine::Assets::SetRoot(previousRoot);
    // A rifle without the rifle's own components, authored active: it must still arrive inactive.
    engine::Templates::Register({kTestRifle, true, [](GameObject& root) {
                                     GameObject::Create(
                                         engine::GameObjectDef{.name = "Rig", .parent = &root.transform()});
                                 }});
}

LevelFixture::~LevelFixture() {
    engine::PlayerPrefs::SetCurrent(nullptr);
    engine::Log::SetStderrEnabled(true);
}

void LevelFixture::SetProgress(int mission, int level, bool defend) {
    DataSaver::SetCurrentMission(mission);
    DataSaver::SetCurrentMissionLevel(level);
    DataSaver::SetPlayDefendMissionLevel(defend);
}

LevelScene LevelFixture::BuildLevel(const LevelSetup& setup) {
    LevelScene s;
    engine::BuildScope scope;

    GameObject& audio = GameObject::Create("Audio Service");
    s.audio = &audio.AddComponent<GameAudioService>();

    GameObject& root = GameObject::Create("Gameplay Handler");
    s.handler = &root.AddComponent<GameplayHandler>();
    s.levels = &GameObject::Create("Level Handler").AddComponent<GameplayLevelHandler>();
    s.hud = &GameObject::Create("HUD").AddComponent<GameplayUIHandler>();
    s.panels = &GameObject::Create("Panels").AddComponent<GameplayUIPanels>();
    s.timer = &GameObject::Create("Timer").AddComponent<GameplayLevelsTimer>();

    s.handler->weapons = setup.weapons;
    s.handler->gameplayUIHandler = s.hud;
    s.handler->gameplayLevelsHandler = s.levels;
    s.handler->gameplayUIPanels = s.panels;
    s.levels->gameplayHandler = s.handler;
    s.hud->gameplayHandler = s.handler;
    s.panels->gameplayHandler = s.handler;
    s.timer->gameplayHandler = s.handler;

    s.levelLabel = &Label("Level Label");
    s.objectiveLabel = &Label("Objective Label");
    s.timerLabel = &Label("Timer Label");
    s.timerObject = &s.timerLabel->gameObject();
    s.hud->globalLevelText = s.levelLabel;
    s.hud->objectiveText = s.objectiveLabel;
    s.hud->helpDialogueBox = &Label("Help Label");
    s.timer->timerText = s.timerLabel;
    s.timer->timerTextObject = s.timerObject;
    s.pauseButton = &Panel("Pause Button", false);
    s.reloadButton = &Panel("Reload Button", false);
    s.singleContinue = &Panel("Single Continue", false);
    s.doubleContinue = &Panel("Double Continue", false);
    s.npcDiedInfo = &Panel("NPC Died Info", false);
    s.timeUpInfo = &Panel("Time Up Info", false);
    s.hud->pauseBtn = s.pauseButton;
    s.hud->reloadBtn = s.reloadButton;
    s.hud->SingleContinue = s.singleContinue;
    s.hud->ContinueWithDoubleReward = s.doubleContinue;
    s.hud->NPCDiedInfoOnFail = s.npcDiedInfo;
    s.hud->TimeUpInfoOnFail = s.timeUpInfo;

    s.panels->IngamePanel = &Panel("IngamePanel", true);
    s.panels->ObjectivePanel = &Panel("ObjectivePanel", false);
    s.panels->HelpPanel = &Panel("HelpPanel", false);
    s.panels->AlertBossObjectivePanel = &Panel("AlertBossObjectivePanel", false);
    s.panels->MissionCompletePanel = &Panel("MissionCompletePanel", false);
    s.panels->MissionFailedPanel = &Panel("MissionFailedPanel", false);

    auto makeConfig = [&setup] {
        return setup.configTemplate ? std::make_shared<SniperLevelConfig>(*setup.configTemplate)
                                    : std::make_shared<SniperLevelConfig>();
    };
    for (int i = 0; i < setup.configs; ++i) s.levels->allLevelsConfig.push_back(makeConfig());
    for (int i = 0; i < setup.layouts; ++i) {
        GameObject& layout =
            GameObject::Create(engine::GameObjectDef{.name = "Layout " + std::to_string(i), .active = false});
        s.layouts.push_back(&layout);
        s.levels->allLevels.emplace_back(layout);
    }
    for (int i = 0; i < setup.spots; ++i) {
        GameObject& spot = GameObject::Create(engine::GameObjectDef{
            .name = "Spot " + std::to_string(i),
            .localPosition = {10.0f * static_cast<float>(i), 5.0f, 0.0f},
            .localRotation = engine::Quaternion::Euler(0.0f, 10.0f * static_cast<float>(i), 0.0f)});
        s.spots.push_back(&spot.transform());
        s.levels->allLvlsPlayerSpawnLocation.emplace_back(spot.transform());
    }
    s.levels->defendLevelsConfig = makeConfig();
    s.defendLayout = &GameObject::Create(engine::GameObjectDef{.name = "Defend Layout", .active = false});
    s.levels->defendMissionLevel = s.defendLayout;
    s.defendSpot =
        &GameObject::Create(engine::GameObjectDef{.name = "Defend Spot", .localPosition = {-7.0f, 3.0f, 2.0f}})
             .transform();
    s.levels->defendLvlPlayerSpawnLocation = s.defendSpot;

    // Rewards that tell their entry apart: mission m level l pays 100 m + l.
    for (std::size_t m = 0; m < setup.missionSizes.size(); ++m) {
        auto mission = std::make_shared<MissionDataSO>();
        mission->missionNumber = static_cast<int>(m) + 1;
        for (int l = 1; l <= setup.missionSizes[m]; ++l) {
            LevelData level;
            level.levelNumber = l;
            level.reward = 100 * mission->missionNumber + l;
            mission->levels.push_back(level);
        }
        s.levels->allMissionData.push_back(mission);
    }
    return s;
}

void LevelFixture::StepSeconds(float seconds) {
    engine.Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

std::vector<std::map<std::string, std::string>> LevelFixture::GameData() {
    std::vector<std::map<std::string, std::string>> params;
    // AppMetrica receives every event at once, as it was sent.
    for (const auto& [name, values] : monetization::AnalyticsManager::State().appMetrica().service().Events()) {
        if (name != "GameData") continue;
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] : values.items()) texts[key] = value.get<std::string>();
        params.push_back(std::move(texts));
    }
    return params;
}

}  // namespace game::testing
