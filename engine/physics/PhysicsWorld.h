#pragma once
// PhysicsWorld: the physics subsystem of one Engine, over Bullet (single precision). It owns the Bullet world;
// colliders, rigid bodies and joints register with it while they are enabled and active. Add it to the Engine
// before building scenes (Engine::AddSubsystem<PhysicsWorld>()); the static Physics facade reaches the current
// Engine's one.
//
// Frame step 3: each fixed step, after every FixedUpdate, it syncs moved transforms into the world, steps the
// simulation by the fixed delta and writes dynamic bodies' poses back to their transforms (parents first).
//
// Query contract (every query below): at most one hit per collider, its nearest; results ordered by distance,
// ties by the collider's instance id; a ray or sweep that starts inside a collider never reports it; only
// colliders on layers in `layerMask` are seen; triggers per the trigger rule (UseGlobal follows
// queriesHitTriggers, true by default); colliders moved since the last sync are synced first. Bad arguments
// (not finite values, a zero direction, a negative distance or radius) log an error and report nothing.
// Distances are metres; an infinite maxDistance means "to the edge of the world".

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Engine;
class Joint;
class Rigidbody;
class Transform;

namespace physics_detail {
struct BulletContext;
struct HitCandidate;
struct QueryFilter;
}  // namespace physics_detail

struct PhysicsWorldSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
    bool queriesHitTriggers = true;       // what QueryTriggerInteraction::UseGlobal means
    int solverIterations = 10;            // >= 1
};

// Layers a query sees when none are given: all but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << Layers::IgnoreRaycast));

class PhysicsWorld final : public EngineSubsystem {
public:
    explicit PhysicsWorld(PhysicsWorldSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current Engine's physics world, or nullptr when it has none (or there is no Engine).
    static PhysicsWorld* Current();

    Vector3 gravity() const { return _gravity; }
    // Not finite values are refused with a logged error.
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // ---- queries ----
    // Nearest hit of the ray within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, into `out` (cleared first; its capacity is reused).
    void RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                    LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray: the first collider it touches. point and normal are those of
    // the contact; distance is how far the sphere's centre travelled.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                    LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    void SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                       LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, into `out` (cleared first). Order: by the distance from the
    // centre to the collider's surface (0 when the centre is inside), ties by instance id.
    void OverlapSphere(Vector3 position, float radius, std::vector<Ref<Collider>>& out,
                       LayerMask layerMask = LayerMask::Everything(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's fixed buffer: fills the first min(found, size) slots in that order, leaves the
    // rest untouched, and returns how many it filled. Colliders that did not fit are lost.
    int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                              LayerMask layerMask = LayerMask::Everything(),
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when something lies on the segment from start to end; hit is the nearest.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every pending change (moved transforms, new or changed colliders, bodies, joints) into the Bullet
    // world. Queries and steps call it; cheap when nothing changed.
    void SyncTransforms();

    // ---- diagnostics ----
    // A text dump: colliders by shape, bodies, joints, layers in use, world bounds. Ends with a newline.
    std::string DebugDump();
    // World-space box around everything in the world (a zero box when empty).
    Bounds worldBounds();
    std::size_t colliderCount() const { return _colliders.size(); }
    std::size_t bodyCount() const { return _bodies.size(); }
    std::size_t jointCount() const { return _joints.size(); }
    // The Bullet world itself: for benchmarks and debug tools that compare against the raw library. Game code
    // never touches it.
    btDiscreteDynamicsWorld& bulletWorld();

    // ---- EngineSubsystem ----
    void OnFixedStep(float fixedDeltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    // Registration (components call these from OnEnable / OnDisable / their destructor).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void Queue(Collider& collider);
    void Queue(Rigidbody& body);

    // Sync (PhysicsWorldSync.cpp).
    void ProcessDirtyColliders();
    void ProcessDirtyBodies();
    void ProcessJoints();
    void SyncPoses();
    void SyncMoved(Transform& moved);
    void PlaceCollider(Collider& collider);
    void RemoveFromBullet(Collider& collider);
    void UpdateColliderPose(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void RemoveFromBullet(Rigidbody& body);
    void SyncBodyPose(Rigidbody& body);
    void DropConstraint(Joint& joint);
    void DropConstraintsOf(Rigidbody& body);
    void ConnectJoint(Joint& joint);
    void WriteBack();

    // Queries (PhysicsQueries.cpp).
    bool PrepareQuery(const char* query, const Ray& ray, float maxDistance, float radius, float& length);
    bool ResolveTriggers(QueryTriggerInteraction triggers) const;
    void CollectRay(const Ray& ray, float length, const physics_detail::QueryFilter& filter);
    void CollectSweep(const Ray& ray, float radius, float length, const physics_detail::QueryFilter& filter);
    void CollectOverlap(Vector3 position, float radius, const physics_detail::QueryFilter& filter);
    static void ToHit(const physics_detail::HitCandidate& candidate, RaycastHit& hit);

    std::unique_ptr<physics_detail::BulletContext> _bullet;
    Vector3 _gravity;
    bool _queriesHitTriggers = true;
    bool _jointsPending = false;        // some joint waits to (re)connect
    std::vector<Collider*> _colliders;  // registered (borrowed: each unregisters itself)
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    std::vector<Collider*> _dirtyColliders;
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<physics_detail::HitCandidate> _candidates;  // query scratch, reused
    std::vector<Rigidbody*> _writeOrder;                    // step scratch, reused
};

}  // namespace engine
