#pragma once
// Frustum: the six planes of a view-projection matrix, for culling bounding spheres (the scene's items, the
// water's surfaces) before they cost a draw call.

#include <array>
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace desktop {

struct Frustum {
    std::array<engine::Vector4, 6> planes;

    explicit Frustum(const engine::Matrix4x4& viewProjection) {
        const engine::Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1),
                              r2 = viewProjection.GetRow(2), r3 = viewProjection.GetRow(3);
        auto add = [](engine::Vector4 a, engine::Vector4 b, float s) {
            return engine::Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
        };
        planes = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
    }
    bool Sees(engine::Vector3 center, float radius) const {
        for (const engine::Vector4& p : planes) {
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius * length) return false;
        }
        return true;
    }
};

}  // namespace desktop
