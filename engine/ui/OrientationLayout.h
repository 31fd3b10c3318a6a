#pragma once
// OrientationLayout: gives its element one placement in landscape and another in portrait (a screen taller
// than wide), so a screen made of side-by-side parts can stack them on a phone held upright. It applies the
// placement of the current orientation when it wakes and whenever the screen turns.

#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

class OrientationLayout final : public UiBehaviour {
public:
    OrientationLayout() : UiBehaviour(FrameHooks::Update) {}

    RectPlacement landscape;
    RectPlacement portrait;

    // Applies the placement of the screen's orientation now (after changing the placements); each frame
    // applies it again only when the screen turned.
    void Apply();
    void Update() override;

protected:
    void OnEnable() override;

private:
    int _applied = -1;  // 0 landscape, 1 portrait, -1 none yet
};

}  // namespace engine
