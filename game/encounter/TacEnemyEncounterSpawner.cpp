/*
 * Plays an authored encounter part by part. StartEncounter checks the config and registry, and
 * SpawnNextPart runs PartRoutine, which spawns singles, waves and then vans. SpawnEnemyInstance
 * builds each enemy and RegisterSpawnedEnemy puts it in the alive list and listens for its death;
 * HandleEnemyDied takes it out and asks for the next part when the list is empty. _isSpawningPart
 * holds that step back while a part is still coming in. After the last part the routine marks the
 * encounter complete, waits, and completes the level if its outcome is still open.
 */
#include "game/encounter/TacEnemyEncounterSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/context/LevelContext.h"
#include "game/encounter/TacEnemyReference.h"
#include "game/encounter/TacSpawnPointRegistry.h"
#include "game/encounter/TacVanReference.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/TacEnemyHealth.h"

namespace game {

using engine::Format;
namespace Log = engine::Log;

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Prefers the health the enemy itself reports and falls back to a component on its object; null
// when neither is a TacEnemyHealth.
TacEnemyHealth* HealthOf(TacEnemy& enemy) {
    if (auto* bound = dynamic_cast<TacEnemyHealth*>(enemy.Health())) return bound;
    return enemy.GetComponent<TacEnemyHealth>();
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------------

void TacEnemyEncounterSpawner::Start() {
    if (!gameplayHandler) gameplayHandler = LevelContext::Instance;
    if (LevelContext* handler = Handler()) handler->encounterProgress = engine::Ref<IEncounterProgress>(this);
    if (startEncounterOnStart) StartEncounter();
}

void TacEnemyEncounterSpawner::OnDisable() {
    // Ends a van wait or the completion delay, then detaches from every death still listened to.
    // The alive list and the progress flags stay as they are.
    if (_partRoutine.IsRunning()) StopRoutine(_partRoutine);
    _partRoutine = {};
    for (const DeathHandler& handler : _deathHandlers)
        if (TacEnemyHealth* health = handler.health.Get()) health->OnDied.Unsubscribe(handler.token);
    _deathHandlers.clear();
}

LevelContext* TacEnemyEncounterSpawner::Handler() const {
    if (LevelContext* handler = gameplayHandler.Get()) return handler;
    return LevelContext::Instance.Get();
}

// A dead player counts as a failed level even before the context reports failure. Without any
// context the answer is false and the encounter plays on.
bool TacEnemyEncounterSpawner::LevelHasFailed() const {
    const LevelContext* handler = Handler();
    return handler && (handler->IsLevelFailed() || handler->PlayerIsDead());
}

// ---- flow -----------------------------------------------------------------------------------------------

void TacEnemyEncounterSpawner::StartEncounter() {
    // Once started or ended, further calls do nothing. The checks below return before the flag is
    // set, so a call made after the missing config or registry is assigned can still start the
    // encounter.
    if (_encounterStarted || _encounterCompleted || _encounterEnded) return;
    if (!encounterConfig) {
        Log::Error("TacEnemyEncounterSpawner: Encounter Config is missing.");
        return;
    }
    if (!spawnPointRegistry) {
        Log::Error("TacEnemyEncounterSpawner: Spawn Point Registry is missing.");
        return;
    }
    if (encounterConfig->parts.empty()) {
        Log::Warning("TacEnemyEncounterSpawner: Encounter Config has no parts.");
        return;
    }
    // Must be set before SpawnNextPart, which calls back into StartEncounter while the flag is
    // false; the two would call each other without end.
    _encounterStarted = true;
    SpawnNextPart();
}

void TacEnemyEncounterSpawner::SpawnNextPart() {
    if (_encounterEnded) return;
    if (!_encounterStarted) {
        // Asked for a part before the encounter began: begin it, with the same checks.
        StartEncounter();
        return;
    }
    if (!encounterConfig) {
        Log::Error("TacEnemyEncounterSpawner: Encounter Config is missing.");
        return;
    }
    // A forced call can come while the old part waits for a van. Its routine is stopped, and the
    // spawning flag is cleared here because the stopped routine no longer reaches the line that
    // does it.
    if (_partRoutine.IsRunning()) StopRoutine(_partRoutine);
    _partRoutine = {};
    _isSpawningPart = false;
    // A part that spawns only singles and waves runs to its end inside this call (and may chain into the next
    // part); only a routine still waiting is worth remembering.
    engine::RoutineHandle handle = StartRoutine(PartRoutine());
    // With a null part 0 and a van in part 1, the inner call stores the handle of part 1's wait.
    // The outer handle has finished by then and must not replace it.
    if (handle.IsRunning()) _partRoutine = handle;
}

engine::Routine TacEnemyEncounterSpawner::PartRoutine() {
    const std::shared_ptr<TacEnemyEncounterConfig> config = encounterConfig;
    ++_currentPartIndex;
    const std::size_t index = static_cast<std::size_t>(_currentPartIndex);

    // A level whose outcome is decided (lost, or won some other way) gets no further part: the next part's
    // enemies would walk into a result panel, and their deaths could still count.
    const LevelContext* outcome = Handler();
    const bool decided = LevelHasFailed() || (outcome != nullptr && outcome->IsWon());
    if (index >= config->parts.size() || decided) {
        _partRoutine = {};
        // Set for a won, a lost and a finished encounter alike: it blocks every later
        // SpawnNextPart. _encounterCompleted is set further down, only when the parts ran out and
        // the level was not lost.
        _encounterEnded = true;
        if (LevelHasFailed()) {
            Log::Info("TacEnemyEncounterSpawner: Level already failed; the encounter ends without completing.");
            co_return;
        }
        if (index < config->parts.size()) {
            Log::Info("TacEnemyEncounterSpawner: Level already won; no further part is spawned.");
            co_return;
        }
        _encounterCompleted = true;
        Log::Info("TacEnemyEncounterSpawner: Encounter complete.");
        // From here on the level can no longer be lost.
        if (LevelContext* level = Handler()) level->MarkEncounterComplete();
        // While this waits the routine is still running, so SpawnNextPart stores its handle and
        // OnDisable can cancel the completion. The context is looked up again afterwards, as it
        // may be gone by then.
        co_await engine::WaitGameSeconds{kCompletionDelay};
        LevelContext* level = Handler();
        if (level == nullptr || !level->CompleteLevel()) co_return;  // the outcome was already decided
        level->RequestPanel(PanelRequest::MissionComplete);
        co_return;
    }

    if (!config->parts[index]) {
        Log::Warning(Format("TacEnemyEncounterSpawner: Part at index {0} is null. Skipping.", _currentPartIndex));
        _partRoutine = {};
        SpawnNextPart();
        co_return;
    }
    // A copy: the part routine may wait across frames while the asset stays editable in memory.
    const EncounterPart part = *config->parts[index];

    // From here until the flag is cleared, a death only shortens the list. Killing the first enemy
    // before the second is in must not start the next part.
    _isSpawningPart = true;
    DropAliveEnemies();
    Log::Info(Format("TacEnemyEncounterSpawner: Spawning Part {0} - {1}", _currentPartIndex + 1, part.partName));
    if (_currentPartIndex > 0) {
        if (LevelContext* level = Handler()) level->RequestPanel(PanelRequest::EnemiesIncoming);
    }

    SpawnSingles(part);
    SpawnWaves(part);
    if (!part.vanDrops.empty()) {
        // Awaiters are named locals here: GCC 12 destroyed a temporary one twice when it was awaited under a
        // condition (see the van wait).
        engine::NestedRoutine vans{VanDropRoutine(part)};
        co_await vans;
    }

    // Everyone who came in early may have died or been destroyed during the van wait, and
    // HandleEnemyDied did not advance then. This check takes over, for such a part as for one
    // where nothing spawned.
    CleanupNullEnemies();
    _isSpawningPart = false;
    // Cleared before the possible SpawnNextPart below, which would otherwise stop this routine
    // while it is still executing.
    _partRoutine = {};
    if (_aliveEnemies.empty()) {
        Log::Warning("TacEnemyEncounterSpawner: Part '" + part.partName +
                     "' spawned no valid enemies. Moving to next part.");
        SpawnNextPart();
    }
}

void TacEnemyEncounterSpawner::DropAliveEnemies() {
    // Enemies left over from an earlier part (a forced SpawnNextPart) stay in the level but no longer count.
    while (!_aliveEnemies.empty()) {
        // Popping before unregistering shrinks the list on each pass even when the enemy is
        // already destroyed, so the loop ends. Unregistering then removes the death handler, so a
        // later death of that enemy is not heard.
        const engine::Ref<TacEnemy> enemy = _aliveEnemies.back();
        _aliveEnemies.pop_back();
        if (TacEnemy* live = enemy.Get()) UnregisterSpawnedEnemy(live);
    }
    CleanupNullEnemies();
}

// ---- singles and waves ----------------------------------------------------------------------------------

void TacEnemyEncounterSpawner::SpawnSingles(const EncounterPart& part) {
    TacSpawnPointRegistry* registry = spawnPointRegistry.Get();
    for (std::size_t i = 0; i < part.singleSpawns.size(); ++i) {
        if (!part.singleSpawns[i]) continue;
        const SingleSpawnData& spawn = *part.singleSpawns[i];
        if (IsBlankId(spawn.enemyPrefab)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Single spawn {0} in part '{1}' has no enemy prefab.", i,
                                part.partName));
            continue;
        }
        if (IsBlankId(spawn.spawnPointId)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Single spawn {0} in part '{1}' has empty spawnPointId.", i,
                                part.partName));
            continue;
        }
        engine::Transform* point = nullptr;
        if (registry == nullptr || !registry->TryGetSpawnPoint(spawn.spawnPointId, point)) {
            Log::Warning("TacEnemyEncounterSpawner: Spawn point ID '" + spawn.spawnPointId + "' not found for part '" +
                         part.partName + "'.");
            continue;
        }
        SpawnEnemyInstance(spawn.enemyPrefab, point->position(), point->rotation(), spawn.EnemyDressIndex,
                           spawn.isDoubleKillOriented, part.alertedOnSpawn, false, part.moveToPointOnSpawn);
    }
}

