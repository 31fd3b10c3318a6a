/*
 * Holds the colour, the tint and the raycast flag of a drawn element, and marks the visuals dirty
 * only when colour or tint really changes.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    MarkVisualDirty();
}

void Graphic::SetAlpha(float alpha) {
    if (!std::isfinite(alpha)) {
        Log::Error("Graphic on '" + gameObject().name + "': alpha is not finite; ignored");
        return;
    }
    // Going through SetColor means an alpha that is unchanged after clamping triggers no redraw.
    SetColor(_color.WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}

void Graphic::SetRaycastTarget(bool value) {
    _raycastTarget = value;
}

void Graphic::SetTint(Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    MarkVisualDirty();
}

}  // namespace engine
