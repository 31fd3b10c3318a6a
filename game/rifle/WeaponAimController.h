#pragma once
// WeaponAimController: the rifle's two-axis aim. yawPivot turns about the vertical axis and pitchPivot, its
// child, tilts about its local horizontal axis; angles are the pivots' local Euler angles in degrees. The
// aim target is base + offset, each offset kept inside its limits. A drag moves the offsets at once; while
// the finger is down the pivots follow the target smoothly every frame; on release the view stops where the
// smoothing had brought it. The pivots are objects of the rifle (borrowed, checked); missing ones are skipped.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace game {

struct SniperLevelConfig;

class WeaponAimController final : public engine::Behaviour {
public:
    WeaponAimController() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<engine::Transform> yawPivot;
    engine::Ref<engine::Transform> pitchPivot;  // a child of yawPivot
    float sensitivity = 0.1f;                   // degrees per pixel of drag
    float smoothSpeed = 12.0f;                  // per second
    float baseYaw = 0.0f;                       // degrees
    float basePitch = 0.0f;
    float yawOffset = 0.0f;
    float pitchOffset = 0.0f;
    float targetYaw = 0.0f;
    float targetPitch = 0.0f;
    float minYawOffset = 0.0f;
    float maxYawOffset = 0.0f;
    float minPitchOffset = 0.0f;
    float maxPitchOffset = 0.0f;
    bool isTouching = false;

    // Takes sensitivity, smoothing, base aim and limits from the config and turns the pivots there at once.
    void ApplyLevelConfig(const SniperLevelConfig& config);
    // A drag of `delta` pixels (x right, y up): moves the offsets within their limits and the targets.
    // Dragging up lowers the pitch angle, which raises the view. The player's aim curve and inversion
    // (AccessibilitySettings) shape the drag first.
    void HandleInput(engine::Vector2 delta);
    // Finger down (true) or up (false). On release each offset becomes where its pivot stands now (clamped to
    // the limits) and the pivot is put exactly there.
    void SetTouchActive(bool active);

protected:
    void Update() override;

private:
    // Offset of a pivot angle from its base, wrapped into -180..180 and clamped to [minOffset, maxOffset].
    static float SettledOffset(float base, float current, float minOffset, float maxOffset);
};

}  // namespace game
