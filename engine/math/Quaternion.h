#pragma once
// Unit quaternion for rotations in the left-handed, +Y up, +Z forward frame. Angles are in degrees. A positive
// angle about an axis turns clockwise when seen from the tip of the axis looking down it, so a positive yaw
// about Up turns Forward towards Right. Euler angles (pitch x, yaw y, roll z) are applied roll first, then pitch,
// then yaw: Euler(v) == AngleAxis(v.y, Up) * AngleAxis(v.x, Right) * AngleAxis(v.z, Forward).
// a * b rotates by b first, then by a. A plain value type with components {x, y, z, w}.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by the Euler angles in degrees (z, then x, then y).
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // The Euler angles in degrees, each in 0..360; at +-90 pitch the roll reads 0 and the yaw takes it all.
    Vector3 EulerAngles() const;

    // Rotation by angle degrees about axis (any length; a zero axis gives Identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The angle (degrees, 0..360) and unit axis of this rotation; Identity reads 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose +Z points along forward and whose +Y lies in the plane of forward and up. A zero forward
    // logs an error and gives Identity; an up parallel to forward is replaced by the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation turning direction from onto direction to (any lengths; zero vectors give Identity).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose local axes are the given orthonormal columns (right, up, forward).
    static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees, 0..180, between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // The opposite rotation (conjugate over the squared length; a zero quaternion gives Identity).
    Quaternion Inverse() const;
    static Quaternion Inverse(Quaternion q) { return q.Inverse(); }
    // Unit length copy; Identity when the length is below 1e-5.
    Quaternion Normalized() const;
    static Quaternion Normalized(Quaternion q) { return q.Normalized(); }
    void Normalize() { *this = Normalized(); }

    // Spherical interpolation the short way round; t clamped to 0..1 (Unclamped extrapolates).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component interpolation the short way round: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees (a negative value turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Local axes of this rotation.
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;
};

// Composition: rotates by b, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the vector (q is expected to be of unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Same rotation within about 0.16 degrees (q and -q compare unequal, as their dot is -1).
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

inline Vector3 Quaternion::Forward() const {
    return *this * Vector3::Forward();
}
inline Vector3 Quaternion::Up() const {
    return *this * Vector3::Up();
}
inline Vector3 Quaternion::Right() const {
    return *this * Vector3::Right();
}

}  // namespace engine
