/*
 * Builds 4x4 transforms and computes their determinant, inverse and effect on points. Elements are
 * addressed as (row, column), with the translation in column 3 and the projective terms in row 3.
 * Placement matrices start from a rotation, which is then scaled and given a position. The
 * determinant and the inverse share one set of 2x2 minors, worked out in double and narrowed to
 * float at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Doubling here puts the factor 2 of the rotation formula into every product below. The
    // quaternion must have unit length, as it is not normalized here. For a quarter turn about z,
    // z and w are about 0.7071, so zz and wz are about 1 and the x axis maps to y.
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    // Only some entries are assigned, here and in the projections below, so the rest rely on a
    // default matrix being zero.
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(1, 0) = xy + wz;
    r(2, 0) = xz - wy;
    r(0, 1) = xy - wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(2, 1) = yz + wx;
    r(0, 2) = xz + wy;
    r(1, 2) = yz - wx;
    r(2, 2) = 1.0f - (xx + yy);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling whole columns applies the scale before the rotation, along the object's own axes;
    // the position is added last and is neither scaled nor rotated.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // The comparisons are written as negated passes so that a NaN argument is rejected too.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect > 0.0f) || !(near > 0.0f) || !(far > near)) {
        Log::Error("Matrix4x4::Perspective: bad parameters (fov " + std::to_string(fovYDegrees) + ", aspect " +
                   std::to_string(aspect) + ", near " + std::to_string(near) + ", far " + std::to_string(far) +
                   "); using the identity matrix");
        return Identity();
    }
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With row 3 copying z into w, depth after the divide runs from -1 at near to 1 at far. For
    // near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    // Only equal bounds are refused, since they would divide by zero; swapped bounds pass and flip
    // that axis.
    if (right == left || top == bottom || far == near) {
        Log::Error("Matrix4x4::Ortho: empty view box; using the identity matrix");
        return Identity();
    }
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // Depth also maps to -1..1, but linearly: near 1 and far 3 give z - 2.
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // This is the placement of an object standing at from, taking local space to world space; a
    // view matrix would be its inverse.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// Cofactor expansion by 2x2 minors of the top two and bottom two rows.
namespace {
// s holds the minors of rows 0 and 1, c those of rows 2 and 3. Both use the same order of column
// pairs: 01, 02, 03, 12, 13, 23.
struct Minors {
    double s[6], c[6];
};
Minors ComputeMinors(const Matrix4x4& a) {
    const auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    Minors n{};
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}
double Det(const Minors& n) {
    // Each term pairs a minor with the one over the two remaining columns, so the indices add up
    // to 5. Changing the order in ComputeMinors would break these signs and those in Inverse.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] + n.s[5] * n.c[0];
}
}  // namespace

float Matrix4x4::Determinant() const {
    return static_cast<float>(Det(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const double det = Det(n);
    // A singular matrix, or one whose determinant is infinite or NaN, gives the zero matrix. Only
    // an exact zero is caught, so a nearly singular matrix still yields an inverse, with very
    // large entries.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    const double k = 1.0 / det;
    const auto e = [&](int r, int c) { return static_cast<double>((*this)(r, c)); };
    const auto& s = n.s;
    const auto& c = n.c;
    Matrix4x4 r;
    // Each v is an entry of the adjugate, and k divides it by the determinant. For a diagonal of
    // 2, 1, 1, 1 the determinant is 2, and entry (0, 0) becomes 1 * 0.5.
    const auto set = [&](int row, int column, double v) { r(row, column) = static_cast<float>(v * k); };
    set(0, 0, e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]);
    set(0, 1, -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]);
    set(0, 2, e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]);
    set(0, 3, -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]);
    set(1, 0, -e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]);
    set(1, 1, e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]);
    set(1, 2, -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]);
    set(1, 3, e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]);
    set(2, 0, e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]);
    set(2, 1, -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]);
    set(2, 2, e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]);
    set(2, 3, -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]);
    set(3, 0, -e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]);
    set(3, 1, e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]);
    set(3, 2, -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]);
    set(3, 3, e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With a Perspective matrix w equals p.z, so a point at z = 0 has nothing to divide by and is
    // returned undivided. After a TRS matrix w is 1 and the division changes nothing.
    if (v.w == 0.0f) return {v.x, v.y, v.z};
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

}  // namespace engine
