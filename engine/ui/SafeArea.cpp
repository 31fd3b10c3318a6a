/*
 * Stores the fitting switches; every setter marks the layout dirty, even for an unchanged value,
 * and leaves the repositioning to the layout pass.
 */
#include "engine/ui/SafeArea.h"

namespace engine {

void SafeArea::SetConformX(bool value) {
    _conformX = value;
    MarkLayoutDirty();
}

void SafeArea::SetConformY(bool value) {
    _conformY = value;
    MarkLayoutDirty();
}

void SafeArea::SetCoverScreen(bool value) {
    _coverScreen = value;
    MarkLayoutDirty();
}

void SafeArea::SetPlaceInside(bool value) {
    _placeInside = value;
    MarkLayoutDirty();
}

}  // namespace engine
