/*
 * Moves a game object along a path on the navigation mesh. Enabling registers the agent with the
 * navigation system and puts it on the mesh, SetDestination computes the corners, and each Step
 * walks some distance along them and writes the pose. The agent's own position is separate from
 * the transform; the last transform position it saw is remembered, so a move made from outside can
 * be noticed. Step and SetDestination call CatchUp before using the position or path, because the
 * mesh or the transform may have changed in between.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Closer than this to the stopping point counts as arrived (m).
constexpr float kArrived = 1.0e-4f;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Negative, NaN and infinite values all become 0. An infinite speed therefore means no movement,
// while an infinite acceleration means no limit, because Step treats 0 that way.
float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// The mesh point nearest `from` within the mesh's query box, or false.
bool FindOnMesh(const NavMesh& mesh, Vector3 from, int areaMask, Vector3& out) {
    NavMeshImpl* impl = mesh.Impl();
    if (!impl || !impl->query || !IsFinite(from)) return false;
    // The filter belongs to the mesh and is shared by its users, so the mask is set again for each
    // lookup.
    impl->UseAreaMask(areaMask);
    const float center[3] = {from.x, from.y, from.z};
    float nearest[3];
    dtPolyRef ref = 0;
    impl->query->findNearestPoly(center, impl->extents, &impl->filter, &ref, nearest);
    if (ref == 0) return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : Behaviour(FrameHooks::None) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    _system = NavigationSystem::Current();
    if (!_system) {
        Log::Error("NavMeshAgent on '" + gameObject().name +
                   "': the Engine has no NavigationSystem; the agent stays off the navigation mesh.");
        return;
    }
    // Registration does not depend on the placement: an agent that starts off the mesh stays
    // registered, and CatchUp can place it later.
    _system->Register(*this);
    Place(transform().position());
}

void NavMeshAgent::OnDisable() {
    if (_system) _system->Unregister(*this);
    _system = nullptr;
    ResetPath();
    _onMesh = false;
}

// Needs a non-null _system. If no mesh point is near, the agent takes the given position but
// counts as off the mesh.
bool NavMeshAgent::Place(Vector3 from) {
    // Recorded even when the lookup fails, so CatchUp does not search again until the mesh or the
    // transform changes.
    _meshGeneration = _system->meshGeneration();
    Vector3 onMesh;
    if (!FindOnMesh(_system->navMesh(), from, areaMask, onMesh)) {
        _onMesh = false;
        _position = from;
        _written = transform().position();
        return false;
    }
    _onMesh = true;
    _offMeshReported = false;
    _position = onMesh;
    if (updatePosition) transform().SetPosition(onMesh);
    // Read back from the transform rather than copied from onMesh, so that CatchUp later compares
    // like with like.
    _written = transform().position();
    return true;
}

// Puts the agent back on the mesh after a mesh change or an outside move, then plans again to the
// same end. Does nothing when neither has happened.
void NavMeshAgent::CatchUp() {
    if (!_system) return;
    const bool meshChanged = _meshGeneration != _system->meshGeneration();
    const Vector3 now = transform().position();
    // Vector3 equality is approximate, so differences under 1e-5 do not count as a move.
    const bool moved = updatePosition && !(now == _written);
    if (!meshChanged && !moved) return;
    const bool hadPath = hasPath();
    // Copied now because CalculatePath clears _path before it fills it.
    const Vector3 end = hadPath ? _path.corners.back() : Vector3{};
    // After a mesh change alone, the agent's own position is used, since the transform need not
    // follow it when updatePosition is off.
    const Vector3 from = moved || !_onMesh ? now : _position;
    Place(from);
    if (!hadPath) return;
    // Keep going to the same end from the new place (or on the new mesh).
    if (!_onMesh || !_system->navMesh().CalculatePath(_position, end, _path, areaMask)) {
        ResetPath();
        return;
    }
    // Corner 0 is where the path starts, so the agent heads for corner 1, or for 0 if it is the
    // only one. A successful path has at least one corner, so the subtraction cannot wrap.
    _corner = std::min<std::size_t>(1, _path.corners.size() - 1);
    RecomputeTail();
}

void NavMeshAgent::RecomputeTail() {
    // Summed from the end, so that the tail at corner k is exactly segment k plus the tail at k + 1 and the
    // remaining distance does not jump when a corner is passed.
    float tail = 0.0f;
    // With 4 corners and _corner at 1, this adds segment 2-3 and then 1-2. The stretch from the
    // agent to its current corner is left to remainingDistance.
    for (std::size_t i = _path.corners.size(); i-- > _corner + 1;) {
        tail = Vector3::Distance(_path.corners[i - 1], _path.corners[i]) + tail;
    }
    _tail = tail;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0.0f;
    return Vector3::Distance(_position, _path.corners[_corner]) + _tail;
}

Vector3 NavMeshAgent::steeringTarget() const {
    return hasPath() ? _path.corners[_corner] : _position;
}

void NavMeshAgent::ReportOffMesh(const char* what) {
    // Logs once per spell off the mesh; Place and Warp clear the flag when they succeed.
    if (_offMeshReported) return;
    _offMeshReported = true;
    Log::Error("NavMeshAgent on '" + gameObject().name + "': " + what +
               " needs an agent placed on a navigation mesh, and this one is not on it.");
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !_system) {
        Log::Error("NavMeshAgent on '" + gameObject().name +
                   "': SetDestination needs an active, enabled agent on a navigation mesh.");
        return false;
    }
    if (!IsFinite(target)) {
        Log::Error("NavMeshAgent on '" + gameObject().name + "': SetDestination to a point that is not finite.");
        return false;
    }
    CatchUp();
    if (!_onMesh) {
        ReportOffMesh("SetDestination");
        ResetPath();
        return false;
    }
    if (!_system->navMesh().CalculatePath(_position, target, _path, areaMask)) {
        ResetPath();
        return false;
    }
    _corner = std::min<std::size_t>(1, _path.corners.size() - 1);
    RecomputeTail();
    // The velocity is left alone, so an agent given a new destination on the move does not start
    // again from rest.
    return true;
}

void NavMeshAgent::ResetPath() {
    _path.Clear();
    _corner = 0;
    _tail = 0.0f;
    _velocity = Vector3::Zero();
    _desiredVelocity = Vector3::Zero();
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled() || !_system) return false;
    Vector3 onMesh;
    // The lookup comes before any change, so a failed warp keeps the old path and position.
    if (!FindOnMesh(_system->navMesh(), position, areaMask, onMesh)) return false;
    ResetPath();
    _meshGeneration = _system->meshGeneration();
    _onMesh = true;
    _offMeshReported = false;
    _position = onMesh;
    if (updatePosition) transform().SetPosition(onMesh);
    _written = transform().position();
    return true;
}

// Being const, it does not catch up first: the path starts from the last known agent position.
bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& out) const {
    if (!_system || !_onMesh) {
        out.Clear();
        return false;
    }
    return _system->navMesh().CalculatePath(_position, target, out, areaMask);
}

void NavMeshAgent::Step(float dt) {
    CatchUp();
    // Stopping keeps the path but zeroes the velocity, so the agent accelerates from rest when
    // released.
    if (!_onMesh || !hasPath() || isStopped) {
        _velocity = Vector3::Zero();
        _desiredVelocity = Vector3::Zero();
        return;
    }
    // Also turns away NaN, and protects the division by dt below.
    if (!(dt > 0.0f)) return;  // game time stands still

    const float gap = remainingDistance() - NonNegative(stoppingDistance);
    if (gap <= kArrived) {
        _velocity = Vector3::Zero();
        _desiredVelocity = Vector3::Zero();
        return;
    }
    // Corners already reached (a path computed from a corner) are skipped.
    const std::size_t last = _path.corners.size() - 1;
    // A corner under the agent's feet gives no usable direction. The last corner is never skipped,
    // so _corner stays a valid index.
    while (_corner < last && Vector3::Distance(_position, _path.corners[_corner]) <= kArrived) {
        ++_corner;
        RecomputeTail();
    }
    const Vector3 toCorner = _path.corners[_corner] - _position;
    const float cornerDistance = toCorner.Magnitude();
    const Vector3 direction = cornerDistance > 0.0f ? toCorner / cornerDistance : Vector3::Zero();

    const float accel = NonNegative(acceleration);
    float desiredSpeed = NonNegative(speed);
    // Highest speed from which the agent can still stop within the gap, from v * v = 2 * a * d:
    // with acceleration 8 and 1 m left it is 4 m/s.
    if (autoBraking && accel > 0.0f) desiredSpeed = std::min(desiredSpeed, std::sqrt(2.0f * accel * gap));
    _desiredVelocity = direction * desiredSpeed;
    const float currentSpeed = _velocity.Magnitude();
    const float newSpeed = accel > 0.0f ? Mathf::MoveTowards(currentSpeed, desiredSpeed, accel * dt) : desiredSpeed;

    // Walk the polyline: the corners come from the mesh, so every leg stays on it.
    float left = std::min(newSpeed * dt, gap);
    const Vector3 start = _position;
    // One step may pass several corners. With 3 m to walk and corners 2 m and then 5 m ahead, the
    // agent lands on the first and covers 1 m of the next leg.
    while (left > 0.0f) {
        const Vector3 corner = _path.corners[_corner];
        const float d = Vector3::Distance(_position, corner);
        if (d > left) {
            _position += (corner - _position) * (left / d);
            break;
        }
        _position = corner;
        left -= d;
        if (_corner == last) break;
        ++_corner;
        RecomputeTail();
    }
    // Net displacement over time, so a step that rounds a corner reports less than newSpeed, and
    // the next step accelerates from that lower value.
    _velocity = (_position - start) / dt;
    WritePose(dt);
}

void NavMeshAgent::WritePose(float dt) {
    Transform& t = transform();
    if (updatePosition) {
        t.SetPosition(_position);
        // Remembered so that CatchUp does not take the agent's own write for an outside move.
        _written = t.position();
    }
    if (updateRotation) {
        // Height is dropped so that slopes do not tilt the agent. At 1 mm/s or less the rotation
        // is kept, as the direction would be mostly noise.
        const Vector3 flat{_velocity.x, 0.0f, _velocity.z};
        if (flat.SqrMagnitude() > 1.0e-6f) {
            const Quaternion facing = Quaternion::LookRotation(flat.Normalized());
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), facing, NonNegative(angularSpeed) * dt));
        }
    }
}

}  // namespace engine
