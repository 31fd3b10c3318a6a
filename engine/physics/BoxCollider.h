#pragma once
// BoxCollider: an oriented box around the collider's centre. Size in the object's local space (metres, scaled
// with it); every axis must come out positive after the scale, or the collider stays out of the world.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    ColliderShape shapeKind() const override { return ColliderShape::Box; }

    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale, std::string& error) override;

private:
    Vector3 _size = Vector3::One();
};

}  // namespace engine
