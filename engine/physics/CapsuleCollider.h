#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one local axis (direction 0 = X, 1 = Y, 2 = Z).
// height is the full length including both caps (metres); a height below twice the radius gives a ball. The
// radius scales with the larger of the two other axes' scale, the height with the axis's own; the radius must
// come out positive and the height not negative.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    ColliderShape shapeKind() const override { return ColliderShape::Capsule; }

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    // 0, 1 or 2; other values are refused with a logged error.
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale, std::string& error) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
