#pragma once
// OpenTween: a panel's short entrance. Each time its object becomes active the panel fades in through its
// CanvasGroup (added when missing) and grows from `startScale` to its full size on the real-time clock, so
// a panel opened while the game is paused (time scale 0) still animates. Without a tween system in the
// Engine (bare tests) the panel simply appears.
//
// Closing is immediate: the game hides panels by deactivating them, and a panel that stayed on screen
// after that would still take touches meant for what lies below.

#include "engine/tween/Tween.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class OpenTween final : public UiBehaviour {
public:
    OpenTween() = default;

    float duration = 0.18f;    // s of real time, >= 0
    float startScale = 0.92f;  // of the panel's own scale

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween _fade;
    Tween _grow;
};

}  // namespace engine
