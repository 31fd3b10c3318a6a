/*
 * Forwards static calls to the PhysicsWorld of the current Engine, which does the actual work. The
 * world is looked up on each call and not stored here, so a change of the current one takes effect
 * at once. Queries and setters go through World(), which logs when there is none; the two getters
 * and DebugDump ask PhysicsWorld::Current() themselves and quietly return a fallback. Several
 * overloads only add a check or a throwaway hit and then call the fuller one.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

// Logging does not spare the caller a null test: a missing world is still returned as null. `call`
// is the bare method name, so "Raycast" is logged as "Physics.Raycast".
PhysicsWorld* World(const char* call) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        Log::Error(std::string("Physics.") + call + ": the current Engine has no PhysicsWorld; nothing is done.");
    }
    return world;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this is the gravity of a default-constructed PhysicsWorldSettings, and no
    // error is logged.
    return world != nullptr ? world->gravity() : PhysicsWorldSettings{}.gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* world = World("SetGravity")) world->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = World("SetQueriesHitTriggers")) world->SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    // The && keeps a null world from being used; hit is then left as the caller passed it.
    return world != nullptr && world->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    // Tested before the Ray is built, as a zero vector gives no direction to cast along. The limit
    // is on the squared length, so anything shorter than 1e-6 is refused: (1e-7, 0, 0) gives
    // 1e-14. hit is not written on this path.
    if (direction.SqrMagnitude() < 1e-12f) {
        Log::Error("Physics.Raycast: the direction is zero; nothing is reported.");
        return false;
    }
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, layerMask, triggers);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so without a world the caller sees an empty list and
    // not the hits of an earlier cast. clear() keeps the vector's capacity for the next one.
    out.clear();
    if (PhysicsWorld* world = World("RaycastAll")) world->RaycastAll(ray, out, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("SphereCast");
    return world != nullptr && world->SphereCast(ray, radius, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Same limit as in the Raycast that takes a direction; the radius is not checked here but
    // passed on to the world.
    if (direction.SqrMagnitude() < 1e-12f) {
        Log::Error("Physics.SphereCast: the direction is zero; nothing is reported.");
        return false;
    }
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = World("SphereCastAll")) {
        world->SphereCastAll(ray, radius, hits, maxDistance, layerMask, triggers);
    }
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> found;
    if (PhysicsWorld* world = World("OverlapSphere"))
        world->OverlapSphere(position, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("OverlapSphereNonAlloc");
    // Without a world the span is not touched, so callers should read only as many entries as the
    // returned count.
    return world != nullptr ? world->OverlapSphereNonAlloc(position, radius, results, layerMask, triggers) : 0;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Linecast");
    return world != nullptr && world->Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = World("SyncTransforms")) world->SyncTransforms();
}

std::string Physics::DebugDump() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->DebugDump() : std::string("physics world: none on the current Engine\n");
}

}  // namespace engine