// Places the enemies of a wave one at a time, each kept apart from those already placed in the
// same wave; singles and other waves are not compared. A failed search costs that one enemy, and
// the next gets its own full set of tries.
void TacEnemyEncounterSpawner::SpawnWaves(const EncounterPart& part) {
    TacSpawnPointRegistry* registry = spawnPointRegistry.Get();
    for (std::size_t i = 0; i < part.waveSpawns.size(); ++i) {
        if (!part.waveSpawns[i]) continue;
        const WaveSpawnData& wave = *part.waveSpawns[i];
        if (IsBlankId(wave.enemyPrefab)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Wave spawn {0} in part '{1}' has no enemy prefab.", i,
                                part.partName));
            continue;
        }
        if (IsBlankId(wave.centerPointId)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Wave spawn {0} in part '{1}' has empty centerPointId.", i,
                                part.partName));
            continue;
        }
        if (wave.count <= 0) {
            Log::Warning(
                Format("TacEnemyEncounterSpawner: Wave spawn {0} in part '{1}' has count <= 0.", i, part.partName));
            continue;
        }
        engine::Transform* center = nullptr;
        if (registry == nullptr || !registry->TryGetSpawnPoint(wave.centerPointId, center)) {
            Log::Warning("TacEnemyEncounterSpawner: Wave center point ID '" + wave.centerPointId +
                         "' not found for part '" + part.partName + "'.");
            continue;
        }
        const engine::Vector3 centerPosition = center->position();
        const engine::Quaternion centerRotation = center->rotation();
        std::vector<engine::Vector3> used;
        used.reserve(static_cast<std::size_t>(wave.count));
        for (int k = 1; k <= wave.count; ++k) {
            engine::Vector3 position;
            if (!FindWavePosition(centerPosition, wave, used, position)) {
                Log::Warning(
                    Format("TacEnemyEncounterSpawner: Could not find valid wave position for enemy {0}/{1} in "
                           "part '{2}'.",
                           k, wave.count, part.partName));
                continue;
            }
            used.push_back(position);
            SpawnEnemyInstance(wave.enemyPrefab, position, centerRotation, wave.EnemyDressIndex, false,
                               part.alertedOnSpawn, false, part.moveToPointOnSpawn);
        }
    }
}

