#pragma once
// Physics: the static facade of the current Engine's PhysicsWorld, the way game code casts rays, sweeps and
// overlaps, and reads or sets gravity. Every call goes to PhysicsWorld (see PhysicsWorld.h for the query
// contract, units and bad-input rules); without a PhysicsWorld on the current Engine a call logs an error and
// reports nothing.

#include <span>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr LayerMask AllLayers = LayerMask::Everything();
    static constexpr LayerMask DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr LayerMask IgnoreRaycastLayer = LayerMask::FromLayer(Layers::IgnoreRaycast);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // What QueryTriggerInteraction::UseGlobal means (default true: queries see triggers).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when the ray hits anything.
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              LayerMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a vector the caller keeps (cleared first), so a per-shot cast allocates nothing.
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                           LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                                 LayerMask layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Ref<Collider>> OverlapSphere(
        Vector3 position, float radius, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills the first slots of `results` (nearest surfaces first) and returns how many; the rest are lost.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                                     LayerMask layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, LayerMask layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes moved transforms into the world now (queries do it themselves).
    static void SyncTransforms();
    // The physics world's text dump (see PhysicsWorld::DebugDump); a one-line note when there is none.
    static std::string DebugDump();
};

}  // namespace engine
