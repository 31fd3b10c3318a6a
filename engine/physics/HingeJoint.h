#pragma once
// HingeJoint: turning about one axis within an angle range, the joint of a ragdoll's elbows and knees. The angle
// is 0 in the pose the joint connects in; limits in degrees, -180 to 180, min <= max (bad ranges are refused
// with a logged error).

#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
public:
    HingeJoint() = default;

    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    float minLimit() const { return _minLimit; }
    float maxLimit() const { return _maxLimit; }
    // Degrees; default -90 to 0.
    void SetLimits(float minDegrees, float maxDegrees);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    int mainAxisColumn() const override { return 2; }

private:
    bool _useLimits = true;
    float _minLimit = -90.0f;
    float _maxLimit = 0.0f;
};

}  // namespace engine