// Rejection sampling: draws points in the disc until one keeps the distance to all in `used`, for
// at most maxPositionTriesPerEnemy draws. On false, `position` is left untouched; zero tries gives
// false at once.
bool TacEnemyEncounterSpawner::FindWavePosition(engine::Vector3 center, const WaveSpawnData& wave,
                                                const std::vector<engine::Vector3>& used, engine::Vector3& position) {
    engine::Random& random = engine::Engine::Current().random();
    // Without a navigation system the raw points are used (a level without a mesh, or a test).
    const bool canSnap = engine::NavigationSystem::Current() != nullptr;
    // Squared to spare a root per comparison: 1.75 m gives 3.0625, so an enemy 1.5 m away (2.25)
    // is too close, and one at exactly 1.75 m is accepted.
    const float minDistanceSqr = wave.minDistanceBetweenEnemies * wave.minDistanceBetweenEnemies;
    for (int attempt = 0; attempt < wave.maxPositionTriesPerEnemy; ++attempt) {
        // The disc's y goes to world z: a draw of (0.5, -0.5) with radius 6 lands 3 m along x and
        // -3 m along z from the centre, at its height.
        const engine::Vector2 disc = random.InsideUnitCircle() * wave.radius;
        engine::Vector3 candidate{center.x + disc.x, center.y, center.z + disc.y};
        if (canSnap) {
            engine::NavMeshHit hit;
            // Snapping comes before the spacing test because two separate draws can snap close
            // together. When the sampling finds nothing, the raw point stays a candidate.
            if (engine::Navigation::SamplePosition(candidate, hit, kWaveNavMeshSnap)) candidate = hit.position;
        }
        const bool crowded = std::any_of(used.begin(), used.end(), [&](const engine::Vector3& other) {
            return (other - candidate).SqrMagnitude() < minDistanceSqr;
        });
        if (!crowded) {
            position = candidate;
            return true;
        }
    }
    return false;
}

