/*
 * Setters for the size overrides. Each size setter hands its slot, index 0 for horizontal and 1
 * for vertical, to Set, which does the checking, storing and relayout request.
 */
#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

// The finite test comes first because NaN never equals itself and would otherwise be stored.
// Negative values pass, since they mean "not set".
void LayoutElement::Set(float& field, float value) {
    if (!std::isfinite(value)) {
        Log::Error("LayoutElement on '" + gameObject().name + "': size is not finite; ignored");
        return;
    }
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == _ignoreLayout) return;
    _ignoreLayout = value;
    MarkLayoutDirty();
}
void LayoutElement::SetMinWidth(float value) {
    Set(_min[0], value);
}
void LayoutElement::SetMinHeight(float value) {
    Set(_min[1], value);
}
void LayoutElement::SetPreferredWidth(float value) {
    Set(_preferred[0], value);
}
void LayoutElement::SetPreferredHeight(float value) {
    Set(_preferred[1], value);
}
void LayoutElement::SetFlexibleWidth(float value) {
    Set(_flexible[0], value);
}
void LayoutElement::SetFlexibleHeight(float value) {
    Set(_flexible[1], value);
}

}  // namespace engine
