/*
 * Stores one fit mode per axis and marks the layout dirty at each set.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    MarkLayoutDirty();
}

}  // namespace engine
