/*
 * Keeps joint settings ready for the physics world, which builds the Bullet constraint from them.
 * Each accepted setting goes through MarkDirty, which flags the joint and, if it is registered,
 * tells the world that one is waiting. Enabling registers the joint with the current world;
 * disabling or destroying it unregisters it. The CreateConstraint overrides turn the stored
 * degrees into radians and hand the new constraint to the caller, who owns it.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

Joint::Joint() : Behaviour(FrameHooks::None) {}

// Covers a joint destroyed while still registered, so the world keeps no pointer to it. The
// subclass part is already gone here, so Unregister must not reach the pure virtuals.
Joint::~Joint() {
    if (_world != nullptr) _world->Unregister(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Register(*this);
    } else {
        Log::Error("Joint on '" + name() + "': the Engine has no PhysicsWorld; the joint takes no part.");
    }
}

void Joint::OnDisable() {
    if (_world != nullptr) _world->Unregister(*this);
}

// The flags are set even without a world, so changes made before OnEnable are not lost. Clearing
// _framesValid means that even a changed limit does not keep the old rest frames.
void Joint::MarkDirty() {
    _dirty = true;
    _framesValid = false;
    if (_world != nullptr) _world->_jointsPending = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    MarkDirty();
}

void Joint::SetAnchor(Vector3 localPoint) {
    if (!IsFinite(localPoint)) {
        Log::Error("Joint on '" + name() + "': the anchor is not finite; left unchanged.");
        return;
    }
    _anchor = localPoint;
    MarkDirty();
}

void Joint::SetAxis(Vector3 localAxis) {
    // The limit is a squared length, so an axis shorter than 1e-6 counts as zero: (0, 0, 1e-7)
    // gives 1e-14 and becomes +X. Unlike a bad anchor, a bad axis still replaces the old one.
    if (!IsFinite(localAxis) || localAxis.SqrMagnitude() < 1e-12f) {
        Log::Error("Joint on '" + name() + "': the axis is zero or not finite; +X is used.");
        localAxis = Vector3::Right();
    }
    _axis = localAxis;
    MarkDirty();
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    // Bullet takes this choice as an argument when a constraint is added to its world, so a live
    // joint has to be connected again.
    MarkDirty();
}

// ---- character joint ----

namespace {

// Both ends are allowed. With 0 to 180, 200 becomes 180 and -5 becomes 0. NaN and both infinities
// become 0; std::clamp alone would let NaN through.
float ClampLimit(const std::string& owner, const char* what, float degrees, float lo, float hi) {
    if (!std::isfinite(degrees) || degrees < lo || degrees > hi) {
        Log::Error("Joint on '" + owner + "': " + what + " " + std::to_string(degrees) + " degrees is outside " +
                   std::to_string(static_cast<int>(lo)) + " to " + std::to_string(static_cast<int>(hi)) + "; clamped.");
        return std::isfinite(degrees) ? std::clamp(degrees, lo, hi) : lo;
    }
    return degrees;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

void CharacterJoint::SetSwingAxis(Vector3 localAxis) {
    if (!IsFinite(localAxis) || localAxis.SqrMagnitude() < 1e-12f) {
        Log::Error("Joint on '" + name() + "': the swing axis is zero or not finite; +Y is used.");
        localAxis = Vector3::Up();
    }
    _swingAxis = localAxis;
    MarkDirty();
}

void CharacterJoint::SetTwistLimit(float degrees) {
    _twistLimit = ClampLimit(name(), "twist limit", degrees, 0.0f, 180.0f);
    MarkDirty();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    _swing1Limit = ClampLimit(name(), "swing 1 limit", degrees, 0.0f, 180.0f);
    MarkDirty();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    _swing2Limit = ClampLimit(name(), "swing 2 limit", degrees, 0.0f, 180.0f);
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    std::unique_ptr<btConeTwistConstraint> cone = b != nullptr
                                                      ? std::make_unique<btConeTwistConstraint>(a, *b, frameA, frameB)
                                                      : std::make_unique<btConeTwistConstraint>(a, frameA);
    // Bullet's cone: span 1 turns the twist axis towards the frame's Y, span 2 towards its Z.
    cone->setLimit(_swing1Limit * kDegToRad, _swing2Limit * kDegToRad, _twistLimit * kDegToRad);
    return cone;
}

// ---- hinge joint ----

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    MarkDirty();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    // A bad pair is refused whole, not clamped: 10 to -10 changes nothing. Equal limits pass. NaN
    // needs its own test because it compares false with everything.
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees) || minDegrees > maxDegrees || minDegrees < -180.0f ||
        maxDegrees > 180.0f) {
        Log::Error("HingeJoint on '" + name() + "': limits " + std::to_string(minDegrees) + " to " +
                   std::to_string(maxDegrees) + " degrees are not an ordered range within -180 to 180; unchanged.");
        return;
    }
    _minLimit = minDegrees;
    _maxLimit = maxDegrees;
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                const btTransform& frameA, const btTransform& frameB) {
    // The final false is useReferenceFrameA, which sets the sign of Bullet's hinge angle;
    // switching it would mirror the limits.
    std::unique_ptr<btHingeConstraint> hinge = b != nullptr
                                                   ? std::make_unique<btHingeConstraint>(a, *b, frameA, frameB, false)
                                                   : std::make_unique<btHingeConstraint>(a, frameA, false);
    // A new Bullet hinge turns freely until setLimit is called, so unlimited joints need no call.
    if (_useLimits) hinge->setLimit(_minLimit * kDegToRad, _maxLimit * kDegToRad);
    return hinge;
}

}  // namespace engine
