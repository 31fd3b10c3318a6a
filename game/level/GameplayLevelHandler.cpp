#include "game/level/GameplayLevelHandler.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/ui/Text.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/level/MissionData.h"
#include "game/level/MissionLoop.h"
#include "game/state/DataSaver.h"
#include "game/state/GlobalConstant.h"
#include "monetization/analytics/AnalyticsManager.h"

namespace game {

namespace {

constexpr const char* kNoPlayableLevels = "GameplayLevelHandler: No available playable levels found.";

// One "GameData" event with one parameter. The key carries DataSaver::GlobalLevels as it is at the moment
// of sending, before a completion moves it on: level 1 and level 2 both report as "Level_1", level 3 as
// "Level_2". The dashboards outside the game are built on these keys, so they must stay exactly so.
void SendGameData(const std::string& keyPattern, const std::string& value) {
    monetization::AnalyticsManager::SendEvent(
        "GameData", monetization::EventParams{{engine::Format(keyPattern, DataSaver::GlobalLevels()), value}});
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The smaller count wins, so an index below it exists on both sides; a side with no entries is
// ignored instead of forcing zero. 15 mission levels and 12 layouts give 12, 0 and 12 give 12, and
// 0 and 0 give 0.
int GameplayLevelHandler::PlayableLevelCount(int missionLevelEntries, int layoutEntries) {
    if (missionLevelEntries <= 0) return layoutEntries;
    if (layoutEntries <= 0) return missionLevelEntries;
    return std::min(missionLevelEntries, layoutEntries);
}

int GameplayLevelHandler::AvailablePlayableLevels() const {
    const int missionLevelEntries = CountLevelEntries(allMissionData);
    std::size_t shortest = std::min({allLevelsConfig.size(), allLevels.size(), allLvlsPlayerSpawnLocation.size()});
    const int layoutEntries = static_cast<int>(std::min<std::size_t>(shortest, std::numeric_limits<int>::max()));
    return PlayableLevelCount(missionLevelEntries, layoutEntries);
}

// Wraps an ever-growing level index onto the existing content: with 12 levels, index 11 stays 11
// and index 12 starts again at 0. In C++ a negative index gives a negative remainder, so -1 is
// turned into 0. The count test prevents a division by zero.
int GameplayLevelHandler::LoopedIndex(int globalIndex, int count) {
    if (count < 1) return 0;
    const int looped = globalIndex % count;
    return looped < 0 ? 0 : looped;
}

LevelInPlay GameplayLevelHandler::FromSavedProgress() {
    LevelInPlay playing;
    playing.mission = DataSaver::CurrentMission();
    playing.missionLevel = DataSaver::CurrentMissionLevel();
    playing.defend = DataSaver::PlayDefendMissionLevel();
    return playing;
}

LevelContext* GameplayLevelHandler::Context() const {
    if (GameplayHandler* handler = gameplayHandler.Get()) return handler;
    return LevelContext::Instance.Get();
}

void GameplayLevelHandler::Start() {
    const LevelInPlay handed = levelToPlay.value_or(FromSavedProgress());
    _playing = LevelInPlay{};
    _playing.mission = handed.mission;
    _playing.missionLevel = handed.missionLevel;
    _playing.defend = handed.defend;
    _playing.globalLevel = DataSaver::GetGlobalLevelNumber(_playing.mission, _playing.missionLevel, kLevelsPerMission);
    _playing.globalIndex = _playing.globalLevel - 1;
    const bool ready = _playing.defend ? SetupDefendLevel() : SetupMainLevel();
    // Published before the rifle is placed: the rifle reads the level number when it is created.
    if (LevelContext* context = Context()) context->levelInPlay = _playing;

    // The chosen layout's cover and props are static geometry too: bake them into the navigation mesh.
    if (ready) {
        if (auto* navigation = engine::NavigationSystem::Current()) navigation->BakeLoadedScenes();
    }

    GameplayHandler* handler = gameplayHandler.Get();
    if (ready && handler) {
        handler->SpawnPlayer(_playing.config, _spawnLocation.Get());
        if (handler->gameplayUIHandler && _playing.config && handler->gameplayUIHandler->objectiveText)
            handler->gameplayUIHandler->objectiveText->SetText(_playing.config->Objective);
    }
    if (handler && handler->gameplayUIHandler) handler->gameplayUIHandler->PauseBtnStatus();
    SendGameData("Level_{0}", "Start");
    if (handler && handler->gameplayUIHandler && handler->gameplayUIHandler->globalLevelText) {
        handler->gameplayUIHandler->globalLevelText->SetText(
            _playing.defend ? std::string("DEFEND ") : "LEVEL " + std::to_string(_playing.globalLevel));
    }
}

bool GameplayLevelHandler::SetupMainLevel() {
    for (const auto& layout : allLevels) SetActive(layout, false);
    // A layout left active would run its own encounter beside the chosen one.
    SetActive(defendMissionLevel, false);

    const int count = AvailablePlayableLevels();
    if (count < 1) {
        engine::Log::Error(kNoPlayableLevels);
        return false;
    }
    _playing.loopedIndex = LoopedIndex(_playing.globalIndex, count);
    // With one layout array empty the mission data alone sets the count, so an entry may lie past an array's
    // end: it is then as missing as an empty entry.
    const auto index = static_cast<std::size_t>(_playing.loopedIndex);
    _playing.config = index < allLevelsConfig.size() ? allLevelsConfig[index] : nullptr;
    engine::GameObject* layout = index < allLevels.size() ? allLevels[index].Get() : nullptr;
    if (layout) {
        layout->SetActive(true);
    } else {
        engine::Log::Error(engine::Format("GameplayLevelHandler: Missing level layout object at index: {0}", index));
    }
    _spawnLocation = index < allLvlsPlayerSpawnLocation.size() ? allLvlsPlayerSpawnLocation[index]
                                                               : engine::Ref<engine::Transform>();
    if (!_spawnLocation)
        engine::Log::Error(engine::Format("GameplayLevelHandler: Missing spawn location at index: {0}", index));
    engine::Log::Info(engine::Format(
        "REAL Global Level: {0} | REAL Global Index: {1} | LOOPED Gameplay Level: {2} | LOOPED Index: {3} | "
        "Available Playable Levels: {4}",
        _playing.globalLevel, _playing.globalIndex, _playing.loopedIndex + 1, _playing.loopedIndex, count));
    return true;
}

bool GameplayLevelHandler::SetupDefendLevel() {
    const int count = AvailablePlayableLevels();
    if (count <= 0) {
        engine::Log::Error(kNoPlayableLevels);
        return false;
    }
    // The looped position only picks the reward.
    _playing.loopedIndex = LoopedIndex(_playing.globalIndex, count);
    _playing.config = defendLevelsConfig;
    for (const auto& layout : allLevels) SetActive(layout, false);
    SetActive(defendMissionLevel, true);
    _spawnLocation = defendLvlPlayerSpawnLocation;
    return true;
}

bool GameplayLevelHandler::GetBossLevelStatus() const {
    return _playing.config && _playing.config->isbossLevel;
}

int GameplayLevelHandler::GetCurrentLevelReward() const {
    // The entry at the looped layout position (the shared lookup of global level position + 1); its reward is
    // read by level number from its mission, as the result screens read it.
    if (_playing.loopedIndex < 0 || _playing.loopedIndex >= CountLevelEntries(allMissionData)) return 0;
    const LoopedEntry entry = FindLoopedEntry(allMissionData, _playing.loopedIndex + 1);
    return entry.mission ? entry.mission->GetReward(entry.level->levelNumber) : 0;
}

bool GameplayLevelHandler::CompleteCurrentLevel() {
    LevelContext* context = Context();
    return context != nullptr && context->CompleteLevel();
}

bool GameplayLevelHandler::FailLevel(std::string_view reason) {
    LevelContext* context = Context();
    return context != nullptr && context->FailLevel(reason);
}

void GameplayLevelHandler::MarkEncounterComplete() {
    if (LevelContext* context = Context()) context->MarkEncounterComplete();
}

bool GameplayLevelHandler::IsLevelCompleted() const {
    const LevelContext* context = Context();
    return context != nullptr && context->IsLevelCompleted();
}

bool GameplayLevelHandler::IsLevelFailed() const {
    const LevelContext* context = Context();
    return context != nullptr && context->IsLevelFailed();
}

bool GameplayLevelHandler::IsEncounterComplete() const {
    const LevelContext* context = Context();
    return context != nullptr && context->IsEncounterComplete();
}

bool GameplayLevelHandler::IsWon() const {
    const LevelContext* context = Context();
    return context != nullptr && context->IsWon();
}

void GameplayLevelHandler::RecordCompletion() {
    GameplayHandler* handler = gameplayHandler.Get();
    if (handler) handler->StopPlayTimer();
    GameplayUIHandler* display = handler ? handler->gameplayUIHandler.Get() : nullptr;

    if (_playing.defend) {
        // Defend levels pay a reward but save no progress.
        SendGameData("Level_{0}_Defend", "Complete");
        if (display) display->ActivateContinueBtn(false);
        return;
    }

    SendGameData("Level_{0}", "Complete");
    SendGameData("Level_{0}", handler ? handler->GetPlayTimeBucket() : GameplayHandler::PlayTimeBucket(0.0f));
    SendGameData("Level_{0}", handler ? handler->GetHealthBucket() : GameplayHandler::HealthBucket(100.0f));

    const int mission = _playing.mission;
    const int level = _playing.missionLevel;
    if (display) display->ActivateContinueBtn(mission == 1 && level < GlobalConstant::Current().DoubleRewardStartFrom);
    DataSaver::CompleteLevel(mission, level, kMissions, kLevelsPerMission);
    // Set on every completion of a mission's last level, replays included.
    if (level == kLevelsPerMission) DataSaver::SetMissionCompletedFromGameplay(1);
}

namespace {
// The event lives as long as the Engine: listeners of one run never hear the next one's outcomes.
struct OutcomeEvents final : engine::EngineSubsystem {
    engine::Event<const LevelOutcome&> decided;
};
}  // namespace

engine::Event<const LevelOutcome&>& GameplayLevelHandler::OutcomeDecided() {
    return engine::Engine::Current().GetOrAddSubsystem<OutcomeEvents>().decided;
}

}  // namespace game
