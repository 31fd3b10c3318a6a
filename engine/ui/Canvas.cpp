/*
 * Enrols an enabled canvas with the UiSystem, tells it when the order changes, and works out the
 * scale afresh on each call from the CanvasScaler, screen size, density and user scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::Canvas() = default;

void Canvas::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    if (UiSystem* ui = UiSystem::Current()) ui->MarkStructureDirty(nullptr);
}

// Without an enabled scaler the result is 1 and the user scale is not applied. With no Engine, a
// 1920 x 1080 screen is assumed.
float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->isActiveAndEnabled()) return 1.0f;
    const Engine* engine = Engine::TryCurrent();
    const Vector2 screen =
        engine ? Vector2{static_cast<float>(engine->screenWidth()), static_cast<float>(engine->screenHeight())}
               : Vector2{1920.0f, 1080.0f};
    const UiSystem* ui = UiSystem::Current();
    return scaler->ComputeScaleFactor(screen, ui ? ui->displayDpi() : kReferenceDpi) *
           (ui != nullptr ? ui->userScale() : 1.0f);
}

// The walk starts at the parent, so the canvas never counts itself, and a disabled canvas above is
// passed over.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        const Canvas* above = t->gameObject().GetComponent<Canvas>();
        if (above != nullptr && above->isActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
}

void Canvas::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem::Ensure().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    UiBehaviour::OnDisable();
    // The lookup may give null here, and then there is nothing to leave.
    if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