// ---- vans -----------------------------------------------------------------------------------------------

engine::Routine TacEnemyEncounterSpawner::VanDropRoutine(EncounterPart part) {
    // The part is taken by value, so it lives in the coroutine's frame and the references into it
    // stay valid across the waits.
    TacSpawnPointRegistry* registry = spawnPointRegistry.Get();
    for (std::size_t i = 0; i < part.vanDrops.size(); ++i) {
        if (!part.vanDrops[i]) continue;
        const VanDropSpawnData& drop = *part.vanDrops[i];
        if (IsBlankId(drop.vanPrefab)) {
            Log::Warning(
                Format("TacEnemyEncounterSpawner: Van drop {0} in part '{1}' has no van prefab.", i, part.partName));
            continue;
        }
        if (IsBlankId(drop.startPointId)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Van drop {0} in part '{1}' has empty startPointId.", i,
                                part.partName));
            continue;
        }
        if (IsBlankId(drop.stopPointId)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Van drop {0} in part '{1}' has empty stopPointId.", i,
                                part.partName));
            continue;
        }
        // Fetched anew for each van, since the wait for the previous one may have outlasted the
        // registry.
        registry = spawnPointRegistry.Get();
        engine::Transform* start = nullptr;
        engine::Transform* stop = nullptr;
        if (registry == nullptr || !registry->TryGetSpawnPoint(drop.startPointId, start)) {
            Log::Warning("TacEnemyEncounterSpawner: Van start point ID '" + drop.startPointId +
                         "' not found for part '" + part.partName + "'.");
            continue;
        }
        if (!registry->TryGetSpawnPoint(drop.stopPointId, stop)) {
            Log::Warning("TacEnemyEncounterSpawner: Van stop point ID '" + drop.stopPointId + "' not found for part '" +
                         part.partName + "'.");
            continue;
        }

        engine::GameObject* vanObject =
            engine::Templates::Has(drop.vanPrefab)
                ? engine::Instantiate(drop.vanPrefab, start->position(), start->rotation(), SpawnParent())
                : nullptr;
        if (vanObject == nullptr) {
            Log::Warning("TacEnemyEncounterSpawner: Failed to instantiate van for part '" + part.partName + "'.");
            continue;
        }
        const TacVanReference* reference = vanObject->GetComponent<TacVanReference>();
        engine::Ref<ITacVanDropController> van = reference ? reference->van : engine::Ref<ITacVanDropController>();
        if (!van) {
            Log::Warning("TacEnemyEncounterSpawner: Van prefab '" + drop.vanPrefab + "' has no TacVanDropController.");
            continue;
        }

        // Unusable path ids are dropped and the stop point closes the path, so it holds at least
        // one point: ids a, blank, b give a, b, stop.
        std::vector<engine::Vector3> path;
        path.reserve(drop.pathPointIds.size() + 1);
        for (const std::string& id : drop.pathPointIds) {
            if (IsBlankId(id)) continue;
            engine::Transform* point = nullptr;
            if (!registry->TryGetSpawnPoint(id, point)) {
                Log::Warning("TacEnemyEncounterSpawner: Van path point ID '" + id + "' not found.");
                continue;
            }
            path.push_back(point->position());
        }
        path.push_back(stop->position());

        // Riders are seated while the van stands at its start point, before it is activated and
        // drives off. A van without riders still drives.
        const bool anySeated = SpawnPassengers(part, drop, *van, vanObject->name);

        vanObject->SetActive(true);
        const engine::Ref<engine::GameObject> vanHandle(vanObject);
        // Shared with the callback, which the van may call after this routine was stopped and its
        // frame is gone.
        auto finished = std::make_shared<bool>(false);
        if (ITacVanDropController* controller = van.Get()) {
            controller->StartDriveAndDropSequence(std::move(path), [finished] { *finished = true; });
            // A van destroyed on the way ends the wait as well, so the part cannot hang.
            // A named local: awaited as a temporary under the `if`, GCC 12 destroyed its condition twice.
            const engine::WaitUntil vanDone{[finished, van] { return *finished || !van; }};
            // The sequence may finish inside the call itself; then there is nothing to wait for.
            // Otherwise the next van is not created until this one is done or destroyed.
            if (!*finished) co_await vanDone;
        }
        if (!anySeated)
            Log::Warning("TacEnemyEncounterSpawner: Van drop in part '" + part.partName + "' had no valid passengers.");
    }
}

