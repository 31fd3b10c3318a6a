#pragma once
// SphereCollider: a ball around the collider's centre. The radius (metres) scales with the largest axis of the
// object's scale and must come out positive.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    ColliderShape shapeKind() const override { return ColliderShape::Sphere; }

    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale, std::string& error) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
