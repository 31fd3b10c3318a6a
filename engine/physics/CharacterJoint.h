#pragma once
// CharacterJoint: a ball joint limited to a cone with a twist range, the joint of a ragdoll's shoulders, hips,
// neck and spine. The twist turns about `axis`; the two swings tilt that axis towards `swingAxis` (swing 1)
// and towards the third axis (swing 2). Limits in degrees, each 0 to 180 (out-of-range values are clamped
// with a logged error).

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    CharacterJoint() = default;

    Vector3 swingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 localAxis);
    // Half range of the twist about `axis`, degrees (default 20).
    float twistLimit() const { return _twistLimit; }
    void SetTwistLimit(float degrees);
    // Half angles of the swing cone, degrees (defaults 40 and 40).
    float swing1Limit() const { return _swing1Limit; }
    void SetSwing1Limit(float degrees);
    float swing2Limit() const { return _swing2Limit; }
    void SetSwing2Limit(float degrees);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
    int mainAxisColumn() const override { return 0; }
    Vector3 secondaryAxis() const override { return _swingAxis; }

private:
    Vector3 _swingAxis = Vector3::Up();
    float _twistLimit = 20.0f;
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
};

}  // namespace engine
