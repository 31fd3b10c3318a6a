// PhysicsWorld: registration of colliders, bodies and joints, the lazy sync into Bullet, the fixed step and the
// pose write-back. Queries are in PhysicsQueries.cpp, the text dump in PhysicsDebug.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformMoves.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HitSorting.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Broadphase groups: static colliders and kinematic bodies only pair with dynamic bodies; triggers pair with
// nothing (queries filter on their own), so the step never spends time on pairs that cannot respond.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// Removes an item that knows its position (`slot` names the member holding it).
template <class T>
void SwapRemove(std::vector<T*>& list, T& item, std::size_t T::*slot) {
    // The index is read before anything moves: removing A from [A, B, C] puts C in slot 0, sets
    // C's stored index to 0 and shrinks the list to [C, B]. List order is therefore not
    // registration order once something has left. A stale index, or one that belongs to another
    // item, fails the check and changes nothing.
    const std::size_t index = item.*slot;
    if (index >= list.size() || list[index] != &item) return;
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}

// Linear search that keeps the order of the rest; used for lists whose items do not store their
// position.
template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Position and rotation without scale: a btTransform holds a rigid pose, so scale reaches Bullet
// through the built shape instead.
btTransform PoseOf(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

// The first letter is raised by ASCII arithmetic ('b' - 'a' + 'A' gives 'B'), so the shape name
// must be non-empty and start with a lowercase letter.
std::string ColliderLabel(const Collider& collider) {
    std::string kind(ColliderShapeName(collider.shapeKind()));
    kind[0] = static_cast<char>(kind[0] - 'a' + 'A');
    return kind + " collider on '" + collider.name() + "'";
}

// Number of ancestors: 0 for a root, 1 for its child. WriteBack sorts by it.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsWorldSettings settings)
    : _bullet(std::make_unique<BulletContext>()),
      _gravity(settings.gravity),
      _queriesHitTriggers(settings.queriesHitTriggers) {
    if (!IsFinite(_gravity)) {
        Log::Error("PhysicsWorld: gravity is not finite; (0, -9.81, 0) is used.");
        _gravity = Vector3{0.0f, -9.81f, 0.0f};
    }
    _bullet->world.setGravity(ToBt(_gravity));
    // Zero or negative settings are raised to one iteration.
    _bullet->world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (the Engine destroys objects before subsystems); cut any that remain.
    for (Joint* joint : _joints) {
        // Joints go first because their constraints refer to bodies; colliders go next because
        // RemoveFromBullet reaches into the body's compound, which must still be there.
        DropConstraint(*joint);
        joint->_world = nullptr;
    }
    for (Collider* collider : _colliders) {
        RemoveFromBullet(*collider);
        collider->_world = nullptr;
        collider->_body = nullptr;
        collider->_queued = false;
    }
    for (Rigidbody* body : _bodies) {
        RemoveFromBullet(*body);
        body->_colliders.clear();
        body->_world = nullptr;
        // Cleared last, since taking compound parts out in the loop above queues their body again.
        body->_queued = false;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity is not finite; left unchanged.");
        return;
    }
    _gravity = gravity;
    _bullet->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity passes the new value on to active bodies, so sleeping ones are
    // handled here and woken to react to it.
    for (Rigidbody* body : _bodies) {
        if (body->_useGravity && !body->_isKinematic) {
            body->_body->setGravity(ToBt(gravity));
            body->Activate();
        }
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return _bullet->world;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& collider) {
    if (collider._world == this) return;
    // A component belongs to one world at a time, so it leaves the old one before any of its
    // bookkeeping is overwritten.
    if (collider._world != nullptr) collider._world->Unregister(collider);
    collider._world = this;
    // Taken before the push, so it is the slot the collider is about to occupy.
    collider._worldIndex = _colliders.size();
    _colliders.push_back(&collider);
    TransformMoves::Watch(collider.transform());
    collider._placementDirty = true;
    // Nothing enters Bullet yet; the next SyncTransforms places the collider. `_world` has to be
    // set by now, because Queue ignores components of another world.
    Queue(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._world != this) return;
    // Needs `_body` still set, to find the compound that holds the shape.
    RemoveFromBullet(collider);
    collider._body = nullptr;
    SwapRemove(_colliders, collider, &Collider::_worldIndex);
    // A collider left in the dirty list would be a dangling pointer at the next sync once the
    // component is destroyed.
    if (collider._queued) EraseValue(_dirtyColliders, &collider);
    collider._queued = false;
    collider._world = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._world == this) return;
    if (body._world != nullptr) body._world->Unregister(body);
    body._world = this;
    body._worldIndex = _bodies.size();
    _bodies.push_back(&body);
    TransformMoves::Watch(body.transform());
    body._rebuild = true;
    Queue(body);
    // Colliders below that stood alone (or belonged to a body further up) may now belong to this one.
    for (Collider* collider : body.GetComponentsInChildren<Collider>()) {
        // Colliders not registered here are skipped; when they register, PlaceCollider searches
        // upwards and finds this body by itself.
        if (collider->_world != this) continue;
        collider->_placementDirty = true;
        Queue(*collider);
    }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body._world != this) return;
    // Takes the body and its constraints out of Bullet while its compound and part list are still
    // intact.
    RemoveFromBullet(body);
    // Its colliders fall back to standing alone or to a body further up, at the next sync.
    for (Collider* collider : _colliders) {
        // The scan covers all registered colliders and not just `body._colliders`, because a
        // trigger below the body has `_body` set without being one of its compound parts.
        if (collider->_body != &body) continue;
        RemoveFromBullet(*collider);
        collider->_body = nullptr;
        collider->_placementDirty = true;
        Queue(*collider);
    }
    body._colliders.clear();
    SwapRemove(_bodies, body, &Rigidbody::_worldIndex);
    // Has to follow the loop: pulling out compound parts queues this body again while `_world`
    // still points here.
    if (body._queued) EraseValue(_dirtyBodies, &body);
    body._queued = false;
    body._world = nullptr;
}