bool TacEnemyEncounterSpawner::SpawnPassengers(const EncounterPart& part, const VanDropSpawnData& drop,
                                               ITacVanDropController& van, const std::string& vanName) {
    // The van's own setting wins only with the override: in a part that is not alerted, override
    // true and alertedOnSpawn true give alerted riders.
    const bool alerted = drop.overridePartAlertedOnSpawn ? drop.alertedOnSpawn : part.alertedOnSpawn;
    bool anySeated = false;
    for (std::size_t j = 0; j < drop.passengers.size(); ++j) {
        if (!drop.passengers[j]) continue;
        const EnemyVanPassengerData& passenger = *drop.passengers[j];
        if (IsBlankId(passenger.enemyPrefab)) {
            Log::Warning(Format("TacEnemyEncounterSpawner: Van passenger {0} has no enemy prefab.", j));
            continue;
        }
        const std::size_t slots = van.PassengerSlotCount();
        // This seat only gives the pose to spawn at, by the rider's place in the list; with 4
        // slots, rider index 5 uses slot 0. The slot really taken is settled by the assignment
        // below.
        const std::size_t slot = j < slots ? j : 0;
        engine::Transform* seat = slots > 0 ? van.SeatAnchor(slot) : nullptr;
        if (seat == nullptr) {
            Log::Warning(Format(
                "TacEnemyEncounterSpawner: Van passenger {0} has no valid slot/seat anchor on van '{1}'.", j, vanName));
            continue;
        }
        TacEnemy* enemy = SpawnEnemyInstance(passenger.enemyPrefab, seat->position(), seat->rotation(),
                                             passenger.EnemyDressIndex, false, alerted, true, false);
        if (enemy == nullptr) continue;
        int assigned = passenger.preferredSlotIndex;
        const bool seated = passenger.preferredSlotIndex < 0 ? van.TryAssignPassengerToFirstFreeSlot(*enemy, assigned)
                                                             : van.TryAssignPassengerToSlot(*enemy, assigned);
        if (!seated) {
            Log::Warning("TacEnemyEncounterSpawner: Could not assign passenger '" + enemy->name() + "' to a van slot.");
            // The enemy was counted as soon as it spawned. Unregistering it before the destroy
            // keeps it from holding the part open or being heard as a death.
            UnregisterSpawnedEnemy(enemy);
            engine::Destroy(&enemy->gameObject());
            continue;
        }
        anySeated = true;
    }
    return anySeated;
}

