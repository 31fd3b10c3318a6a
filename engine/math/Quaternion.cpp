/*
 * Converts rotations between Euler angles, angle and axis, direction vectors and quaternions, and
 * measures and blends them. Most routines pass inputs or results through Normalized, which also
 * turns a near-zero quaternion into Identity. LookRotation hands its axes to FromAxes and falls
 * back on FromToRotation, which uses AngleAxis for half turns. RotateTowards measures with Angle
 * and then steps with SlerpUnclamped. Since q and -q are the same rotation, the blends and Angle
 * must deal with the sign themselves.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// A quaternion holds the sine and cosine of half the angle, so Euler({90, 0, 0}) gives about
// {0.7071, 0, 0, 0.7071}.
Quaternion Quaternion::Euler(Vector3 degrees) {
    const double hx = degrees.x * (Mathf::Deg2Rad * 0.5), hy = degrees.y * (Mathf::Deg2Rad * 0.5),
                 hz = degrees.z * (Mathf::Deg2Rad * 0.5);
    const double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
                 cz = std::cos(hz);
    // qy * qx * qz expanded, in double so that large angle sums keep their precision.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

// Expects a unit quaternion: the 1 - 2 * (...) terms are matrix elements only at length 1, and
// nothing here normalises.
Vector3 Quaternion::EulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    // Elements of the rotation matrix R = Ry * Rx * Rz that pin the three angles down.
    // Row 1 of R is (cos x sin z, cos x cos z, -sin x); atan2 keeps the pitch precise near +-90 degrees.
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ax = std::atan2(-m12, cosX);
    double ay, az;
    // Within about 0.03 degrees of +-90 pitch, m10 and m11 both approach zero and their atan2
    // would be mostly rounding noise.
    if (cosX < 5e-4) {
        // Looking straight up or down: yaw and roll turn about the same axis, so the roll is folded into the yaw.
        az = 0.0;
        const double m20 = 2.0 * (qx * qz - qw * qy), m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        // With roll taken as 0 the matrix is Ry * Rx, where m00 is cos y and m20 is -sin y.
        ay = std::atan2(-m20, m00);
    } else {
        const double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        az = std::atan2(m10, m11);
        ay = std::atan2(m02, m22);
    }
    const auto wrap = [](double radians) {
        double d = radians * (180.0 / 3.14159265358979323846);
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
        d = std::fmod(d, 360.0);
        if (d < 0.0) d += 360.0;
        float f = static_cast<float>(d);
        // A tiny negative such as -1e-9 becomes just under 360 in double but rounds to 360 as a
        // float, so it is folded back to 0.
        return f >= 360.0f ? 0.0f : f;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const double half = degrees * (Mathf::Deg2Rad * 0.5);
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    // s is the sine of half the angle; near zero the axis cannot be recovered, so Right stands in
    // for it.
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    // s is never negative, so atan2 covers 0..180 and the doubled angle 0..360: a w of -0.7071
    // with s 0.7071 reads 270, not -90.
    degrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::FromAxes(Vector3 r, Vector3 u, Vector3 f) {
    // Rotation matrix columns r, u, f to quaternion, choosing the largest diagonal term for stability.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // For a rotation matrix trace + 1 is 4 * w * w, so s is 4 * w; Identity has trace 3, s 4
        // and w 1. The other branches do the same with x, y or z, which keeps the divisor well
        // away from zero. A half turn about Up has diagonal -1, 1, -1 and lands in the y branch.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        Log::Error("Quaternion::LookRotation: the forward vector is zero; using the identity rotation");
        return Identity();
    }
    // Up cross Forward is Right in this frame; swapping the operands would mirror the axes.
    Vector3 r = Vector3::Cross(up, f);
    // up is not normalised, so a very short up takes this path as well as a parallel one.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so their cross product already has length 1.
    return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return Identity();
    // Near a half turn both the cross product and 1 + d vanish, leaving the general formula below
    // no usable axis.
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis will do; prefer one that keeps Up when possible.
        Vector3 axis = Vector3::Cross(Vector3::Up(), a);
        // Crossing with Up gives nothing when a itself lies along Up or Down.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Right(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The lengths sin(angle) and 1 + cos(angle) stand in the ratio tan(angle / 2), so normalising
    // yields the half-angle form without trigonometry. At 90 degrees both are 1 and become 0.7071.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation; atan2 keeps small angles precise where acos of the dot would not.
    const Quaternion r = a.Normalized().Inverse() * b.Normalized();
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value makes r and -r read alike and keeps the result within 180.
    return 2.0f * std::atan2(s, std::abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse() const {
    const float sq = x * x + y * y + z * z + w * w;
    if (sq == 0.0f) return Identity();
    return {-x / sq, -y / sq, -z / sq, w / sq};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-5f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    double cosTheta = Dot(a, b);
    // Negating b keeps its rotation but selects the shorter arc.
    if (cosTheta < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    double wa, wb;
    // sinTheta nears zero for almost equal rotations, so linear weights replace the division; the
    // final normalise restores unit length.
    if (cosTheta > 0.9999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(cosTheta, 1.0));
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Only the result is normalised, so inputs of unequal length pull the blend towards the longer
    // one.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f) return to.Normalized();
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative t must get through, hence the unclamped slerp.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
