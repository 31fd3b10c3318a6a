#pragma once
// MissionUI: one mission section of the map. A locked mission is covered by its lock panel, whose lock icon
// rides along the top of the visible area while the section scrolls past and stays inside the panel. Every
// reference is a scene object (not owned); the scroll view is found among the parents when not set.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class MissionUI final : public engine::Behaviour {
public:
    MissionUI() : Behaviour(engine::FrameHooks::LateUpdate) {}

    int missionNumber = 0;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::Text> MissionNameTextOnLock;
    engine::Ref<engine::RectTransform> movingLockImage;
    engine::Ref<engine::ScrollRect> scrollRect;
    float topPadding = 25.0f;     // canvas px
    float bottomPadding = 25.0f;  // canvas px

    void Refresh();
    bool IsLocked() const;
    // Places the lock icon for the current scroll (after every frame's updates).
    void PlaceLockIcon();

protected:
    void Awake() override;
    void LateUpdate() override { PlaceLockIcon(); }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _lockPanelRect;
    float _imageHalfHeight = 0.0f;
};

class SpecialDefendLevelUI final : public engine::Behaviour {
public:
    SpecialDefendLevelUI() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> NormalState;
    engine::Ref<engine::GameObject> SelectedState;

    void SetSelected(bool selected);
};

}  // namespace game
