/*
 * Turns pointer events into calls on the rifle's aim, zoom and fire controllers. A press starts
 * the hold and raises the scope, drags feed the aim only during that hold, and a release settles
 * the aim, tries the shot and then asks the scope to come down. isHolding links the press to the
 * drags, while inputEnabled gates press, drag and release alike.
 */
#include "game/rifle/SniperTouchInput.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/context/LevelContext.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/WeaponAimController.h"

namespace game {

bool SniperTouchInput::TryGetAimRay(engine::Ray& out) const {
    const engine::Camera* camera = raycastCamera.Get();
    if (camera == nullptr) return false;
    out = camera->ViewportPointToRay(engine::Vector3{0.5f, 0.5f, 0.0f});
    return true;
}

void SniperTouchInput::SetIsHoldingFalse() {
    isHolding = false;
    if (WeaponAimController* aim = aimController.Get()) aim->SetTouchActive(false);
}

// With input off, OnPointerUp returns early, so the hold and a pending scope exit are ended here;
// otherwise the aim would stay active after the finger lifts.
void SniperTouchInput::SetInputEnabled(bool enabled) {
    inputEnabled = enabled;
    if (enabled) return;
    SetIsHoldingFalse();
    if (ScopeZoomController* zoom = zoomController.Get()) zoom->CancelPendingExit();
}

void SniperTouchInput::SetInputEnabledInStart(bool val) {
    inputEnabled = val;
}

bool SniperTouchInput::LevelIsOver() const {
    const LevelContext* context = gameplayHandler.Get();
    return context != nullptr && context->IsOver();
}

void SniperTouchInput::OnPointerDown(engine::PointerEventData&) {
    if (!inputEnabled) return;
    isHolding = true;
    if (WeaponAimController* aim = aimController.Get()) aim->SetTouchActive(true);
    ScopeZoomController* zoom = zoomController.Get();
    // Without a zoom controller the touch still aims, but the hint is not answered.
    if (zoom == nullptr) return;
    // The first touch answers the aim-and-release hint: back to the plain in-game screen.
    if (LevelContext* context = gameplayHandler.Get()) context->RequestPanel(PanelRequest::AimHintAnswered);
    zoom->EnterScope(defaultZoomValue);
}

void SniperTouchInput::OnInitializePotentialDrag(engine::PointerEventData& data) {
    // Aim follows the finger from the first pixel.
    data.useDragThreshold = false;
}

void SniperTouchInput::OnDrag(engine::PointerEventData& data) {
    if (!inputEnabled || !isHolding) return;
    if (WeaponAimController* aim = aimController.Get()) aim->HandleInput(data.delta);
}

void SniperTouchInput::OnPointerUp(engine::PointerEventData&) {
    if (!inputEnabled || LevelIsOver()) return;
    isHolding = false;
    // Settling the aim comes before TryFire, so the pivots have stopped following the drag target
    // when the shot is tested.
    if (WeaponAimController* aim = aimController.Get()) aim->SetTouchActive(false);
    if (SniperFireController* fire = fireController.Get()) fire->TryFire();
    if (ScopeZoomController* zoom = zoomController.Get()) zoom->RequestExitAfterReleaseDelay();
}

}  // namespace game