void PhysicsWorld::Register(Joint& joint) {
    if (joint._world == this) return;
    if (joint._world != nullptr) joint._world->Unregister(joint);
    joint._world = this;
    joint._worldIndex = _joints.size();
    _joints.push_back(&joint);
    // Makes ProcessJoints try the joint, and lets ConnectJoint log a setup error once; it clears
    // the flag after reporting.
    joint._dirty = true;
    _jointsPending = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
    if (joint._world != this) return;
    // The constraint must leave Bullet before the joint that owns it can go away.
    DropConstraint(joint);
    SwapRemove(_joints, joint, &Joint::_worldIndex);
    joint._world = nullptr;
}

void PhysicsWorld::Queue(Collider& collider) {
    // The flag keeps a component in the list at most once however many changes it sees between
    // syncs, without a search.
    if (collider._queued || collider._world != this) return;
    collider._queued = true;
    _dirtyColliders.push_back(&collider);
}

void PhysicsWorld::Queue(Rigidbody& body) {
    if (body._queued || body._world != this) return;
    body._queued = true;
    _dirtyBodies.push_back(&body);
}

// ---- sync ----

void PhysicsWorld::SyncTransforms() {
    // The order matters. Placing colliders fills the compounds and queues their bodies; rebuilding
    // bodies settles their centres of mass and puts them in the world; joints need both. Moved
    // transforms come last, when there is something in Bullet to move.
    if (!_dirtyColliders.empty()) ProcessDirtyColliders();
    if (!_dirtyBodies.empty()) ProcessDirtyBodies();
    if (_jointsPending) ProcessJoints();
    SyncPoses();
}

void PhysicsWorld::ProcessDirtyColliders() {
    // Placing a collider never queues another collider, so the list can be walked by index.
    for (std::size_t i = 0; i < _dirtyColliders.size(); ++i) {
        Collider& collider = *_dirtyColliders[i];
        collider._queued = false;
        PlaceCollider(collider);
    }
    _dirtyColliders.clear();
}

void PhysicsWorld::ProcessDirtyBodies() {
    for (std::size_t i = 0; i < _dirtyBodies.size(); ++i) {
        Rigidbody& body = *_dirtyBodies[i];
        body._queued = false;
        RebuildBody(body);
    }
    _dirtyBodies.clear();
}

void PhysicsWorld::RemoveFromBullet(Collider& collider) {
    // A compound part has no entry of its own in the world: its shape is taken out of the body's
    // compound, and the body is queued so that its centre of mass and mass are worked out again.
    if (collider._inCompound && collider._body != nullptr) {
        collider._body->_compound->removeChildShape(collider._shape.get());
        EraseValue(collider._body->_colliders, &collider);
        Queue(*collider._body);
    }
    collider._inCompound = false;
    // Bullet gives an object a broadphase handle when it is added and clears it on removal, so
    // calling this for a collider that is already out does nothing.
    if (collider._object != nullptr && collider._object->getBroadphaseHandle() != nullptr) {
        _bullet->world.removeCollisionObject(collider._object.get());
    }
    collider._inBullet = false;
}

// Takes the collider out and decides from scratch where it goes: left out (no shape, or a pose
// that is not finite), a part of its body's compound, or a static collision object of its own.
void PhysicsWorld::PlaceCollider(Collider& collider) {
    RemoveFromBullet(collider);
    collider._placementDirty = false;

    // The nearest registered body on the object or above it.
    Rigidbody* body = nullptr;
    // Starts at the collider's own object and stops at the first match. A Rigidbody that is not
    // registered here is passed over and the search goes on upwards.
    for (const Transform* t = &collider.transform(); t != nullptr && body == nullptr; t = t->parent()) {
        Rigidbody* candidate = t->gameObject().GetComponent<Rigidbody>();
        if (candidate != nullptr && candidate->_world == this) body = candidate;
    }
    collider._body = body;

    btTransform pose;
    Vector3 scale;
    const bool poseFinite = collider.ComputeShapePose(pose, scale);
    // Recorded even if placement fails below, so a bad collider is not retried until its transform
    // changes or something queues it again.
    collider._stamp = collider.transform().changeStamp();
    // A collider that merely moved keeps its shape. A new one is built when there is none, when it
    // was marked dirty, or when a finite pose brings a scale different from the built one.
    if (collider._shape == nullptr || collider._shapeDirty || (poseFinite && !(scale == collider._builtScale))) {
        // The old shape can be freed here because RemoveFromBullet above has already taken it out
        // of the compound or the world.
        collider._shape.reset();
        std::string error;
        std::unique_ptr<btCollisionShape> shape = collider.BuildShape(poseFinite ? scale : Vector3::One(), error);
        if (shape == nullptr) {
            const std::string message =
                ColliderLabel(collider) + ": " + error + "; it is left out of the physics world.";
            // The same message is logged once in a row. `_lastError` is cleared when the collider
            // becomes valid, so a later relapse is reported again.
            if (message != collider._lastError) Log::Error(message);
            collider._lastError = message;
            return;
        }
        // A compound part has no collision object of its own, so this pointer on the shape leads
        // from Bullet back to the collider.
        shape->setUserPointer(&collider);
        collider._shape = std::move(shape);
        collider._builtScale = scale;
        collider._shapeDirty = false;
    }
    if (!poseFinite) {
        const std::string message =
            ColliderLabel(collider) + ": its pose is not finite; it is left out of the physics world until it is.";
        // A part of a body shares the body's pose: the body reports it, once.
        const bool bodyReports = body != nullptr && &body->gameObject() == &collider.gameObject();
        if (message != collider._lastError && !bodyReports) Log::Error(message);
        collider._lastError = message;
        return;
    }
    collider._lastError.clear();

    // Triggers, and shapes that cannot join, stay separate objects even below a body; `_body`
    // still records which body they belong to.
    if (body != nullptr && !collider._isTrigger && collider.CanJoinBody()) {
        // The collider's pose seen from the body's object. With the body at x = 5 and the collider
        // at x = 7, unrotated, this is x = 2; if the centre of mass sits at x = 0.5, the compound
        // child is placed at x = 1.5.
        const btTransform childLocal = PoseOf(body->transform()).inverse() * pose;
        if (collider._childLocal == nullptr) collider._childLocal = std::make_unique<btTransform>();
        *collider._childLocal = childLocal;
        // Compound parts sit in the body's frame, whose origin is the current centre of mass.
        body->_compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), -ToBt(body->_centerOfMass)) * childLocal, collider._shape.get());
        body->_colliders.push_back(&collider);
        collider._inCompound = true;
        collider._inBullet = body->_inBullet;
        // A new part changes the body's centre of mass and mass, so the body must be rebuilt
        // before the next step.
        body->_rebuild = true;
        Queue(*body);
        return;
    }
    if (collider._object == nullptr) {
        collider._object = std::make_unique<btCollisionObject>();
        collider._object->setUserPointer(&collider);
    }
    btCollisionObject& object = *collider._object;
    object.setCollisionShape(collider._shape.get());
    object.setWorldTransform(pose);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static objects never sleep on their own; asleep, the step leaves their bounds alone.
    object.forceActivationState(ISLAND_SLEEPING);
    const int group = collider._isTrigger ? kTriggerGroup : kStaticGroup;
    // Bullet makes a pair only if each side's mask accepts the other's group. A mask of 0
    // therefore rules out pairs even with dynamic bodies, which accept every group.
    const int mask = collider._isTrigger ? 0 : kDynamicGroup;
    _bullet->world.addCollisionObject(&object, group, mask);
    collider._inBullet = true;
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& body) {
    // Constraints hold references to the body, so they are removed before it. The joints stay
    // registered and reconnect once the body is back.
    DropConstraintsOf(body);
    if (body._inBullet) _bullet->world.removeRigidBody(body._body.get());
    body._inBullet = false;
    // The parts remain in the compound; they are just marked as out of the world along with their
    // body.
    for (Collider* collider : body._colliders) collider->_inBullet = false;
}

// Takes the body out, recentres its compound, applies mass and flags and adds it again. If the
// pose is not finite it stays out, and a later move or change gives it another try.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    RemoveFromBullet(body);
    if (body._world != this) return;
    const btTransform objectPose = PoseOf(body.transform());
    body._stamp = body.transform().changeStamp();
    if (!IsFinite(objectPose)) {
        if (!body._lastErrorPose) {
            Log::Error("Rigidbody on '" + body.name() +
                       "': its pose is not finite; the body is left out of the physics world until it is.");
        }
        body._lastErrorPose = true;
        return;
    }
    body._lastErrorPose = false;

    // Centre of mass: the volume-weighted centre of the parts, so a limb turns about its middle.
    btCompoundShape& compound = *body._compound;
    btVector3 centre(0, 0, 0);
    btScalar weight = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The volume is that of the part's bounding box. The small floor gives flat parts some
        // weight, so a body made only of them still has a centre.
        const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
        centre += compound.getChildTransform(i).getOrigin() * volume;
        weight += volume;
    }
    // Parts of volume 1 at x = 0 and 3 at x = 4 give (0 + 12) / 4 = 3: the centre of mass moves by
    // 3 and the parts end up at -3 and 1. A second rebuild then finds 0, so repeated rebuilds do
    // not drift. An empty compound has weight 0 and skips the division.
    if (weight > 0) centre /= weight;
    // `centre` is measured from the old centre of mass: move the frame there and the parts the other way.
    body._centerOfMass = body._centerOfMass + FromBt(centre);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btTransform child = compound.getChildTransform(i);
        child.setOrigin(child.getOrigin() - centre);
        // `false` puts off the bounds update, which is done once for all parts after the loop.
        compound.updateChildTransform(i, child, false);
    }
    compound.recalculateLocalAabb();

    btRigidBody& rb = *body._body;
    // Bullet needs a shape on every body, so one without parts uses its empty shape.
    rb.setCollisionShape(compound.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&compound)
                                                          : static_cast<btCollisionShape*>(body._empty.get()));
    const btTransform bodyPose = body.BodyPoseFor(objectPose);
    rb.setWorldTransform(bodyPose);
    // Both poses are set, so Bullet does not take the jump to the new place for motion.
    rb.setInterpolationWorldTransform(bodyPose);
    // Comes before addRigidBody, which looks at the static and kinematic flags as it adds the
    // body.
    body.ApplyMassAndFlags();
    if (body._isKinematic) {
        _bullet->world.addRigidBody(&rb, kKinematicGroup, kDynamicGroup);
    } else {
        _bullet->world.addRigidBody(&rb, kDynamicGroup, btBroadphaseProxy::AllFilter);
    }
    body._inBullet = true;
    body._rebuild = false;
    for (Collider* collider : body._colliders) collider->_inBullet = true;
    // Constraints dropped above have to be made again, and joints that were waiting for this body
    // can now connect.
    _jointsPending = true;
}

void PhysicsWorld::SyncBodyPose(Rigidbody& body) {
    const btTransform objectPose = PoseOf(body.transform());
    if (!IsFinite(objectPose)) {
        RebuildBody(body);  // logs and leaves the world
        return;
    }
    btRigidBody& rb = *body._body;
    const btTransform bodyPose = body.BodyPoseFor(objectPose);
    rb.setWorldTransform(bodyPose);
    // A kinematic body keeps its old interpolation pose: during the step Bullet derives its
    // velocity from the difference, which is how it pushes what it touches.
    if (!body._isKinematic) {
        // Moving a dynamic body's transform teleports it.
        rb.setInterpolationWorldTransform(bodyPose);
        rb.activate(true);
    }
    // Queries may run before the next step, so the broadphase bounds are refreshed at once.
    _bullet->world.updateSingleAabb(&rb);
}

void PhysicsWorld::UpdateColliderPose(Collider& collider) {
    btTransform pose;
    Vector3 scale;
    // The tests run in this order so that a collider outside Bullet goes straight to
    // PlaceCollider, which computes the pose itself.
    if (!collider._inBullet || !collider.ComputeShapePose(pose, scale) || !(scale == collider._builtScale)) {
        // Out of the world, newly invalid, or rescaled: decide everything again.
        PlaceCollider(collider);
        return;
    }
    if (collider._inCompound) {
        Rigidbody& body = *collider._body;
        const btTransform childLocal = PoseOf(body.transform()).inverse() * pose;
        btTransform& stored = *collider._childLocal;
        // When the body and its part move together, the relative pose changes by rounding alone. A
        // shift under 1e-6 m (1e-12 squared) with a nearly equal rotation is ignored, which saves
        // updating the compound after every step.
        if ((childLocal.getOrigin() - stored.getOrigin()).length2() < 1e-12f &&
            childLocal.getRotation().dot(stored.getRotation()) > 1.0f - 1e-7f) {
            return;
        }
        // Stored only when it is applied, so slow changes add up against the last applied pose and
        // are not lost below the tolerance.
        stored = childLocal;
        btCompoundShape& compound = *body._compound;
        // Looked up by shape because Bullet fills a removed child's place with the last one, so
        // child indices do not follow `_colliders`.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i) != collider._shape.get()) continue;
            compound.updateChildTransform(
                i, btTransform(btQuaternion::getIdentity(), -ToBt(body._centerOfMass)) * childLocal, true);
            break;
        }
        if (body._inBullet) _bullet->world.updateSingleAabb(body._body.get());
        return;
    }
    collider._object->setWorldTransform(pose);
    _bullet->world.updateSingleAabb(collider._object.get());
}

void PhysicsWorld::SyncPoses() {
    // Only what moved since the last sync: the Engine's list of moved transforms, which the colliders' and
    // bodies' transforms are watched on. The stamps still decide, so a move that was already synced (a
    // body's own write-back) costs nothing more.
    engine().transformMoves().Drain([this](Transform& moved) { SyncMoved(moved); });
    // Re-placing can queue bodies (a collider that turned valid again); settle them now.
    if (!_dirtyColliders.empty()) ProcessDirtyColliders();
    if (!_dirtyBodies.empty()) ProcessDirtyBodies();
    // After the bodies, because rebuilding one drops its constraints.
    if (_jointsPending) ProcessJoints();
}

void PhysicsWorld::SyncMoved(Transform& moved) {
    const GameObject& object = moved.gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (auto* body = dynamic_cast<Rigidbody*>(component)) {
            if (body->_world != this) continue;
            const std::uint64_t stamp = moved.changeStamp();
            // An equal stamp means this state is already in Bullet; WriteBack sets stamps for
            // exactly this purpose.
            if (stamp == body->_stamp) continue;
            body->_stamp = stamp;
            if (body->_inBullet) {
                SyncBodyPose(*body);
            } else {
                // A body left out for a bad pose gets its next chance here, when its transform
                // changes.
                RebuildBody(*body);
            }
        } else if (auto* collider = dynamic_cast<Collider*>(component)) {
            if (collider->_world != this) continue;
            const std::uint64_t stamp = moved.changeStamp();
            if (stamp == collider->_stamp) continue;
            collider->_stamp = stamp;
            UpdateColliderPose(*collider);
        }
    }
}

// ---- joints ----

void PhysicsWorld::DropConstraint(Joint& joint) {
    // Bullet keeps a raw pointer to the constraint, so it is removed from the world before it is
    // freed. `_framesValid` is left alone: a joint that reconnects keeps its first frames.
    if (joint._constraint != nullptr && joint._connected) _bullet->world.removeConstraint(joint._constraint.get());
    joint._constraint.reset();
    joint._connected = false;
    joint._bodyA = nullptr;
    joint._bodyB = nullptr;
}

void PhysicsWorld::DropConstraintsOf(Rigidbody& body) {
    for (Joint* joint : _joints) {
        // `_dirty` is not set, so setup errors met while reconnecting are not logged again.
        if (joint->_bodyA == &body || joint->_bodyB == &body) {
            DropConstraint(*joint);
            _jointsPending = true;
        }
    }
}

void PhysicsWorld::ProcessJoints() {
    _jointsPending = false;
    for (Joint* joint : _joints) {
        // Joints still waiting for a body are retried whenever anything sets `_jointsPending`, for
        // example a body entering the world.
        if (joint->_connected && !joint->_dirty) continue;
        ConnectJoint(*joint);
    }
}

void PhysicsWorld::ConnectJoint(Joint& joint) {
    DropConstraint(joint);
    Rigidbody* a = joint.GetComponent<Rigidbody>();
    if (a == nullptr) {
        if (joint._dirty)
            Log::Error("Joint on '" + joint.name() + "': its object has no Rigidbody; nothing is joined.");
        joint._dirty = false;
        return;
    }
    // With no connected body the joint ties `a` to the world, and frame B is then a world-space
    // frame.
    Rigidbody* b = joint._connectedBody.Get();
    if (b == a) {
        if (joint._dirty)
            Log::Error("Joint on '" + joint.name() + "': it is connected to its own body; nothing is joined.");
        joint._dirty = false;
        return;
    }
    // Wait (quietly) until both bodies are in the world.
    if (a->_world != this || !a->_inBullet || (b != nullptr && (b->_world != this || !b->_inBullet))) return;

    // Computed once, from the poses at the first connection. Doing it again after a body rebuild
    // would take the current, perhaps stretched, position as the joint's rest position.
    if (!joint._framesValid) {
        // Frame A: origin at the anchor, main axis in the subclass's column, roll fixed by the secondary axis.
        btVector3 main = ToBt(joint._axis).normalized();
        btVector3 side = ToBt(joint.secondaryAxis());
        // Removes the part of the side axis that runs along the main one: main (1, 0, 0) and side
        // (1, 1, 0) leave (0, 1, 0). If the two are parallel nothing is left, and any
        // perpendicular axis is used.
        side -= main * main.dot(side);
        if (side.length2() < 1e-8f) {
            btVector3 unused;
            btPlaneSpace1(main, side, unused);
        }
        side.normalize();
        const btVector3 third = main.cross(side);
        btVector3 columns[3];
        // Both orders are rotations of (main, side, third), so the basis stays right-handed;
        // swapping just two columns would turn it into a mirror image.
        if (joint.mainAxisColumn() == 0) {
            columns[0] = main, columns[1] = side, columns[2] = third;
        } else {
            columns[0] = side, columns[1] = third, columns[2] = main;
        }
        btMatrix3x3 basis(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(), columns[1].y(),
                          columns[2].y(), columns[0].z(), columns[1].z(), columns[2].z());
        const btTransform frameA(basis, ToBt(joint._anchor));
        const btTransform world = a->ObjectPose() * frameA;
        // With `a` at x = 2 and the anchor at 1, the joint sits at world x = 3; for `b` at x = 5,
        // frame B is then at x = -2.
        const btTransform frameB = b != nullptr ? b->ObjectPose().inverse() * world : world;
        joint._framePositionA = FromBt(frameA.getOrigin());
        joint._frameRotationA = FromBt(frameA.getRotation());
        joint._framePositionB = FromBt(frameB.getOrigin());
        joint._frameRotationB = FromBt(frameB.getRotation());
        joint._framesValid = true;
    }
    // The stored frames are in each object's frame; Bullet wants them in each body's (centre of mass) frame.
    const btTransform toBodyA(btQuaternion::getIdentity(), -ToBt(a->_centerOfMass));
    const btTransform frameA = toBodyA * ToBt(joint._framePositionA, joint._frameRotationA);
    btTransform frameB = ToBt(joint._framePositionB, joint._frameRotationB);
    if (b != nullptr) frameB = btTransform(btQuaternion::getIdentity(), -ToBt(b->_centerOfMass)) * frameB;

    joint._constraint = joint.CreateConstraint(*a->_body, b != nullptr ? b->_body.get() : nullptr, frameA, frameB);
    if (joint._constraint == nullptr) return;
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    _bullet->world.addConstraint(joint._constraint.get(), !joint._enableCollision);
    joint._connected = true;
    joint._dirty = false;
    // Lets DropConstraintsOf find the joint when either body leaves or is rebuilt.
    joint._bodyA = a;
    joint._bodyB = b;
}

// ---- step ----

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    SyncTransforms();
    // Written as a negated comparison so that NaN is turned away too. Pending changes have been
    // synced by then.
    if (!(fixedDeltaTime > 0.0f)) return;
    // Zero substeps makes Bullet advance once by exactly the given time, without keeping a
    // remainder between calls.
    _bullet->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    WriteBack();
}

void PhysicsWorld::WriteBack() {
    _writeOrder.clear();
    for (Rigidbody* body : _bodies) {
        // Sleeping bodies have not moved, and kinematic ones take their pose from the transform,
        // so neither is written back.
        if (body->_inBullet && !body->_isKinematic && body->_body->isActive()) _writeOrder.push_back(body);
    }
    if (_writeOrder.empty()) return;
    // Parents first, so a child's world pose is set after its parent moved it.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    for (Rigidbody* body : _writeOrder) {
        btRigidBody& rb = *body->_body;
        if (!IsFinite(rb.getWorldTransform()) || !IsFinite(rb.getLinearVelocity())) {
            Log::Error("Rigidbody on '" + body->name() +
                       "': the simulation produced a pose that is not finite; the body is put back and stopped.");
            // This step's result has not been written to the transform, so the restored pose comes
            // from there.
            const btTransform bodyPose = body->BodyPoseFor(PoseOf(body->transform()));
            rb.setWorldTransform(bodyPose);
            rb.setInterpolationWorldTransform(bodyPose);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        // Bullet's pose is that of the centre of mass; ObjectPose gives the object's own.
        const btTransform objectPose = body->ObjectPose();
        body->transform().SetPositionAndRotation(FromBt(objectPose.getOrigin()), FromBt(objectPose.getRotation()));
    }
    // The write-back moved these transforms to where the world already has them: no re-sync needed.
    for (Rigidbody* body : _writeOrder) {
        body->_stamp = body->transform().changeStamp();
        for (Collider* collider : body->_colliders) {
            // Colliders on child objects keep their old stamps; when their moves are drained,
            // UpdateColliderPose finds the relative pose unchanged and returns early.
            if (&collider->gameObject() == &body->gameObject()) collider->_stamp = body->_stamp;
        }
    }
}

}  // namespace engine
