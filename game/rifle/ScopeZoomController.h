#pragma once
// ScopeZoomController: the rifle's scope. Two virtual cameras give the unscoped view (fpsCam) and the scope
// view (scopeCam); the one with the higher priority is live and the main camera's brain blends between them.
// The scope is down (fpsCam live), raised (the scoped rifle model and barrel shown while the view moves in,
// for SwitchScopeDelay), or full (the reticle overlay shown, IsFullyScoped). Raising goes straight to full
// within quickReenterWindow of the last exit; releasing schedules the exit after releaseExitDelay; a reload
// locks raising (AimLocked) and forces the scope down. Every delay runs on game time, and each timed routine
// carries a generation number so that a routine overtaken by a newer request does nothing.
//
// Cameras and overlay objects are objects of the rifle copy (borrowed, checked); missing ones are skipped.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace game {

class SniperController;
struct SniperLevelConfig;

class ScopeZoomController final : public engine::Behaviour {
public:
    static constexpr int kLivePriority = 20;  // the camera shown
    static constexpr int kIdlePriority = 5;   // the camera waiting

    ScopeZoomController() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::VirtualCamera> fpsCam;     // the unscoped view
    engine::Ref<engine::VirtualCamera> scopeCam;   // the scope view
    engine::Ref<engine::GameObject> FullScope;     // the scoped rifle model, shown while the view moves in
    engine::Ref<engine::GameObject> ReticleScope;  // the reticle overlay, shown once fully scoped
    engine::Ref<engine::GameObject> GunBarrel;     // the barrel model, hidden while fully scoped
    float SwitchScopeDelay = 0.5f;                 // s of game time from entering the scope to the reticle
    float releaseExitDelay = 0.5f;                 // s of game time from lifting the finger to leaving the scope
    float scopeEnterBlendTime = 0.2f;              // s, camera blend into the scope
    float scopeExitBlendTime = 0.35f;              // s, camera blend out of the scope
    float quickReenterWindow = 0.25f;  // s of game time: a touch this soon after an exit goes straight to the reticle
    engine::Ref<SniperController> sniperController;
    // From the level config (ApplyLevelConfig).
    bool fixedZoom = false;
    float minFOV = 20.0f;           // degrees, the narrowest view (zoom 1)
    float maxFOV = 40.0f;           // degrees, the widest view (zoom 0)
    float fixedFOV = 30.0f;         // degrees
    float defaultZoomValue = 0.5f;  // 0..1
    // Prepared on the first frame from the two delays above.
    engine::WaitGameSeconds SwitchToReticleWait{0.5f};
    engine::WaitGameSeconds ExitAfterDelayWait{0.5f};

    bool IsScoped() const { return _isScoped; }
    bool AimLocked() const { return _aimLocked; }
    bool IsFullyScoped() const { return _isFullyScoped; }

    // Copies the zoom settings; with a fixed zoom the scope camera takes fixedFOV at once.
    void ApplyLevelConfig(const SniperLevelConfig& config);
    // Raises the scope at zoom position defaultZoom (capped at 1; negative: defaultZoomValue). Nothing while
    // AimLocked; only the zoom changes when already scoped.
    void EnterScope(float defaultZoom);
    // Only while scoped: the scope camera's field of view for zoom position `value` (0 widest, 1 narrowest,
    // clamped), or fixedFOV with a fixed zoom.
    void SetZoom(float value);
    // Schedules ExitNow after releaseExitDelay, replacing a pending exit. Nothing while AimLocked: during a
    // reload the scope stays up until the reload itself takes it down.
    void RequestExitAfterReleaseDelay();
    // Lowers the scope now and records the time for the quick re-enter window.
    void ExitNow();
    // Lowers the scope now without recording the exit time or touching a pending reticle switch (used when a
    // reload starts; a pending switch then finds the scope lowered and does nothing).
    void ForceExitImmediate();
    void CancelPendingExit();
    void StopReticleRoutine();
    // Locking (a reload) also cancels a pending exit.
    void SetAimLocked(bool locked);
    // Shows or hides the barrel model.
    void GunBarrelActiveStatus(bool Val);

    // Game time of the last ExitNow (0 before any).
    float LastExitTime() const { return _lastExitTime; }

protected:
    void Start() override;

private:
    void PrepareWaits();
    void ShowView(bool scoped);  // camera priorities and blend time
    engine::Routine ReticleRoutine(int version);
    engine::Routine ExitRoutine(int version);

    bool _isScoped = false;
    bool _aimLocked = false;
    bool _isFullyScoped = false;
    bool _waitsPrepared = false;
    engine::RoutineHandle _reticleRoutine;
    engine::RoutineHandle _exitRoutine;
    int _exitVersion = 0;
    int _reticleVersion = 0;
    float _lastExitTime = 0.0f;
};

}  // namespace game
