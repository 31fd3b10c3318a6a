/*
 * Drives the captive from idling to cowering, running and sitting, or to her death. Enemy hooks
 * lead to OnPlayerFired, which starts the run; Update then watches the navigation agent and moves
 * her on from point to point until the route ends. The running and dead flags guard the steps: the
 * run starts once, and death stops movement and blocks later steps. Sounds, animator and spawner
 * are skipped when missing, but without an enabled agent she does not move.
 */
#include "game/friendly/SimpleNPCSequentialEscape.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/context/LevelContext.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/enemy/TacEnemy.h"
#include "game/friendly/NPCAudioController.h"

namespace game {

void SimpleNPCSequentialEscape::Awake() {
    if (!animator) animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
    if (!nPCAudioController)
        nPCAudioController = engine::Ref<NPCAudioController>(gameObject().GetComponent<NPCAudioController>());
    if (!agent) agent = engine::Ref<engine::NavMeshAgent>(gameObject().GetComponent<engine::NavMeshAgent>());
}

void SimpleNPCSequentialEscape::OnEnable() {
    instance = engine::Ref<SimpleNPCSequentialEscape>(this);
    if (TacEnemyEncounterSpawner* spawner = enemySpawner.Get()) {
        // Enemies already alive are heard directly; those that come later are caught by the
        // subscription below.
        for (const engine::Ref<TacEnemy>& enemy : spawner->AliveEnemies())
            if (TacEnemy* e = enemy.Get()) ListenTo(*e);
        _spawnerToken =
            spawner->enemyRegistered.Subscribe(engine::OwnerRef(engine::Ref<SimpleNPCSequentialEscape>(this)),
                                               [this](TacEnemy& enemy) { ListenTo(enemy); });
    }
}

void SimpleNPCSequentialEscape::OnDisable() {
    if (TacEnemyEncounterSpawner* spawner = enemySpawner.Get()) spawner->enemyRegistered.Unsubscribe(_spawnerToken);
    _spawnerToken = {};
    // Another captive enabled since may have taken the slot, so it is cleared only while it still
    // points here.
    if (instance.Get() == this) instance.Reset();
}

void SimpleNPCSequentialEscape::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SimpleNPCSequentialEscape::ListenTo(TacEnemy& enemy) {
    // Owned by this captive: the subscription is skipped once she is gone.
    enemy.onPlayerFiredHook.Subscribe(engine::OwnerRef(engine::Ref<SimpleNPCSequentialEscape>(this)),
                                      [this](TacEnemy&) { OnPlayerFired(); });
}

LevelContext* SimpleNPCSequentialEscape::Context() const {
    if (LevelContext* context = gameplayHandler.Get()) return context;
    return LevelContext::Instance.Get();
}

// Writes all four bools in one pass, true only for the given name: with runAnim, Run turns on and
// the other three off. Empty names and parameters the animator lacks are skipped.
void SimpleNPCSequentialEscape::SetOnly(const std::string& parameter) {
    engine::Animator* a = animator.Get();
    if (a == nullptr) return;
    for (const std::string* name : {&IdleAnim, &scaredIdleAnim, &runAnim, &sitIdleAnim})
        if (!name->empty() && a->HasParameter(*name)) a->SetBool(*name, *name == parameter);
}

void SimpleNPCSequentialEscape::Start() {
    SetOnly(IdleAnim);
    StartRoutine(StartAfterIdle());
}

engine::Routine SimpleNPCSequentialEscape::StartAfterIdle() {
    co_await engine::WaitGameSeconds{kStartIdle};
    // A shot in the first second may already have set her running: the cowering must not override it.
    if (_isDead || _isRunning) co_return;
    GetScared();
}

void SimpleNPCSequentialEscape::GetScared() {
    SetOnly(scaredIdleAnim);
    PlayHelpSound();
}

void SimpleNPCSequentialEscape::PlayHelpSound() {
    if (NPCAudioController* audio = nPCAudioController.Get()) audio->StartHelpMeLoop();
}

void SimpleNPCSequentialEscape::OnPlayerFired() {
    if (_isDead || _isRunning) return;
    // Set before the alert below, so a hook raised again during it returns at the guard.
    _isRunning = true;
    if (NPCAudioController* audio = nPCAudioController.Get()) audio->StopHelpMeLoop();
    if (TacEnemyEncounterSpawner* spawner = enemySpawner.Get())
        if (TacEnemy* first = spawner->GetFirstAliveEnemy()) first->TriggerAlertState();
    StartRunning();
    MoveToNextPoint();
}

void SimpleNPCSequentialEscape::StartRunning() {
    if (_isDead) return;
    SetOnly(runAnim);
    if (NPCAudioController* audio = nPCAudioController.Get()) audio->OnScreem();
}

void SimpleNPCSequentialEscape::MoveToNextPoint() {
    engine::NavMeshAgent* a = agent.Get();
    if (_isDead || a == nullptr || !a->isActiveAndEnabled()) return;
    if (escapePoints.empty()) {
        engine::Log::Warning("No escape points assigned!");
        return;
    }
    // Falls back to the first point, so the access below stays within the list.
    if (_currentIndex < 0 || static_cast<std::size_t>(_currentIndex) >= escapePoints.size()) _currentIndex = 0;
    // A missing point keeps the destination she had.
    if (engine::Transform* point = escapePoints[static_cast<std::size_t>(_currentIndex)].Get()) {
        // An agent that was stopped would not follow the new destination.
        a->isStopped = false;
        a->SetDestination(point->position());
    }
}

void SimpleNPCSequentialEscape::Update() {
    engine::NavMeshAgent* a = agent.Get();
    if (_isDead || !_isRunning || a == nullptr || !a->isActiveAndEnabled()) return;
    // Only a computed, present path can be arrived at: an agent without one reads a remaining distance of 0.
    if (a->pathPending() || !a->hasPath()) return;
    // With a stopping distance of 0.5 m she counts as arrived at 0.6 m, since an agent may halt
    // slightly short of its exact limit.
    if (a->remainingDistance() <= a->stoppingDistance + kArrivalSlack) GoToNextPointOrDisable();
}

void SimpleNPCSequentialEscape::GoToNextPointOrDisable() {
    // With three points the index goes 0, 1, 2; at 2 the test 3 < 3 fails and the route ends. The
    // cast keeps the comparison signed.
    if (_currentIndex + 1 < static_cast<int>(escapePoints.size())) {
        ++_currentIndex;
        MoveToNextPoint();
        return;
    }
    engine::Log::Info("NPC finished path = disabling.");
    // Disabling the agent makes Update return early from now on. _isRunning stays true, so later
    // shots cannot start a second run.
    StopMovement();
    SetOnly(sitIdleAnim);
}

void SimpleNPCSequentialEscape::StopMovement() {
    engine::NavMeshAgent* a = agent.Get();
    if (a == nullptr || !a->isActiveAndEnabled()) return;
    // The agent is stopped and its path cleared while still enabled; a second call finds it
    // disabled and returns.
    a->isStopped = true;
    a->ResetPath();
    a->SetEnabled(false);
}

void SimpleNPCSequentialEscape::OnKilledByPlayer() {
    if (_isDead) return;
    _isRunning = false;
    // Set before the calls below, so a repeated report of her death returns at the guard and
    // StartAfterIdle no longer makes her cower.
    _isDead = true;
    NPCAudioController* audio = nPCAudioController.Get();
    if (audio != nullptr) {
        audio->OnNPCDeath();
        audio->StopHelpMeLoop();
    }
    StopMovement();
    if (!failLevelWhenKilled) return;
    // The claim is made at once, so the player cannot fire again; a level already decided keeps its outcome.
    LevelContext* context = Context();
    if (context != nullptr && context->FailLevel(kFailReason)) StartRoutine(FailAfterDelay());
}

engine::Routine SimpleNPCSequentialEscape::FailAfterDelay() {
    co_await engine::WaitGameSeconds{kFailDelay};
    // Looked up again because the context may have gone during the wait. The reason is reported
    // before the panel is requested.
    LevelContext* context = Context();
    if (context == nullptr) co_return;
    if (showPrisonerFailedInfo) context->ReportFailReason(FailReason::HostageDied);
    context->RequestPanel(PanelRequest::LevelFail);
}

}  // namespace game
