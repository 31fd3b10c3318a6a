#pragma once
// LeftHandedLayout: mirrors the play screen for a left hand (the left-handed HUD setting). At its first
// frame, when the setting is on, every element directly below its own RectTransform is mirrored left to
// right (anchors, pivot and offset): the buttons and counters change sides, what is inside each stays as it
// reads. Full-width elements (panels, the indicators' layer) are their own mirror image and do not move.

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

class LeftHandedLayout final : public engine::Behaviour {
public:
    LeftHandedLayout() : Behaviour(engine::FrameHooks::None) {}

    // The element mirrored across its parent's vertical middle.
    static void Mirror(engine::RectTransform& element);
    bool mirrored() const { return _mirrored; }

protected:
    void Start() override;

private:
    bool _mirrored = false;
};

}  // namespace game