// ---- one enemy ------------------------------------------------------------------------------------------

TacEnemy* TacEnemyEncounterSpawner::SpawnEnemy(const std::string& enemyPrefab, engine::Vector3 position,
                                               engine::Quaternion rotation, bool alertedOnSpawn,
                                               bool moveToPointOnSpawn, int dressIndex, bool doubleKillOriented) {
    return SpawnEnemyInstance(enemyPrefab, position, rotation, dressIndex, doubleKillOriented, alertedOnSpawn, false,
                              moveToPointOnSpawn);
}

// Singles, waves, riders and SpawnEnemy all come through here. Returns null when nothing was
// registered, so a non-null result is an enemy that was handed to RegisterSpawnedEnemy.
TacEnemy* TacEnemyEncounterSpawner::SpawnEnemyInstance(const std::string& enemyPrefab, engine::Vector3 position,
                                                       engine::Quaternion rotation, int dressIndex,
                                                       bool doubleKillOriented, bool alertedOnSpawn, bool startPaused,
                                                       bool moveToPointOnSpawn) {
    if (IsBlankId(enemyPrefab)) return nullptr;
    engine::GameObject* copy = engine::Instantiate(enemyPrefab, position, rotation, SpawnParent());
    if (copy == nullptr) return nullptr;  // unknown template: the engine logged it
    TacEnemyReference* reference = copy->GetComponent<TacEnemyReference>();
    TacEnemy* enemy = reference ? reference->enemy.Get() : nullptr;
    if (enemy == nullptr) {
        Log::Warning("TacEnemyEncounterSpawner: Spawned enemy prefab is missing TacEnemyReference.enemy.");
        return nullptr;
    }
    // Dress and double-kill mark are set before registration, so listeners of enemyRegistered meet
    // the enemy already dressed and marked.
    reference->UpdatePlayerDress(dressIndex);
    if (doubleKillOriented) enemy->SetDoubleKillOriented();
    RegisterSpawnedEnemy(enemy, alertedOnSpawn, startPaused, moveToPointOnSpawn);
    return enemy;
}

// ---- registration ---------------------------------------------------------------------------------------

