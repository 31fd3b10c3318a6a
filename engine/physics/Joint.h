#pragma once
// Joint: ties the Rigidbody on its own object to `connectedBody` (or to a fixed point of the world when there is
// none) at an anchor, with limits set by the subclass (CharacterJoint: a cone with twist, for shoulders, hips,
// neck and spine; HingeJoint: one axis with an angle range, for elbows and knees). The joint takes the two
// bodies' poses at the moment it connects as its rest pose. The two bodies joined do not collide with each
// other unless enableCollision is set.
//
// Ownership: the joint owns its Bullet constraint; PhysicsWorld connects it once both bodies are in the world
// and drops it whenever either leaves. Changing a field reconnects it at the next sync.

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Behaviour {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody() const { return _connectedBody; }
    void SetConnectedBody(Rigidbody* body);
    // Where the joint sits, in this object's local space (metres, unscaled).
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(Vector3 localPoint);
    // The main axis in this object's local space: the twist axis of a character joint, the hinge axis of a
    // hinge. Any non-zero length (a zero axis falls back to +X with a logged error).
    Vector3 axis() const { return _axis; }
    void SetAxis(Vector3 localAxis);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    // True while the constraint acts in the physics world.
    bool isConnected() const { return _connected; }

protected:
    Joint();
    // A constraint between `a` (this object's body) and `b` (nullptr: the world), with frames whose origin is
    // the anchor and whose basis has the main axis as column `mainAxisColumn` of the subclass's choosing.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody* b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Which column of the joint frame carries the main axis (Bullet: 0 for the cone twist, 2 for the hinge).
    virtual int mainAxisColumn() const = 0;
    // The secondary axis (local), used to fix the frame's roll; Up unless the subclass has one.
    virtual Vector3 secondaryAxis() const { return Vector3::Up(); }
    void MarkDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btTypedConstraint> _constraint;
    Ref<Rigidbody> _connectedBody;
    Rigidbody* _bodyA = nullptr;  // the bodies the live constraint joins (borrowed; they drop it on leaving)
    Rigidbody* _bodyB = nullptr;
    Vector3 _anchor = Vector3::Zero();
    Vector3 _axis = Vector3::Right();
    // Rest frames from the first connection, in each object's frame (B: the world when there is no body B).
    Vector3 _framePositionA, _framePositionB;
    Quaternion _frameRotationA, _frameRotationB;
    bool _framesValid = false;
    bool _enableCollision = false;
    bool _connected = false;
    bool _dirty = true;
    std::size_t _worldIndex = 0;
};

}  // namespace engine
