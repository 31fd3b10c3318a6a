#pragma once
// IActionCamTarget: what a hit collider (or an object above it) offers to take part in the bullet camera.
// The fire controller looks it up on the collider the clear-line test hit, then on its parents, and asks it
// whether it may be filmed. Implementers are engine components (the interface is found with
// GetComponentInParent and held in engine::Ref).

namespace engine {
class Transform;
}

namespace game {

class IActionCamTarget {
public:
    virtual ~IActionCamTarget() = default;
    // Whether a bullet-camera shot of this target may start now (it may refuse on a cooldown or a chance;
    // a true answer may start its cooldown).
    virtual bool AllowActionCam() = 0;
    // The point the camera frames (borrowed for the call).
    virtual engine::Transform* FocusPoint() = 0;
    virtual float currentHealth() const = 0;
    virtual bool BossStatus() const = 0;
};

}  // namespace game