void TacEnemyEncounterSpawner::RegisterSpawnedEnemy(TacEnemy* enemy, bool alertedOnSpawn, bool startPaused,
                                                    bool moveToPointOnSpawn) {
    if (enemy == nullptr) return;
    // A second registration would add a second death handler and a second list entry for the same
    // enemy.
    if (std::find(_aliveEnemies.begin(), _aliveEnemies.end(), enemy) != _aliveEnemies.end()) return;

    // Target, cover and patrol points go in before InitializeSpawnState, so the starting state can
    // make use of them.
    enemy->SetPlayerTarget(NextTarget());
    if (const TacSpawnPointRegistry* registry = spawnPointRegistry.Get()) {
        enemy->SetCoverPoints(registry->coverPoints);
        enemy->SetPatrolPoints(registry->patrolPoints);
    }
    enemy->InitializeSpawnState(alertedOnSpawn, startPaused, moveToPointOnSpawn);
    // In the list before the event, so a listener that asks for the count already finds this enemy
    // in it.
    _aliveEnemies.emplace_back(enemy);
    enemyRegistered.Invoke(*enemy);

    // The enemy asks for the mass alarm when it is hurt or hears an impact, counted or not.
    if (std::find(_massAlertSubscribed.begin(), _massAlertSubscribed.end(), enemy) == _massAlertSubscribed.end()) {
        // This list outlives unregistering, so an enemy registered again is not subscribed twice;
        // entries of destroyed enemies are cleared as new ones come in.
        std::erase_if(_massAlertSubscribed, [](const engine::Ref<TacEnemy>& e) { return !e; });
        _massAlertSubscribed.emplace_back(enemy);
        enemy->onMassAlertRequested.Subscribe(engine::OwnerRef(this),
                                              [this](TacEnemy&) { TriggerAlertOnAllEnemies(); });
    }

    TacEnemyHealth* health = HealthOf(*enemy);
    if (health == nullptr) {
        Log::Warning("TacEnemyEncounterSpawner: Spawned enemy '" + enemy->name() + "' has no Health reference.");
        return;
    }
    // The handler holds a Ref, not the raw pointer: if the enemy is gone when its health reports
    // the death, HandleEnemyDied gets null and returns.
    const engine::Ref<TacEnemy> handle(enemy);
    const engine::SubscriptionToken token =
        health->OnDied.Subscribe(engine::OwnerRef(this), [this, handle] { HandleEnemyDied(handle.Get()); });
    _deathHandlers.push_back({handle, health, token});
}

std::size_t TacEnemyEncounterSpawner::FindHandler(const TacEnemy* enemy) const {
    for (std::size_t i = 0; i < _deathHandlers.size(); ++i)
        if (_deathHandlers[i].enemy.Get() == enemy) return i;
    return kNotFound;
}

void TacEnemyEncounterSpawner::UnregisterSpawnedEnemy(TacEnemy* enemy) {
    if (enemy == nullptr) return;
    std::erase_if(_aliveEnemies, [enemy](const engine::Ref<TacEnemy>& e) { return e.Get() == enemy; });
    const std::size_t index = FindHandler(enemy);
    if (index == kNotFound) return;
    // On a death this runs from within OnDied itself, so that event has to bear an unsubscribe
    // while it is firing.
    if (TacEnemyHealth* health = _deathHandlers[index].health.Get())
        health->OnDied.Unsubscribe(_deathHandlers[index].token);
    _deathHandlers.erase(_deathHandlers.begin() + static_cast<std::ptrdiff_t>(index));
}

void TacEnemyEncounterSpawner::HandleEnemyDied(TacEnemy* deadEnemy) {
    if (deadEnemy == nullptr) return;
    // Only a counted enemy advances the encounter, and only once.
    if (std::find(_aliveEnemies.begin(), _aliveEnemies.end(), deadEnemy) == _aliveEnemies.end()) return;
    UnregisterSpawnedEnemy(deadEnemy);
    // Enemies destroyed without dying must not hold the part open. With two left, one destroyed
    // and one killed, the list is empty here and the next part starts.
    CleanupNullEnemies();
    if (!_isSpawningPart && _aliveEnemies.empty()) SpawnNextPart();
}

void TacEnemyEncounterSpawner::CleanupNullEnemies() {
    for (std::size_t i = _aliveEnemies.size(); i-- > 0;)
        if (!_aliveEnemies[i]) _aliveEnemies.erase(_aliveEnemies.begin() + static_cast<std::ptrdiff_t>(i));
    std::erase_if(_deathHandlers, [](const DeathHandler& h) { return !h.enemy; });
}

// ---- questions ------------------------------------------------------------------------------------------

