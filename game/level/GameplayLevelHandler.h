#pragma once
// GameplayLevelHandler: chooses and finishes the level that the saved progress points at. On its first frame
// it turns the current mission and level into the global level number, shows the matching layout (looping
// over the playable layouts) or the defend layout, has the gameplay handler place the rifle on that layout's
// spot, and writes the objective and level labels. It owns every layout of the game as scene references:
// three parallel arrays (config, layout object, rifle spot; index i of each belongs to layout i) plus the
// defend set, and the mission data the reward is looked up in.
//
// Outcome authority: a level ends once, with the first ending. CompleteCurrentLevel does nothing and returns
// false once the level failed or the player is dead; FailLevel does nothing and returns false once the level
// is completed or the encounter reported itself complete (MarkEncounterComplete). Every way of winning or
// losing a level goes through these calls; the decided outcome is announced once through OutcomeDecided().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameplayHandler;
struct MissionDataSO;
struct SniperLevelConfig;

// How a level ended, as announced by the outcome authority.
struct LevelOutcome {
    bool completed = false;  // false: failed
    std::string reason;      // "complete", "time up", "player dead", ... as the caller named it
    int globalLevel = 0;
    bool defend = false;
};

class GameplayLevelHandler final : public engine::Behaviour {
public:
    GameplayLevelHandler() : Behaviour(engine::FrameHooks::None) {}

    static constexpr int kMissions = 7;  // missions of the game
    static constexpr int kLevelsPerMission = 10;

    std::vector<std::shared_ptr<SniperLevelConfig>> allLevelsConfig;
    std::shared_ptr<SniperLevelConfig> defendLevelsConfig;
    std::vector<engine::Ref<engine::GameObject>> allLevels;  // layouts, authored inactive
    engine::Ref<engine::GameObject> defendMissionLevel;
    std::vector<engine::Ref<engine::Transform>> allLvlsPlayerSpawnLocation;
    engine::Ref<engine::Transform> defendLvlPlayerSpawnLocation;
    engine::Ref<GameplayHandler> gameplayHandler;
    std::vector<std::shared_ptr<MissionDataSO>> allMissionData;
    std::shared_ptr<MissionDataSO> DefendMissionData;

    // ---- level selection ----
    // Playable layouts: A = level entries over the present missions, B = the shortest of the three layout
    // arrays (0 when one is empty); B when A <= 0, A when B <= 0, else the smaller.
    static int PlayableLevelCount(int missionLevelEntries, int layoutEntries);
    int AvailablePlayableLevels() const;
    // globalIndex modulo count; 0 for a negative remainder or a count below 1.
    static int LoopedIndex(int globalIndex, int count);

    int GlobalLevel() const { return _globalLevel; }
    int GlobalIndex() const { return _globalIndex; }
    int LoopedLevelIndex() const { return _loopedLevelIndex; }
    int LoopedGameplayLevelNumber() const { return _loopedLevelIndex + 1; }
    bool IsDefendMode() const { return _defendMode; }
    // The chosen config (null before the first frame or when setup failed).
    const std::shared_ptr<SniperLevelConfig>& GetLevelConfig() const { return _currentcurrentConfig; }
    engine::Transform* SpawnLocation() const { return _spawnLocation.Get(); }
    bool GetBossLevelStatus() const;
    // Cash reward of the entry at the looped layout position over all missions, 0 when there is none.
    int GetCurrentLevelReward() const;

    // ---- outcome authority ----
    // Reports the completion (analytics, continue buttons, saved progress). True when this call completed
    // the level; false, with nothing changed, when it was completed before, failed, or the player is dead.
    bool CompleteCurrentLevel();
    // Marks the level failed. True when this call decided the failure; false, with nothing changed, when the
    // level is completed, the encounter reported itself complete, or it had already failed. `reason` names the
    // failure in the announcement.
    bool FailLevel(std::string_view reason = "failed");
    // The layout's encounter is over (its last enemy died); failures are ignored from now on.
    void MarkEncounterComplete() { _encounterCompleted = true; }
    bool IsLevelCompleted() const { return _isLevelCompleted; }
    bool IsLevelFailed() const { return _isLevelFailed; }
    bool IsEncounterComplete() const { return _encounterCompleted; }
    // The level has been won, or is about to be (encounter complete), so it can no longer be lost.
    bool IsWon() const { return _isLevelCompleted || _encounterCompleted; }
    // Raised once per level, when its outcome is decided (the headless runner traces it). Owned by the
    // current Engine.
    static engine::Event<const LevelOutcome&>& OutcomeDecided();

protected:
    void Start() override;

private:
    bool SetupMainLevel();
    bool SetupDefendLevel();

    std::shared_ptr<SniperLevelConfig> _currentcurrentConfig;
    engine::Ref<engine::Transform> _spawnLocation;
    bool _isLevelCompleted = false;
    bool _isLevelFailed = false;
    bool _encounterCompleted = false;
    bool _defendMode = false;
    int _globalIndex = 0;
    int _globalLevel = 0;
    int _loopedLevelIndex = 0;
};

}  // namespace game
