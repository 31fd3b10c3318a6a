#pragma once
// SimpleNPCSequentialEscape: the captive of an escape level. She idles for 1 s of game time, then cowers and
// calls for help; when one of the encounter's double-kill enemies is first hurt, killed or runs for cover
// (its onPlayerFiredHook, which she hears through the spawner's enemyRegistered), she stops calling, alerts the
// spawner's first living enemy, screams and runs her route point by point on her navigation agent, and sits down
// at its end. Reaching the end fails nothing: the encounter completes the level as usual.
//
// Her death (SimpleNPCDamageReceiver -> OnKilledByPlayer) claims the level's failure at once through the
// one-outcome authority when failLevelWhenKilled is set, and 2 s of game time later shows the captive-died
// reason and the fail panel; once the encounter has completed (or the level is otherwise decided) it changes no
// outcome, though her voice still plays. Exactly one of the four animator bools is true at a time (none after
// death); without an animator they are skipped.
//
// Instance is the captive of the level in play: set when she is enabled, cleared when she is disabled or
// destroyed (layouts are built inactive, so captives of layouts not chosen never register).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class LevelContext;
class NPCAudioController;
class TacEnemy;
class TacEnemyEncounterSpawner;

class SimpleNPCSequentialEscape final : public engine::Behaviour {
public:
    SimpleNPCSequentialEscape() : Behaviour(engine::FrameHooks::Update) {}

    static inline engine::Ref<SimpleNPCSequentialEscape> instance;

    static constexpr float kStartIdle = 1.0f;     // s of game time before she starts calling
    static constexpr float kFailDelay = 2.0f;     // s of game time from her death to the fail panel
    static constexpr float kArrivalSlack = 0.1f;  // m beyond the agent's stopping distance
    static constexpr const char* kFailReason = "npc dead";

    engine::Ref<TacEnemyEncounterSpawner> enemySpawner;
    engine::Ref<engine::Animator> animator;  // the same object's when unset
    std::string scaredIdleAnim = "ScaredIdle";
    std::string runAnim = "Run";
    std::string IdleAnim = "Idle";
    std::string sitIdleAnim = "sitIdleAnim";
    engine::Ref<NPCAudioController> nPCAudioController;  // the same object's when unset
    engine::Ref<engine::NavMeshAgent> agent;             // the same object's when unset
    std::vector<engine::Ref<engine::Transform>> escapePoints;
    bool failLevelWhenKilled = true;
    bool showPrisonerFailedInfo = true;
    engine::Ref<LevelContext> gameplayHandler;  // LevelContext::Instance when unset

    bool IsDead() const { return _isDead; }
    bool IsRunning() const { return _isRunning; }
    int CurrentIndex() const { return _currentIndex; }

    // Starts the escape once (ignored while dead or running).
    void OnPlayerFired();
    // Her receiver ran out of health; once.
    void OnKilledByPlayer();
    void StartRunning();
    void MoveToNextPoint();
    void GoToNextPointOrDisable();
    void StopMovement();
    void GetScared();
    void PlayHelpSound();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetOnly(const std::string& parameter);
    void ListenTo(TacEnemy& enemy);
    LevelContext* Context() const;
    engine::Routine StartAfterIdle();
    engine::Routine FailAfterDelay();

    int _currentIndex = 0;
    bool _isRunning = false;
    bool _isDead = false;
    engine::SubscriptionToken _spawnerToken;
};

}  // namespace game
