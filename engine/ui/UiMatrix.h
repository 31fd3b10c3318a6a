#pragma once
// A 2D affine transform (2x2 linear part plus translation) for UI rectangles: canvas-local to screen
// pixels. Rect transforms cache one each after a layout pass, so world corners and hit tests never
// walk the hierarchy. A plain value type.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct UiMatrix {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr UiMatrix Identity() { return {}; }
    // Translation, then rotation about the origin (degrees, counter-clockwise), then scale: the usual
    // translate × rotate × scale order of a transform node.
    static UiMatrix TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
        UiMatrix m;
        const float r = rotationDegrees * Mathf::Deg2Rad;
        const float cs = rotationDegrees == 0.0f ? 1.0f : std::cos(r);
        const float sn = rotationDegrees == 0.0f ? 0.0f : std::sin(r);
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
        m.tx = translation.x;
        m.ty = translation.y;
        return m;
    }

    constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // True when the transform can be inverted (a zero scale collapses it).
    bool IsInvertible() const { return std::fabs(Determinant()) > 1e-12f; }
    // The inverse; identity when not invertible.
    UiMatrix Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) <= 1e-12f) return Identity();
        const float inv = 1.0f / det;
        UiMatrix m;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // True when the transform keeps axes aligned (no rotation or shear), so rectangles stay rectangles.
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }

    friend constexpr UiMatrix operator*(const UiMatrix& l, const UiMatrix& r) {
        UiMatrix m;
        m.a = l.a * r.a + l.c * r.b;
        m.b = l.b * r.a + l.d * r.b;
        m.c = l.a * r.c + l.c * r.d;
        m.d = l.b * r.c + l.d * r.d;
        m.tx = l.a * r.tx + l.c * r.ty + l.tx;
        m.ty = l.b * r.tx + l.d * r.ty + l.ty;
        return m;
    }
};

}  // namespace engine
