/*
 * Flips the direct children once; _mirrored blocks a second pass, which would turn them back.
 */
#include "game/hud/LeftHandedLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/state/AccessibilitySettings.h"

namespace game {

void LeftHandedLayout::Mirror(engine::RectTransform& element) {
    const engine::Vector2 min = element.anchorMin();
    const engine::Vector2 max = element.anchorMax();
    // The old right edge becomes the new left one, keeping min below max: 0.1 to 0.3 becomes 0.7
    // to 0.9.
    element.SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
    const engine::Vector2 pivot = element.pivot();
    element.SetPivot({1.0f - pivot.x, pivot.y});
    const engine::Vector2 position = element.anchoredPosition();
    // With anchors and pivot flipped, 20 units in from the right (-20) becomes 20 in from the
    // left.
    element.SetAnchoredPosition({-position.x, position.y});
}

void LeftHandedLayout::Start() {
    if (_mirrored || !AccessibilitySettings::LeftHanded()) return;
    engine::Transform& root = transform();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (auto* element = root.GetChild(i)->gameObject().GetComponent<engine::RectTransform>()) Mirror(*element);
    }
    _mirrored = true;
}

}  // namespace game
