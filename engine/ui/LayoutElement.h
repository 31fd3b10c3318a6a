#pragma once
// LayoutElement: overrides the sizes an element reports to the layout group that arranges it. Each value
// is canvas px (flexible: a share of the leftover space); a negative value means "not set", so the
// element's own content (its text, its sprite, its own layout group) decides. ignoreLayout takes the
// element out of its parent's layout group altogether.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutElement final : public UiBehaviour {
public:
    LayoutElement() = default;

    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float minWidth() const { return _min[0]; }
    void SetMinWidth(float value);
    float minHeight() const { return _min[1]; }
    void SetMinHeight(float value);
    float preferredWidth() const { return _preferred[0]; }
    void SetPreferredWidth(float value);
    float preferredHeight() const { return _preferred[1]; }
    void SetPreferredHeight(float value);
    float flexibleWidth() const { return _flexible[0]; }
    void SetFlexibleWidth(float value);
    float flexibleHeight() const { return _flexible[1]; }
    void SetFlexibleHeight(float value);

    // By axis (0 horizontal, 1 vertical).
    float min(int axis) const { return _min[axis & 1]; }
    float preferred(int axis) const { return _preferred[axis & 1]; }
    float flexible(int axis) const { return _flexible[axis & 1]; }

private:
    void Set(float& field, float value);

    bool _ignoreLayout = false;
    float _min[2] = {-1.0f, -1.0f};
    float _preferred[2] = {-1.0f, -1.0f};
    float _flexible[2] = {-1.0f, -1.0f};
};

}  // namespace engine
