/*
 * Toggles the mask's own graphic, requesting a redraw but no relayout.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool value) {
    _showMaskGraphic = value;
    MarkVisualDirty();
}

}  // namespace engine
