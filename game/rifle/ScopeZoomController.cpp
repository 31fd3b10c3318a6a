/*
 * Moves the rifle view between lowered, raised and full by swapping two camera priorities and
 * switching three model and overlay objects. EnterScope sets the state flag, the cameras and the
 * zoom in one call, then leaves the switch to the reticle to a timed routine unless the player has
 * only just come out. Leaving runs through ExitNow, directly or after a delayed routine, or
 * through ForceExitImmediate. Cancelling a routine bumps its version number, and each routine
 * compares its own number after waiting.
 */
#include "game/rifle/ScopeZoomController.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/context/SniperLevelConfig.h"
#include "game/rifle/PlayerAudioController.h"
#include "game/rifle/SniperController.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ScopeZoomController::Start() {
    PrepareWaits();
}

void ScopeZoomController::PrepareWaits() {
    SwitchToReticleWait = engine::WaitGameSeconds{std::max(0.0f, SwitchScopeDelay)};
    ExitAfterDelayWait = engine::WaitGameSeconds{std::max(0.0f, releaseExitDelay)};
    _waitsPrepared = true;
}

// With a fixed zoom, minFOV and maxFOV keep their earlier values. Otherwise the new range reaches
// the camera only at the next SetZoom.
void ScopeZoomController::ApplyLevelConfig(const SniperLevelConfig& config) {
    fixedZoom = config.fixedZoom;
    fixedFOV = config.fixedFOV;
    defaultZoomValue = engine::Mathf::Clamp01(config.defaultZoomValue);
    if (fixedZoom) {
        if (engine::VirtualCamera* scope = scopeCam.Get()) scope->lens.fieldOfView = fixedFOV;
    } else {
        minFOV = config.minFOV;
        maxFOV = config.maxFOV;
    }
}

void ScopeZoomController::ShowView(bool scoped) {
    if (SniperController* controller = sniperController.Get()) {
        if (engine::CameraBrain* brain = controller->cameraBrain.Get())
            brain->defaultBlendTime = std::max(0.0f, scoped ? scopeEnterBlendTime : scopeExitBlendTime);
    }
    // Lower the leaving camera first, so the newest-among-equals rule can never pick it.
    if (scoped) {
        if (engine::VirtualCamera* fps = fpsCam.Get()) fps->SetPriority(kIdlePriority);
        if (engine::VirtualCamera* scope = scopeCam.Get()) scope->SetPriority(kLivePriority);
    } else {
        if (engine::VirtualCamera* scope = scopeCam.Get()) scope->SetPriority(kIdlePriority);
        if (engine::VirtualCamera* fps = fpsCam.Get()) fps->SetPriority(kLivePriority);
    }
}

// A request above 1 is capped, so 1.4 becomes 1, while -1 selects defaultZoomValue.
void ScopeZoomController::EnterScope(float defaultZoom) {
    if (_aimLocked) return;
    CancelPendingExit();
    const float zoom = defaultZoom < 0.0f ? defaultZoomValue : std::min(defaultZoom, 1.0f);
    if (_isScoped) {
        SetZoom(zoom);
        return;
    }

    // Must precede SetZoom below, which returns at once while this flag is false.
    _isScoped = true;
    ShowView(true);
    if (SniperController* controller = sniperController.Get()) {
        if (PlayerAudioController* audio = controller->weaponAudioController.Get()) audio->OnScopeOpen();
    }
    SetZoom(zoom);

    // With the default 0.25 s window, an exit at 10.0 and a touch at 10.2 go straight to the
    // reticle; a touch at 10.3 takes the timed path.
    if (engine::Time::time() - _lastExitTime <= quickReenterWindow) {
        // Straight back into the scope the finger just left.
        SetActive(FullScope, false);
        SetActive(GunBarrel, false);
        SetActive(ReticleScope, true);
        StopReticleRoutine();
        _isFullyScoped = true;
        return;
    }
    SetActive(FullScope, true);
    SetActive(GunBarrel, true);
    SetActive(ReticleScope, false);
    // Bumps the version before the next line reads it, so the new routine starts with the current
    // number and older ones no longer match.
    StopReticleRoutine();
    if (gameObject().activeInHierarchy()) _reticleRoutine = StartRoutine(ReticleRoutine(_reticleVersion));
}

engine::Routine ScopeZoomController::ReticleRoutine(int version) {
    if (!_waitsPrepared) PrepareWaits();
    co_await SwitchToReticleWait;
    // Both tests are needed: ForceExitImmediate clears only the flag, while a scope lowered and
    // raised again during the wait has the flag set but a newer version.
    if (!_isScoped || version != _reticleVersion) co_return;
    SetActive(ReticleScope, true);
    SetActive(FullScope, false);
    SetActive(GunBarrel, false);
    _isFullyScoped = true;
    _reticleRoutine = {};
}

void ScopeZoomController::SetZoom(float value) {
    if (!_isScoped) return;
    engine::VirtualCamera* scope = scopeCam.Get();
    if (scope == nullptr) return;
    if (fixedZoom) {
        scope->lens.fieldOfView = fixedFOV;
        return;
    }
    const float v = engine::Mathf::Clamp01(value);
    // Linear from widest to narrowest: with 40 and 20 degrees, 0.25 gives 40 + 0.25 * (20 - 40) =
    // 35.
    scope->lens.fieldOfView = maxFOV + v * (minFOV - maxFOV);
}

void ScopeZoomController::RequestExitAfterReleaseDelay() {
    // A reload holds the scope up through its start delay and takes it down itself.
    if (_aimLocked) return;
    CancelPendingExit();
    if (gameObject().activeInHierarchy()) _exitRoutine = StartRoutine(ExitRoutine(_exitVersion));
}

engine::Routine ScopeZoomController::ExitRoutine(int version) {
    if (!_waitsPrepared) PrepareWaits();
    co_await ExitAfterDelayWait;
    if (version != _exitVersion) co_return;
    _exitRoutine = {};
    ExitNow();
}

void ScopeZoomController::ExitNow() {
    _lastExitTime = engine::Time::time();
    _isScoped = false;
    _isFullyScoped = false;
    StopReticleRoutine();
    SetActive(ReticleScope, false);
    SetActive(FullScope, true);
    SetActive(GunBarrel, true);
    ShowView(false);
}

// _lastExitTime stays as it was, so this exit opens no quick re-entry window.
void ScopeZoomController::ForceExitImmediate() {
    _isScoped = false;
    _isFullyScoped = false;
    SetActive(ReticleScope, false);
    SetActive(FullScope, true);
    SetActive(GunBarrel, true);
    ShowView(false);
}

void ScopeZoomController::CancelPendingExit() {
    ++_exitVersion;
    _exitRoutine.Stop();
    _exitRoutine = {};
}

void ScopeZoomController::StopReticleRoutine() {
    ++_reticleVersion;
    _reticleRoutine.Stop();
    _reticleRoutine = {};
}

void ScopeZoomController::SetAimLocked(bool locked) {
    _aimLocked = locked;
    // Unlocking does not bring back the cancelled exit.
    if (locked) CancelPendingExit();
}

void ScopeZoomController::GunBarrelActiveStatus(bool Val) {
    SetActive(GunBarrel, Val);
}

}  // namespace game
