#pragma once
// Canvas: the root of a UI tree drawn over the screen (screen-space overlay). Its rectangle covers the
// screen divided by the scale factor (from a CanvasScaler on the same object, 1 without one), so
// children lay out in canvas pixels while hit tests and corners read screen pixels. Root canvases draw
// in ascending sorting order (ties: the one enabled first is below); a canvas under another canvas is an
// ordinary element of its parent's tree.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas final : public UiBehaviour {
public:
    Canvas();

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Screen px per canvas px (> 0).
    float scaleFactor() const;
    // True when no enabled canvas lies above this one.
    bool isRootCanvas() const;

    // Brings the layout of every canvas up to date now.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine
