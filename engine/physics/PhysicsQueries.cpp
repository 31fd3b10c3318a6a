// The queries of PhysicsWorld: rays, sphere sweeps and sphere overlaps over Bullet, with the contract of one hit
// per collider (its nearest), ordered by distance then instance id, nothing reported for a collider the query
// starts inside, a layer mask and a trigger rule.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HitSorting.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace physics_detail {

// The settings an entry point fills once and its collector then reads for each proxy and each hit.
// The collectors keep a reference to it, not a copy, so a filter has to stay alive until the
// Bullet call that uses it has returned.
struct QueryFilter {
    std::uint32_t layerMask = 0;
    bool hitTriggers = true;
    btVector3 from{0, 0, 0};                  // where the ray or sweep starts
    btScalar radius = 0;                      // sweep and overlap radius (0 for rays)
    const btCollisionObject* self = nullptr;  // the query's own object (overlaps)
};

// What the query callbacks read of a collider's Bullet side.
struct ColliderAccess {
    // The collider keeps ownership of the shape. The pointer is null while no shape has been
    // built, which is why the ray and sweep collectors test it before they use it.
    static const btCollisionShape* Shape(const Collider& collider) { return collider._shape.get(); }
    // The collectors apply the inverse of this pose to the query's start point, because the inside
    // tests work in the shape's own frame.
    static btTransform Pose(const Collider& collider) { return collider.BulletPose(); }
};

}  // namespace physics_detail

using namespace physics_detail;

namespace {

// The collider behind a Bullet hit: a body's compound names its part by child index, anything else carries the
// collider on its shape.
Collider* Resolve(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* root = object->getCollisionShape();
    if (root->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(root);
        // The callers pass -1 when Bullet supplied no shape info. A compound hit without a usable
        // part index belongs to no collider, so it becomes null, which Accept turns down.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    // For a mesh the index is a triangle number. It is ignored here because the whole mesh is one
    // collider.
    return static_cast<Collider*>(root->getUserPointer());
}

// Null is tested first, so the result of Resolve can be passed straight in.
bool Accept(const Collider* collider, const QueryFilter& filter) {
    if (collider == nullptr) return false;
    const int layer = collider->gameObject().layer();
    // Moves the layer's bit down to bit 0. With mask 9 (binary 1001), layer 3 gives 9 >> 3 = 1 and
    // passes, while layer 1 gives 9 >> 1 = 4, whose low bit is clear, and is refused. The mask has
    // 32 bits, so the layer must lie in 0 to 31.
    if (((filter.layerMask >> layer) & 1u) == 0) return false;
    return filter.hitTriggers || !collider->isTrigger();
}

// Broadphase pre-test: standalone objects can be judged before any narrowphase work; bodies hold parts of
// possibly different layers and are judged part by part.
bool Prefilter(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == filter.self) return false;
    const btCollisionShape* root = object->getCollisionShape();
    // A body passes as soon as it has one part. The layer and trigger rules are applied to the
    // part that was hit, in addSingleResult, so a body is not dropped here for the layer of one of
    // its parts.
    if (root->isCompound()) return static_cast<const btCompoundShape*>(root)->getNumChildShapes() > 0;
    return Accept(static_cast<const Collider*>(root->getUserPointer()), filter);
}

btVector3 FacingNormal(btVector3 normal, const btVector3& direction) {
    if (normal.length2() < 1e-12f) return -direction;
    normal.normalize();
    // The sign of the dot product decides, so the direction need not have unit length here. For a
    // ray along (0, 0, 1) and a reported normal (0, 0, 2), the normalised (0, 0, 1) points the
    // same way as the ray and is turned into (0, 0, -1).
    return normal.dot(direction) > 0 ? -normal : normal;
}

// Rays: every accepted hit goes into `hits`; with `nearestOnly` the ray is clipped at the best hit so far.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    // The hit list is borrowed and must arrive empty: the nearest-only mode takes its first entry
    // for the best hit of this same ray.
    RayCollector(const QueryFilter& filter, std::vector<HitCandidate>& hits, const btVector3& to, btScalar length,
                 bool nearestOnly)
        : _filter(filter), _hits(hits), _to(to), _length(length), _nearestOnly(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Prefilter(proxy, _filter); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet passes no shape info for a plain convex shape. For a compound this field carries
        // the child index, for a mesh the triangle.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = Resolve(result.m_collisionObject, child);
        // Returning the limit unchanged keeps the ray at its present length, so a refused collider
        // cannot hide an accepted one behind it.
        if (!Accept(collider, _filter)) return m_closestHitFraction;
        const btCollisionShape* shape = ColliderAccess::Shape(*collider);
        if (shape == nullptr || ShapeContainsPoint(*shape, ColliderAccess::Pose(*collider).invXform(_filter.from))) {
            return m_closestHitFraction;  // started inside: this collider is not reported at all
        }
        HitCandidate hit;
        hit.collider = collider;
        hit.id = collider->instanceId();
        // The fraction runs from 0 at the start to 1 at _to, so _length must be the length _to was
        // computed with. On a 50 m ray, fraction 0.2 is 10 m.
        hit.distance = result.m_hitFraction * _length;
        hit.point = _filter.from.lerp(_to, result.m_hitFraction);
        // A normal is a direction, so just the rotation part of the object's transform is applied
        // and its position is left out.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FacingNormal(normal, _to - _filter.from);
        if (_nearestOnly) {
            // The list holds at most one hit in this mode. A hit that does not come before it in
            // distance and id order leaves both the list and the clip limit as they are.
            if (!_hits.empty() && !HitBefore(hit, _hits.front())) return m_closestHitFraction;
            // Replaces the previous best, then pulls the limit in to just behind it: a hit at
            // fraction 0.5 gives about 0.5000005, so another collider at exactly 0.5 still gets
            // through to the comparison above. The added FLT_MIN keeps the limit above zero for a
            // hit at fraction 0.
            _hits.assign(1, hit);
            // Bullet only tests what lies strictly nearer than this: leave room for a tie at the same distance,
            // which the instance id then decides.
            m_closestHitFraction = std::min(btScalar(1), result.m_hitFraction * (1 + 8 * FLT_EPSILON) + FLT_MIN);
            m_collisionObject = result.m_collisionObject;
            return m_closestHitFraction;
        }
        // The limit is not moved in this mode, so the ray keeps its full length and colliders
        // behind this one are still found. A mesh can add several entries, which
        // SortAndDeduplicate reduces to one per collider.
        _hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

private:
    const QueryFilter& _filter;
    std::vector<HitCandidate>& _hits;
    btVector3 _to;
    btScalar _length;
    bool _nearestOnly;
};

// Sphere sweeps: all accepted hits (the caller sorts); a collider the sphere overlaps at its start is dropped.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const QueryFilter& filter, std::vector<HitCandidate>& hits, const btVector3& direction,
                   btScalar length)
        : _filter(filter), _hits(hits), _direction(direction), _length(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Prefilter(proxy, _filter); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = Resolve(result.m_hitCollisionObject, child);
        if (!Accept(collider, _filter) || ColliderAccess::Shape(*collider) == nullptr) return m_closestHitFraction;
        // Has to follow the null test above, because StartsInside dereferences the collider's
        // shape.
        if (StartsInside(*collider)) return m_closestHitFraction;
        HitCandidate hit;
        hit.collider = collider;
        hit.id = collider->instanceId();
        hit.distance = result.m_hitFraction * _length;
        hit.point = result.m_hitPointLocal;  // Bullet reports the sweep's contact point in world space
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FacingNormal(normal, _direction);
        _hits.push_back(hit);
        // The limit stays where it was, so the sweep goes on to colliders behind this one. The
        // nearest is picked after sorting, even for a single SphereCast.
        return m_closestHitFraction;
    }

private:
    // Tests the sphere at its start position, moved into the collider's own frame. The cached
    // verdicts live in the collector, which CollectSweep makes anew for each sweep, so they cannot
    // outlast a change of pose.
    bool StartsInside(const Collider& collider) {
        // A mesh reports once per triangle: remember the verdict per collider for this sweep.
        for (const auto& [seen, inside] : _verdicts) {
            if (seen == &collider) return inside;
        }
        const bool inside = ShapeOverlapsSphere(*ColliderAccess::Shape(collider),
                                                ColliderAccess::Pose(collider).invXform(_filter.from), _filter.radius);
        _verdicts.emplace_back(&collider, inside);
        return inside;
    }

    const QueryFilter& _filter;
    std::vector<HitCandidate>& _hits;
    btVector3 _direction;
    btScalar _length;
    std::vector<std::pair<const Collider*, bool>> _verdicts;
};

// Sphere overlaps: colliders in contact at distance <= 0 (Bullet also reports near misses, which are dropped).
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, std::vector<HitCandidate>& hits) : _filter(filter), _hits(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Prefilter(proxy, _filter); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Penetration is negative and bare touching is 0, which still counts. A sphere of radius 2
        // that sinks 0.5 into a wall has distance -0.5, from which the hit distance below becomes
        // 2 - 0.5 = 1.5.
        if (point.getDistance() > 0) return 0;
        // The probe can be on either side of the contact, so its side decides which wrapper, which
        // index and which contact point belong to the collider.
        const bool firstIsQuery = wrap0->getCollisionObject() == _filter.self;
        const btCollisionObjectWrapper* other = firstIsQuery ? wrap1 : wrap0;
        const int index = firstIsQuery ? index1 : index0;
        // For a part of a compound the wrapper holds the part's own shape, so its user pointer
        // leads to the collider without a child index.
        Collider* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (collider == nullptr) collider = Resolve(other->getCollisionObject(), index);  // a mesh's triangle
        if (!Accept(collider, _filter)) return 0;
        HitCandidate hit;
        hit.collider = collider;
        hit.id = collider->instanceId();
        // Distance from the centre to the surface; 0 for colliders around the centre.
        hit.distance = std::max(0.0f, _filter.radius + point.getDistance());
        // Takes the point on the collider's surface, not the one on the query sphere.
        hit.point = firstIsQuery ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        _hits.push_back(hit);
        return 0;
    }

private:
    const QueryFilter& _filter;
    std::vector<HitCandidate>& _hits;
};

// Where the segment [0, length] of the ray leaves the box; false when it misses the box.
bool ClipToBox(const btVector3& origin, const btVector3& direction, const btVector3& lo, const btVector3& hi,
               btScalar& length) {
    // The stretch of the ray still inside the box, narrowed axis by axis. With origin x = 0,
    // direction +x, box -5 to 10 and length 100, the x axis gives -5 and 10, so the stretch
    // becomes 0 to 10 and the length 10. The direction must have unit length for these values to
    // be distances.
    btScalar tMin = 0, tMax = length;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = origin[axis], d = direction[axis];
        // A ray parallel to this pair of planes crosses neither, and dividing by d would be
        // meaningless. It misses unless its origin already lies between them.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        btScalar t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        // With a negative direction the ray meets the high plane first, so the two are put in
        // order of entry and exit.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        // The ray has left one pair of planes before entering another. Equal values, a ray that
        // grazes an edge, still count as a meeting.
        if (tMin > tMax) return false;
    }
    // Just the far end is cut. The start stays at the origin even when that is outside the box, so
    // hit distances are still measured from where the query began.
    length = tMax;
    return true;
}

}  // namespace

bool PhysicsWorld::ResolveTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    // UseGlobal ends up here and takes the world's setting as it stands at the time of the query.
    return _queriesHitTriggers;
}

// The gate for rays and sweeps. True means that Bullet is in step with the transforms and that
// length holds a positive, clipped distance. On false the caller reports nothing, whether the
// arguments were bad or there was just nothing to meet.
bool PhysicsWorld::PrepareQuery(const char* query, const Ray& ray, float maxDistance, float radius, float& length) {
    const auto fail = [query](const char* why) {
        Log::Error(std::string("Physics.") + query + ": " + why + "; nothing is reported.");
        return false;
    };
    // Finiteness comes first because NaN compares false with everything and would slip through the
    // less-than test on the direction below.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) return fail("the origin or direction is not finite");
    if (ray.direction.SqrMagnitude() < 1e-12f) return fail("the direction is zero");
    // Infinity is allowed and means as far as the world reaches. It is replaced by a finite length
    // further down.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return fail("the distance is negative or not a number");
    if (!std::isfinite(radius) || radius < 0.0f) return fail("the radius is negative or not finite");
    if (maxDistance == 0.0f) return false;  // a sweep over no time (a paused game): nothing, and nothing wrong
    // Must run before the world's bounds are read: with old bounds, a collider that was just added
    // or moved could lie beyond the point where the ray is cut.
    SyncTransforms();
    // Keep the ray no longer than the world: Bullet's cost grows with every box along it.
    btVector3 lo, hi;
    _bullet->broadphase.getBroadphaseAabb(lo, hi);
    // A sphere can touch the world while its centre is still a radius outside the box. A radius of
    // 0.5 pads each side by 0.51, and the extra 0.01 gives thickness to a world that is flat along
    // one axis.
    const btVector3 pad(radius + 0.01f, radius + 0.01f, radius + 0.01f);
    btScalar clipped = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<btScalar>::max();
    if (!ClipToBox(ToBt(ray.origin), ToBt(ray.direction.Normalized()), lo - pad, hi + pad, clipped)) return false;
    length = clipped;
    return length > 0.0f;
}

// Expects a candidate with a collider. The collectors keep this true, as they store a hit after
// Accept has refused null.
void PhysicsWorld::ToHit(const HitCandidate& candidate, RaycastHit& hit) {
    auto* collider = static_cast<Collider*>(candidate.collider);
    hit.collider = collider;
    hit.gameObject = &collider->gameObject();
    hit.rigidbody = collider->attachedRigidbody();
    hit.point = FromBt(candidate.point);
    hit.normal = FromBt(candidate.normal);
    hit.distance = candidate.distance;
}

// Appends to the shared _candidates, which the caller must have emptied. Afterwards the list is
// sorted and holds one entry per collider.
void PhysicsWorld::CollectRay(const Ray& ray, float length, const QueryFilter& filter) {
    const btVector3 to = filter.from + ToBt(ray.direction.Normalized()) * length;
    RayCollector collector(filter, _candidates, to, length, false);
    _bullet->world.rayTest(filter.from, to, collector);
    SortAndDeduplicate(_candidates);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    float length = 0.0f;
    if (!PrepareQuery("Raycast", ray, maxDistance, 0.0f, length)) return false;
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(ray.origin), 0, nullptr};
    // The candidate buffer is a member reused by the queries, and shrinking it to zero keeps its
    // capacity. Its contents are good until the next query, so results are copied out before
    // returning.
    _candidates.resize(0);
    const btVector3 to = filter.from + ToBt(ray.direction.Normalized()) * length;
    RayCollector collector(filter, _candidates, to, length, true);
    _bullet->world.rayTest(filter.from, to, collector);
    // The nearest-only collector leaves one candidate at most, so no sorting is needed. The
    // caller's hit is written on success and left as it was otherwise.
    if (_candidates.empty()) return false;
    ToHit(_candidates.front(), hit);
    return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, LayerMask layerMask,
                              QueryTriggerInteraction triggers) {
    // Cleared before the arguments are checked, so a refused query gives an empty list and not the
    // results of an earlier call.
    out.clear();
    float length = 0.0f;
    if (!PrepareQuery("RaycastAll", ray, maxDistance, 0.0f, length)) return;
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(ray.origin), 0, nullptr};
    _candidates.resize(0);
    CollectRay(ray, length, filter);
    out.resize(_candidates.size());
    for (std::size_t i = 0; i < _candidates.size(); ++i) ToHit(_candidates[i], out[i]);
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask,
                            QueryTriggerInteraction triggers) {
    if (!IsFinite(start) || !IsFinite(end)) {
        Log::Error("Physics.Linecast: an end point is not finite; nothing is reported.");
        return false;
    }
    const Vector3 delta = end - start;
    const float length = delta.Magnitude();
    // Coinciding end points are a quiet miss. The bound matches PrepareQuery, where a squared
    // length under 1e-12 is logged as a zero direction: 1e-6 squared is 1e-12.
    if (length < 1e-6f) return false;
    return Raycast(Ray(start, delta), hit, length, layerMask, triggers);
}

// Like CollectRay, this appends to an emptied _candidates and leaves it sorted. The sphere is a
// local that Bullet uses during the call, and both end poses have no rotation because a sphere
// looks the same from all sides.
void PhysicsWorld::CollectSweep(const Ray& ray, float radius, float length, const QueryFilter& filter) {
    const btVector3 direction = ToBt(ray.direction.Normalized());
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), filter.from);
    btTransform to(btQuaternion::getIdentity(), filter.from + direction * length);
    SweepCollector collector(filter, _candidates, direction, length);
    _bullet->world.convexSweepTest(&sphere, from, to, collector);
    SortAndDeduplicate(_candidates);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                              QueryTriggerInteraction triggers) {
    // Written as a negated comparison so that NaN is refused as well. An infinite radius passes
    // here and is caught in PrepareQuery.
    if (!(radius > 0.0f)) {
        Log::Error("Physics.SphereCast: the radius must be positive; nothing is reported.");
        return false;
    }
    float length = 0.0f;
    if (!PrepareQuery("SphereCast", ray, maxDistance, radius, length)) return false;
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(ray.origin), radius, nullptr};
    _candidates.resize(0);
    CollectSweep(ray, radius, length, filter);
    if (_candidates.empty()) return false;
    ToHit(_candidates.front(), hit);
    return true;
}

void PhysicsWorld::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& out, float maxDistance,
                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!(radius > 0.0f)) {
        Log::Error("Physics.SphereCastAll: the radius must be positive; nothing is reported.");
        return;
    }
    float length = 0.0f;
    if (!PrepareQuery("SphereCastAll", ray, maxDistance, radius, length)) return;
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(ray.origin), radius, nullptr};
    _candidates.resize(0);
    CollectSweep(ray, radius, length, filter);
    out.resize(_candidates.size());
    for (std::size_t i = 0; i < _candidates.size(); ++i) ToHit(_candidates[i], out[i]);
}

namespace {

// Sphere overlaps, exact and without Bullet's collision dispatch: the broadphase names the objects whose boxes
// meet the sphere's box, and each convex shape (a standalone collider, or a part of a body's compound) is judged
// by the distance from the centre to it. The dispatch would build a collision algorithm per candidate (per part
// of a compound) for every query; this makes none. Concave meshes keep the contact test, their triangles
// resolved as before.
class OverlapSweep final : public btBroadphaseAabbCallback {
public:
    OverlapSweep(const QueryFilter& filter, std::vector<HitCandidate>& hits, btCollisionWorld& world,
                 btCollisionObject& probe)
        : _filter(filter), _hits(hits), _world(world), _probe(probe) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Prefilter(proxy, _filter)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* root = object->getCollisionShape();
        if (root->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(root);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (!compound->getChildShape(i)->isConvex()) {
                    Fallback(*object);
                    return true;
                }
            }
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                Judge(static_cast<Collider*>(child->getUserPointer()), static_cast<const btConvexShape*>(child),
                      object->getWorldTransform() * compound->getChildTransform(i));
            }
        } else if (root->isConvex()) {
            Judge(static_cast<Collider*>(root->getUserPointer()), static_cast<const btConvexShape*>(root),
                  object->getWorldTransform());
        } else {
            Fallback(*object);
        }
        return true;
    }

