#pragma once
// The menu's bottom tab bar. TabBarManager selects one TabButton at a time (the navigator selects the tab of
// each main panel it shows; a re-enabled bar jumps to its default); a TabButton grows its layout element's
// preferred width when selected and shrinks it when not, with an out-back tween on real time, and shows its
// selected image only while selected. The horizontal layout group above the buttons reads those widths.
// Buttons and images are scene objects (not owned).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class LayoutElement;
}  // namespace engine

namespace game {

class TabButton final : public engine::Behaviour {
public:
    TabButton() : Behaviour(engine::FrameHooks::None) {}

    float selectedWidth = 355.0f;    // canvas px
    float unselectedWidth = 180.0f;  // canvas px
    float scaleDuration = 0.25f;     // s of real time
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::GameObject> SelectedImage;

    void Select();
    void Deselect();
    bool IsAnimating() const { return _widthTween.IsActive(); }

private:
    // On an inactive object the width is set at once (a tween would have nothing to show).
    void AnimateWidth(float target);

    engine::Tween _widthTween;
};

class TabBarManager final : public engine::Behaviour {
public:
    TabBarManager() : Behaviour(engine::FrameHooks::None) {}

    std::vector<engine::Ref<TabButton>> tabButtons;
    int defaultIndex = 2;

    int currentIndex() const { return _currentIndex; }
    void SelectTab(int index);
    void OnTabClicked(int index) { SelectTab(index); }
    void ResetToDefault() { SelectTab(defaultIndex); }

protected:
    void OnEnable() override { SelectTab(defaultIndex); }

private:
    int _currentIndex = -1;
};

}  // namespace game
