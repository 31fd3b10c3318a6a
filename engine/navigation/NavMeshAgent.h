#pragma once
// NavMeshAgent: moves its object over the navigation mesh of the Engine's NavigationSystem towards a
// destination. The path is computed inside SetDestination, so it is never pending afterwards; the agent then
// follows the path's corners in frame step 7 on game time (timeScale 0 freezes it), accelerating up to `speed`,
// braking to stop `stoppingDistance` short of the end, and turning its object towards where it goes. A partial
// path (the destination cannot be reached) is followed to its end.
//
// Placement: when enabled, when warped, when the mesh changes and when something else moves the object, the
// agent puts itself on the nearest mesh point within the mesh's QueryExtents(). An agent with no mesh point in
// reach does not fail: it reports isOnNavMesh() false, stands still, and tries again when the mesh or its
// object's position changes. Agents do not avoid each other.
//
// The agent costs nothing per frame outside step 7 (no Update hooks). Needs a NavigationSystem in its Engine;
// without one it logs an error once and stays off the mesh.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // ---- steering settings (read every step) ----
    float speed = 3.5f;             // m/s, top speed along the path (>= 0)
    float acceleration = 8.0f;      // m/s^2, how fast the speed changes (> 0)
    float angularSpeed = 120.0f;    // degrees/s, turning of the object towards the motion
    float stoppingDistance = 0.0f;  // m, the agent stops this far (along the path) before the end
    bool autoBraking = true;        // slow down so as to stop at the stopping point instead of overshooting it
    bool isStopped = false;         // true: stands still at once (the path is kept); false: goes on
    bool updatePosition = true;     // write the position to the transform
    bool updateRotation = true;     // turn the transform towards the motion
    int areaMask = NavMesh::AllAreas;

    // ---- state ----
    // True when the agent stands on the mesh (placed within reach of it).
    bool isOnNavMesh() const { return _onMesh; }
    bool hasPath() const { return !_path.corners.empty(); }
    // Always false: paths are computed at once. Kept for code written against deferred path requests.
    bool pathPending() const { return false; }
    // Status of the current path; Invalid without one.
    NavMeshPathStatus pathStatus() const { return _path.status; }
    // The current path (corners from where it was computed to its end).
    const NavMeshPath& path() const { return _path; }
    // The end of the current path (the reachable point nearest the destination); the agent's position without.
    Vector3 destination() const { return hasPath() ? _path.corners.back() : _position; }
    // Metres left along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    // The corner the agent walks towards now (its position without a path).
    Vector3 steeringTarget() const;
    // The velocity the agent wants this step (towards the next corner, at the braking-limited speed), m/s.
    Vector3 desiredVelocity() const { return _desiredVelocity; }
    // The velocity it actually moved with in the last step, m/s.
    Vector3 velocity() const { return _velocity; }
    // Where the agent is on the mesh (its transform follows when updatePosition).
    Vector3 nextPosition() const { return _position; }

    // ---- commands ----
    // Computes the path to `target` now and starts following it. False (path cleared) when the agent is not
    // active and on the mesh, or no path can be found; a partial path counts as found.
    bool SetDestination(Vector3 target);
    // Forgets the path; the agent stops at once.
    void ResetPath();
    // Moves the agent (and its object) to the mesh point nearest `position` within reach, clearing its path.
    // False, and nothing changes, when there is no mesh point there or the agent is not active.
    bool Warp(Vector3 position);
    // A path from the agent to `target` without following it (same rules as NavMesh::CalculatePath).
    bool CalculatePath(Vector3 target, NavMeshPath& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // Frame step 7: one move of dt seconds of game time (called by the NavigationSystem).
    void Step(float dt);
    // Puts the agent on the nearest mesh point around `from`. Returns isOnNavMesh().
    bool Place(Vector3 from);
    // Re-places the agent when the mesh changed or its object was moved by someone else.
    void CatchUp();
    void WritePose(float dt);
    void RecomputeTail();
    void ReportOffMesh(const char* what);

    NavigationSystem* _system = nullptr;  // set while enabled; the system outlives every agent
    std::uint64_t _meshGeneration = 0;    // of the mesh the agent was placed on
    bool _onMesh = false;
    bool _offMeshReported = false;
    Vector3 _position;
    Vector3 _written;  // last position given to the transform
    NavMeshPath _path;
    std::size_t _corner = 0;  // index of the corner walked towards
    float _tail = 0.0f;       // path length from corner _corner to the end
    Vector3 _velocity;
    Vector3 _desiredVelocity;
};

}  // namespace engine
