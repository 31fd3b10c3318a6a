#pragma once
// SniperTouchInput: the full-screen touch surface of the gameplay scene, through which the whole game is
// played with one finger. Touching raises the rifle's scope, dragging aims, lifting the finger fires and asks
// the scope to come down after its release delay. It is a UI element of the gameplay scene (it needs a
// raycast-target graphic on its object, normally a transparent full-screen image); the gameplay handler
// clears inputEnabled when it is created and hands it the rifle's aim, zoom and fire controllers at spawn.
// All references are borrowed scene or rifle objects, checked before use; missing ones are skipped.
//
// The aim point is the centre of raycastCamera's view (viewport (0.5, 0.5)).

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Camera;
}

namespace game {

class LevelContext;
class ScopeZoomController;
class SniperFireController;
class WeaponAimController;

class SniperTouchInput final : public engine::UiBehaviour,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler,
                               public engine::InitializePotentialDragHandler,
                               public engine::DragHandler {
public:
    SniperTouchInput() = default;

    engine::Ref<WeaponAimController> aimController;    // set at spawn
    engine::Ref<ScopeZoomController> zoomController;   // set at spawn
    engine::Ref<SniperFireController> fireController;  // set at spawn
    engine::Ref<LevelContext> gameplayHandler;         // the level's context (its gameplay handler)
    engine::Ref<engine::Camera> raycastCamera;         // whose view centre is the aim point
    float defaultZoomValue = 0.5f;                     // 0..1, zoom position taken when the scope rises
    bool isHolding = false;
    bool inputEnabled = true;

    // The ray through the centre of raycastCamera's view; false (out untouched) without a camera.
    bool TryGetAimRay(engine::Ray& out) const;
    // Ends the current hold: the aim is released where it stands and isHolding is false.
    void SetIsHoldingFalse();
    // Switches input; disabling also ends a hold and cancels a pending scope exit.
    void SetInputEnabled(bool enabled);
    // Switches input without touching the hold or the scope.
    void SetInputEnabledInStart(bool val);

    // Pointer events of the touch surface (delivered by the engine's event system).
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    // The level was completed or failed: releases no longer fire.
    bool LevelIsOver() const;
};

}  // namespace game
