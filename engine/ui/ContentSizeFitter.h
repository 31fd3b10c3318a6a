#pragma once
// ContentSizeFitter: sizes its own element to what its content needs: the minimum or preferred size
// reported by its layout group, text or image, per axis. A scroll view's content usually carries one
// with a vertical layout group, so the list grows with its items.

#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public UiBehaviour {
public:
    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode);
    FitMode fit(int axis) const { return _fit[axis & 1]; }

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
