/*
 * Sets up the services and the small scene that the level tests run against, and reads back the
 * analytics events they cause. The constructor prepares audio, analytics and a rifle template. A
 * test then writes its progress, calls BuildLevel and steps the engine, which is when the level
 * gets chosen, so progress and field changes meant for the start belong before the first step.
 * LevelScene hands out plain pointers into the built scene, which nothing here frees.
 */
#include "game/level/LevelFixture.h"

#include "engine/assets/Assets.h"

#include <cmath>

#include "content/level/LevelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/MissionData.h"
#include "game/services/AudioTestKit.h"
#include "game/services/GameplayUIPanels.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"

namespace game::testing {

using engine::GameObject;

LevelFixture::LevelFixture() {
    // The switch is static, so it would outlast the fixture; the destructor turns it back on.
    engine::Log::SetStderrEnabled(false);
    // The argument is the fixture's member, already constructed when this body runs, whereas
    // engine:: in the other lines names the namespace.
    InstallTestAudio(engine);
    content::EnsureAudioService(TestAudioClips());
    // The analytics networks read their settings from the game's data.
    engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
    monetization::AnalyticsManager::Create();
    // The root is shared state, so it goes back to the relative folder as soon as the analytics
    // manager exists.
    engine::Assets::SetRoot("assets");
    // A rifle without the rifle's own components, authored active: it must still arrive inactive.
    engine::Templates::Register({kTestRifle, true, [](GameObject& root) {
                                     GameObject::Create(
                                         engine::GameObjectDef{.name = "Rig", .parent = &root.transform()});
                                 }});
}

LevelFixture::~LevelFixture() {
    engine::Log::SetStderrEnabled(true);
}

// The defend flag is written on each call, so leaving the argument out switches defend mode off
// instead of keeping an earlier value.
void LevelFixture::SetProgress(int mission, int level, bool defend) {
    DataSaver::SetCurrentMission(mission);
    DataSaver::SetCurrentMissionLevel(level);
    DataSaver::SetPlayDefendMissionLevel(defend);
}

LevelScene LevelFixture::BuildLevel(const LevelSetup& setup) {
    LevelScene s;
    engine::BuildScope scope;

    const content::LevelCore core = content::BuildLevelCore({.weapons = setup.weapons});
    s.audio = core.audio;
    s.handler = core.handler;
    s.levels = core.levels;
    s.hud = core.display;
    s.panels = core.panels;
    s.timer = core.timer;
    // These are the very objects the display and the countdown refer to, so a test sees what the
    // level code does to them.
    s.levelLabel = s.hud->globalLevelText.Get();
    s.objectiveLabel = s.hud->objectiveText.Get();
    s.timerLabel = s.timer->timerText.Get();
    s.timerObject = s.timer->timerTextObject.Get();
    s.pauseButton = s.hud->pauseBtn.Get();
    s.reloadButton = s.hud->reloadBtn.Get();
    s.singleContinue = s.hud->SingleContinue.Get();
    s.doubleContinue = s.hud->ContinueWithDoubleReward.Get();
    s.npcDiedInfo = s.hud->NPCDiedInfoOnFail.Get();
    s.timeUpInfo = s.hud->TimeUpInfoOnFail.Get();

    // Each call makes a new config, so changing one level's config leaves the others alone. The
    // template is copied, never shared.
    auto makeConfig = [&setup] {
        return setup.configTemplate ? std::make_shared<SniperLevelConfig>(*setup.configTemplate)
                                    : std::make_shared<SniperLevelConfig>();
    };
    // The three counts are independent, so a test can build arrays of unequal length; a count of 0
    // leaves its array empty.
    for (int i = 0; i < setup.configs; ++i) s.levels->allLevelsConfig.push_back(makeConfig());
    for (int i = 0; i < setup.layouts; ++i) {
        // Layouts start inactive, so one found active after the first step was switched on by the
        // handler or by the test itself.
        GameObject& layout =
            GameObject::Create(engine::GameObjectDef{.name = "Layout " + std::to_string(i), .active = false});
        s.layouts.push_back(&layout);
        s.levels->allLevels.emplace_back(layout);
    }
    for (int i = 0; i < setup.spots; ++i) {
        // Position and rotation both follow the index: spot 3 stands at (30, 5, 0) with a middle
        // Euler angle of 30, so a rifle's position tells which spot was used.
        GameObject& spot = GameObject::Create(engine::GameObjectDef{
            .name = "Spot " + std::to_string(i),
            .localPosition = {10.0f * static_cast<float>(i), 5.0f, 0.0f},
            .localRotation = engine::Quaternion::Euler(0.0f, 10.0f * static_cast<float>(i), 0.0f)});
        s.spots.push_back(&spot.transform());
        s.levels->allLvlsPlayerSpawnLocation.emplace_back(spot.transform());
    }
    // The defend config, layout and spot are made whatever the counts are, so a defend case can
    // have empty main arrays.
    s.levels->defendLevelsConfig = makeConfig();
    s.defendLayout = &GameObject::Create(engine::GameObjectDef{.name = "Defend Layout", .active = false});
    s.levels->defendMissionLevel = s.defendLayout;
    // A negative x cannot match a numbered spot, as those start at x = 0 and go up.
    s.defendSpot =
        &GameObject::Create(engine::GameObjectDef{.name = "Defend Spot", .localPosition = {-7.0f, 3.0f, 2.0f}})
             .transform();
    s.levels->defendLvlPlayerSpawnLocation = s.defendSpot;

    // Rewards that tell their entry apart: mission m level l pays 100 m + l.
    for (std::size_t m = 0; m < setup.missionSizes.size(); ++m) {
        auto mission = std::make_shared<MissionDataSO>();
        mission->missionNumber = static_cast<int>(m) + 1;
        // Rewards stay distinct only up to 100 levels a mission: level 101 of mission 1 would pay
        // 201, the same as level 1 of mission 2.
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

// Converts at 60 steps a second, so 0.45 becomes 27 steps. Rounding matters because a float
// product just under a whole number would lose a step if it were cut off.
void LevelFixture::StepSeconds(float seconds) {
    engine.Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

std::vector<std::map<std::string, std::string>> LevelFixture::GameData() {
    std::vector<std::map<std::string, std::string>> params;
    // AppMetrica receives every event at once, as it was sent.
    for (const auto& [name, values] : monetization::AnalyticsManager::State().appMetrica().service().Events()) {
        if (name != "GameData") continue;
        // A sorted map makes comparisons independent of the order of parameters within an event;
        // the order of the events themselves is kept.
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] : values.items()) texts[key] = value.get<std::string>();
        params.push_back(std::move(texts));
    }
    return params;
}

}  // namespace game::testing