void TacEnemyEncounterSpawner::TriggerAlertOnAllEnemies() {
    if (const LevelContext* level = Handler(); level && level->GlobalLevel() == 1) return;
    // The alarm sounds once: SpawnNextPart does not rearm it for later parts. With nobody alive it
    // is not used up.
    if (_alertTriggeredOnAllEnemiesOnce || _aliveEnemies.empty()) return;
    _alertTriggeredOnAllEnemiesOnce = true;
    // Alarms spread and may touch the list; walk a snapshot.
    const std::vector<engine::Ref<TacEnemy>> snapshot = _aliveEnemies;
    for (const engine::Ref<TacEnemy>& handle : snapshot) {
        TacEnemy* enemy = handle.Get();
        if (enemy != nullptr && !enemy->IsDoubleKillOriented()) enemy->TriggerAlertState();
    }
}

bool TacEnemyEncounterSpawner::IsLastEnemyInEncounter() {
    // While a part is coming in, a list of one may still grow, so the answer is no. Afterwards it
    // takes one remaining entry and the last part index, 2 for three parts.
    if (!_encounterStarted || _encounterCompleted || _isSpawningPart) return false;
    CleanupNullEnemies();
    if (!encounterConfig || _aliveEnemies.size() != 1) return false;
    return _currentPartIndex == static_cast<int>(encounterConfig->parts.size()) - 1;
}

// Living enemies plus those planned in later parts. With 2 alive and one part to come holding a
// wave of 5 and a van with 2 riders, the result is 2 + 7 = 9. Planned figures are as authored, so
// entries that fail to spawn drop out only when their part is in.
int TacEnemyEncounterSpawner::EnemiesLeft() {
    if (_encounterCompleted || _encounterEnded) return 0;
    CleanupNullEnemies();
    int left = static_cast<int>(_aliveEnemies.size());
    if (!encounterConfig) return left;
    // A part being spawned counts whole until its last enemy is in, so the count never dips and climbs.
    const int firstUnspawned = _isSpawningPart ? _currentPartIndex : _currentPartIndex + 1;
    int planned = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(firstUnspawned, 0)); i < encounterConfig->parts.size();
         ++i) {
        const std::optional<EncounterPart>& part = encounterConfig->parts[i];
        if (!part) continue;
        int count = 0;
        for (const auto& single : part->singleSpawns) count += single ? 1 : 0;
        for (const auto& wave : part->waveSpawns) count += wave ? std::max(wave->count, 0) : 0;
        for (const auto& van : part->vanDrops) {
            if (!van) continue;
            for (const auto& passenger : van->passengers) count += passenger ? 1 : 0;
        }
        // With 6 planned and 4 in, max(4, 6) = 6; kept out of `planned` so those 4 are not counted
        // twice.
        if (_isSpawningPart && static_cast<int>(i) == _currentPartIndex) {
            // Those of the part already in are counted among the living.
            left = std::max(left, count);
            continue;
        }
        planned += count;
    }
    return left + planned;
}

engine::Ref<engine::Transform> TacEnemyEncounterSpawner::NextTarget() {
    // The defend level: the friendlies in turn, so every one of them draws fire.
    for (std::size_t tried = 0; tried < friendlyTargets.size(); ++tried) {
        // The counter carries over between spawns; with 3 friendlies a counter of 4 takes index 1.
        // Destroyed ones are passed over, and after one full round without a live one the player
        // is the target.
        const engine::Ref<engine::Transform>& target = friendlyTargets[_nextFriendlyTarget++ % friendlyTargets.size()];
        if (target) return target;
    }
    return playerTarget;
}

// Const, so it skips stale entries instead of removing them; one whose death is not yet handled is
// passed over by IsDead.
TacEnemy* TacEnemyEncounterSpawner::GetFirstAliveEnemy() const {
    // Entries destroyed since the last clean-up are passed over, so a destroyed first entry hides nobody.
    for (const engine::Ref<TacEnemy>& enemy : _aliveEnemies)
        if (TacEnemy* alive = enemy.Get(); alive != nullptr && !alive->IsDead()) return alive;
    return nullptr;
}

// Counts what the current part still waits for; enemies dropped by a forced SpawnNextPart are not
// in it, though still in the level.
int TacEnemyEncounterSpawner::GetAliveEnemyCount() {
    CleanupNullEnemies();
    return static_cast<int>(_aliveEnemies.size());
}

}  // namespace game
