#pragma once
// GameplayLevelHandler: chooses and finishes the level that the saved progress points at. On its first frame
// it turns the current mission and level into the global level number, shows the matching layout (looping
// over the playable layouts) or the defend layout, has the gameplay handler place the rifle on that layout's
// spot, and writes the objective and level labels. It owns every layout of the game as scene references:
// three parallel arrays (config, layout object, rifle spot; index i of each belongs to layout i) plus the
// defend set, and the mission data the reward is looked up in.
//
// The level in play is read from the saved progress once, at the first frame, unless `levelToPlay` was handed
// in by whoever loaded the level; the choice (with the layout) is published in the level's context before the
// rifle is placed.
//
// Outcome: the level's context is the one-outcome authority. The outcome calls here forward to it, and a
// completion's bookkeeping (analytics, continue buttons, saved progress) runs here when the context asks for
// it; the decided outcome is announced once through OutcomeDecided().

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/context/LevelContext.h"
#include "game/context/LevelInPlay.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameplayHandler;
struct MissionDataSO;
struct SniperLevelConfig;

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
    // The mission, level and mode to play, when the loader hands them in (mission and missionLevel are read;
    // the rest is chosen here). Unset: read from the saved progress at the first frame.
    std::optional<LevelInPlay> levelToPlay;

    // The saved progress's current mission, level and mode.
    static LevelInPlay FromSavedProgress();

    // ---- level selection ----
    // Playable layouts: A = level entries over the present missions, B = the shortest of the three layout
    // arrays (0 when one is empty); B when A <= 0, A when B <= 0, else the smaller.
    static int PlayableLevelCount(int missionLevelEntries, int layoutEntries);
    int AvailablePlayableLevels() const;
    // globalIndex modulo count; 0 for a negative remainder or a count below 1.
    static int LoopedIndex(int globalIndex, int count);

    const LevelInPlay& Playing() const { return _playing; }
    int GlobalLevel() const { return _playing.globalLevel; }
    int GlobalIndex() const { return _playing.globalIndex; }
    int LoopedLevelIndex() const { return _playing.loopedIndex; }
    int LoopedGameplayLevelNumber() const { return _playing.loopedIndex + 1; }
    bool IsDefendMode() const { return _playing.defend; }
    // The chosen config (null before the first frame or when setup failed).
    const std::shared_ptr<SniperLevelConfig>& GetLevelConfig() const { return _playing.config; }
    engine::Transform* SpawnLocation() const { return _spawnLocation.Get(); }
    bool GetBossLevelStatus() const;
    // Cash reward of the entry at the looped layout position over all missions, 0 when there is none.
    int GetCurrentLevelReward() const;

    // ---- outcome (forwarded to the level's context; without one nothing is decided) ----
    // True when this call completed the level; false, with nothing changed, when it was completed before,
    // failed, or the player is dead.
    bool CompleteCurrentLevel();
    // True when this call decided the failure; false, with nothing changed, when the level is completed, the
    // encounter reported itself complete, or it had already failed. `reason` names the failure.
    bool FailLevel(std::string_view reason = "failed");
    void MarkEncounterComplete();
    bool IsLevelCompleted() const;
    bool IsLevelFailed() const;
    bool IsEncounterComplete() const;
    bool IsWon() const;
    // A completion's bookkeeping: analytics, continue buttons, saved progress. Run by the context as the level
    // completes, before the outcome is announced.
    void RecordCompletion();
    // Raised once per level, when its outcome is decided (the headless runner traces it). Owned by the
    // current Engine.
    static engine::Event<const LevelOutcome&>& OutcomeDecided();

protected:
    void Start() override;

private:
    bool SetupMainLevel();
    bool SetupDefendLevel();
    // The gameplay handler, or the current context when none is set.
    LevelContext* Context() const;

    LevelInPlay _playing;
    engine::Ref<engine::Transform> _spawnLocation;
};

}  // namespace game
