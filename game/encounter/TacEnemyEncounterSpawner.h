#pragma once
// TacEnemyEncounterSpawner: plays the encounter of one level layout. It spawns the encounter's parts in order
// (single enemies at named points, waves around a named centre, vans that drive in and drop passengers), keeps
// the living enemies of the current part, starts the next part when the last of them dies, and 2 s of game
// time after the last enemy of the last part dies completes the level and opens the mission-complete panel.
// It also raises the encounter's one-time mass alarm and answers the fire control's and the escape's questions.
//
// Endings go through the level's outcome authority (its LevelContext): the encounter completes only while
// nothing has failed, marks the level as about to be won so no failure can follow, and reports the completion
// exactly once. Once complete (or once it ended on a failed level) the spawner spawns nothing more.
//
// Deaths: each registered enemy's death is subscribed once, after the enemy's own handler, and counted once;
// enemies dropped from the living list (a forced SpawnNextPart, a passenger that could not be seated) are
// unsubscribed and no longer count.
//
// Ownership: one per layout, on the layout's objects. Enemies and vans it spawns are parented under
// spawnedEnemiesParent and owned by the scene; the spawner keeps checked handles only. Routines (the part
// routine, the van drops, the completion wait) are owned by this behaviour.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/context/IEncounterProgress.h"
#include "game/encounter/TacEnemyEncounterConfig.h"

namespace engine {
class Transform;
}

namespace game {

class LevelContext;
class ITacVanDropController;
class TacEnemy;
class TacEnemyHealth;
class TacSpawnPointRegistry;

class TacEnemyEncounterSpawner final : public engine::Behaviour, public IEncounterProgress {
public:
    TacEnemyEncounterSpawner() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kCompletionDelay = 2.0f;  // s of game time from the last death to the completion
    static constexpr float kWaveNavMeshSnap = 2.0f;  // m, how far a wave position may move onto the mesh

    engine::Ref<LevelContext> gameplayHandler;  // the level's context; LevelContext::Instance when unset
    std::shared_ptr<TacEnemyEncounterConfig> encounterConfig;
    engine::Ref<TacSpawnPointRegistry> spawnPointRegistry;
    engine::Ref<engine::Transform> spawnedEnemiesParent;  // parent of spawned enemies and vans
    engine::Ref<engine::Transform> playerTarget;          // handed to every spawned enemy
    // The defend level's friendly characters: when any is set, spawned enemies are given them in turn as their
    // target instead of playerTarget.
    std::vector<engine::Ref<engine::Transform>> friendlyTargets;
    bool startEncounterOnStart = true;

    // Raised for every enemy registered (after its set-up, before its first frame): how an escape sequence
    // learns of the double-kill enemies it listens to.
    engine::Event<TacEnemy&> enemyRegistered;

    // ---- flow ----
    // Starts the encounter once: logs and stops when the configuration or the registry is missing or the
    // configuration has no parts.
    void StartEncounter();
    // Stops the running part routine and plays the next part. Before the start it starts the encounter;
    // after the completion it does nothing.
    void SpawnNextPart();

    // ---- spawning ----
    // Spawns one enemy of `enemyPrefab` (a template name) and registers it, not paused. Null when the
    // template is empty or unknown, or its copy has no TacEnemyReference.enemy.
    TacEnemy* SpawnEnemy(const std::string& enemyPrefab, engine::Vector3 position, engine::Quaternion rotation,
                         bool alertedOnSpawn, bool moveToPointOnSpawn, int dressIndex, bool doubleKillOriented);
    // Gives the enemy the target and the layout's points, sets its start options, counts it among the living
    // and subscribes to its death. Registering an enemy already registered does nothing.
    void RegisterSpawnedEnemy(TacEnemy* enemy, bool alertedOnSpawn, bool startPaused, bool moveToPointOnSpawn);
    // Forgets the enemy: off the living list, its death unsubscribed.
    void UnregisterSpawnedEnemy(TacEnemy* enemy);
    // A registered enemy died: counted once; the last death of a part that has finished spawning plays the
    // next part. Deaths of enemies not registered are ignored.
    void HandleEnemyDied(TacEnemy* deadEnemy);
    // Drops destroyed enemies from the living list and their subscriptions.
    void CleanupNullEnemies();

    // ---- questions ----
    // The one-time mass alarm of the encounter: every living enemy not set up for a double kill is alerted.
    // Nothing on global level 1, once it was raised, or with nobody alive.
    void TriggerAlertOnAllEnemies();
    // Started, not complete, no part spawning, exactly one enemy alive and the current part the last one.
    bool IsLastEnemyInEncounter() override;
    int EnemiesLeft() override;
    // The first living enemy, or nullptr.
    TacEnemy* GetFirstAliveEnemy() const;
    int GetAliveEnemyCount();
    int GetCurrentPartIndex() const { return _currentPartIndex; }
    bool IsEncounterComplete() const { return _encounterCompleted; }
    bool IsEncounterStarted() const { return _encounterStarted; }
    bool IsSpawningPart() const { return _isSpawningPart; }
    bool AlertTriggereOnAllEnemiesOnce() const { return _alertTriggeredOnAllEnemiesOnce; }
    // The living enemies of the current part, in spawn order (destroyed ones may still be listed).
    const std::vector<engine::Ref<TacEnemy>>& AliveEnemies() const { return _aliveEnemies; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    struct DeathHandler {
        engine::Ref<TacEnemy> enemy;
        engine::Ref<TacEnemyHealth> health;
        engine::SubscriptionToken token;
    };

    engine::Routine PartRoutine();
    engine::Routine VanDropRoutine(EncounterPart part);  // by value: it waits across frames
    engine::Routine CompleteAfterDelay();
    void SpawnSingles(const EncounterPart& part);
    void SpawnWaves(const EncounterPart& part);
    // Spawns the passengers of one van; true when at least one was seated.
    bool SpawnPassengers(const EncounterPart& part, const VanDropSpawnData& drop, ITacVanDropController& van,
                         const std::string& vanName);
    bool FindWavePosition(engine::Vector3 center, const WaveSpawnData& wave, const std::vector<engine::Vector3>& used,
                          engine::Vector3& position);
    TacEnemy* SpawnEnemyInstance(const std::string& enemyPrefab, engine::Vector3 position, engine::Quaternion rotation,
                                 int dressIndex, bool doubleKillOriented, bool alertedOnSpawn, bool startPaused,
                                 bool moveToPointOnSpawn);
    void DropAliveEnemies();
    std::size_t FindHandler(const TacEnemy* enemy) const;
    LevelContext* Handler() const;
    engine::Ref<engine::Transform> NextTarget();
    bool LevelHasFailed() const;
    engine::Transform* SpawnParent() const { return spawnedEnemiesParent.Get(); }

    std::vector<engine::Ref<TacEnemy>> _aliveEnemies;
    std::vector<DeathHandler> _deathHandlers;
    std::vector<engine::Ref<TacEnemy>> _massAlertSubscribed;  // enemies whose alarm requests reach us
    std::size_t _nextFriendlyTarget = 0;
    int _currentPartIndex = -1;
    bool _encounterStarted = false;
    bool _encounterCompleted = false;
    bool _encounterEnded = false;  // complete, or ended without completing because the level had failed
    bool _isSpawningPart = false;
    engine::RoutineHandle _partRoutine;
    bool _alertTriggeredOnAllEnemiesOnce = false;
};

}  // namespace game