private:
    void Judge(Collider* collider, const btConvexShape* shape, const btTransform& pose) {
        if (!Accept(collider, _filter)) return;
        btGjkEpaSolver2::sResults result;
        const btTransform centre(btQuaternion::getIdentity(), _filter.from);
        // Separated: the distance from the centre to the shape's core, less its margin (the rounded skin that
        // makes the surface); otherwise the centre lies inside the core.
        const bool outside =
            btGjkEpaSolver2::Distance(&_point, centre, shape, pose, pose.getOrigin() - _filter.from, result);
        const btScalar distance = outside ? std::max(btScalar(0), result.distance - shape->getMargin()) : btScalar(0);
        // Touching counts: a surface exactly at the radius comes out a hair beyond it in single precision.
        constexpr btScalar kTouching = 1e-4f;
        if (distance > _filter.radius + kTouching) return;
        HitCandidate hit;
        hit.collider = collider;
        hit.id = collider->instanceId();
        hit.distance = std::min(distance, _filter.radius);
        hit.point = outside ? result.witnesses[1] : _filter.from;
        _hits.push_back(hit);
    }
    void Fallback(btCollisionObject& object) {
        OverlapCollector collector(_filter, _hits);
        _world.contactPairTest(&_probe, &object, collector);
    }

    const QueryFilter& _filter;
    std::vector<HitCandidate>& _hits;
    btCollisionWorld& _world;
    btCollisionObject& _probe;
    btSphereShape _point{0};
};

}  // namespace

void PhysicsWorld::CollectOverlap(Vector3 position, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    QueryFilter own = filter;
    own.self = &probe;
    OverlapSweep sweep(own, _candidates, _bullet->world, probe);
    const btVector3 reach(radius, radius, radius);
    _bullet->world.getBroadphase()->aabbTest(ToBt(position) - reach, ToBt(position) + reach, sweep);
    SortAndDeduplicate(_candidates);
}

namespace {
// A zero radius counts as valid here. The callers return an empty result for it without logging.
bool OverlapArgumentsValid(const char* query, Vector3 position, float radius) {
    if (!IsFinite(position) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error(std::string("Physics.") + query +
                   ": the position or radius is not finite, or the radius is negative; nothing is reported.");
        return false;
    }
    return true;
}
}  // namespace

void PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::vector<Ref<Collider>>& out, LayerMask layerMask,
                                 QueryTriggerInteraction triggers) {
    out.clear();
    if (!OverlapArgumentsValid("OverlapSphere", position, radius) || radius == 0.0f) return;
    SyncTransforms();
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(position), radius, nullptr};
    _candidates.resize(0);
    CollectOverlap(position, radius, filter);
    out.reserve(_candidates.size());
    for (const HitCandidate& candidate : _candidates) out.emplace_back(static_cast<Collider*>(candidate.collider));
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                                        LayerMask layerMask, QueryTriggerInteraction triggers) {
    if (!OverlapArgumentsValid("OverlapSphereNonAlloc", position, radius) || radius == 0.0f || results.empty()) {
        return 0;
    }
    SyncTransforms();
    QueryFilter filter{layerMask.value, ResolveTriggers(triggers), ToBt(position), radius, nullptr};
    _candidates.resize(0);
    CollectOverlap(position, radius, filter);
    // The candidates are sorted, so a short span receives the nearest ones: five colliders found
    // and room for two gives the first two and returns 2. Entries past the returned count are not
    // touched.
    const std::size_t count = std::min(results.size(), _candidates.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = static_cast<Collider*>(_candidates[i].collider);
    return static_cast<int>(count);
}

}  // namespace engine
