/*
 * Builds, scales and applies tween offsets: component-wise deltas, or for quaternions a rotation
 * multiplied on the left. TweenValueDifference and AddTweenValue must keep the same multiplication
 * order to undo each other. Nothing here holds state.
 */
#include "engine/tween/TweenValue.h"

#include <cmath>

namespace engine {

namespace {

Quaternion AsQuaternion(const TweenValue& value) {
    return TweenTraits<Quaternion>::Unpack(value);
}
TweenValue FromQuaternion(Quaternion q) {
    return TweenTraits<Quaternion>::Pack(q);
}

}  // namespace

TweenValue SlerpTweenValue(const TweenValue& from, const TweenValue& to, float e) {
    return FromQuaternion(Quaternion::SlerpUnclamped(AsQuaternion(from), AsQuaternion(to), e));
}

TweenValue AddTweenValue(TweenValueKind kind, const TweenValue& from, const TweenValue& offset) {
    if (kind == TweenValueKind::Quaternion) {
        return FromQuaternion((AsQuaternion(offset) * AsQuaternion(from)).Normalized());
    }
    TweenValue result;
    for (int i = 0; i < 4; ++i) result.v[i] = from.v[i] + offset.v[i];
    return result;
}

TweenValue TweenValueDifference(TweenValueKind kind, const TweenValue& from, const TweenValue& to) {
    if (kind == TweenValueKind::Quaternion) {
        // The inverse cancels `from` when AddTweenValue computes offset * from, leaving `to`.
        return FromQuaternion((AsQuaternion(to) * AsQuaternion(from).Inverse()).Normalized());
    }
    TweenValue result;
    for (int i = 0; i < 4; ++i) result.v[i] = to.v[i] - from.v[i];
    return result;
}

TweenValue ScaleTweenOffset(TweenValueKind kind, const TweenValue& offset, float times) {
    if (kind == TweenValueKind::Quaternion) {
        Quaternion q = AsQuaternion(offset).Normalized();
        // q and -q are the same rotation; with w >= 0 a 270-degree offset scales as -90.
        if (q.w < 0.0f) q = Quaternion{-q.x, -q.y, -q.z, -q.w};  // the shorter way round
        const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        // Too small a turn has no usable axis to divide by, so it gives identity whatever `times`
        // is.
        if (sinHalf < 1e-6f) return FromQuaternion(Quaternion::Identity());
        const float halfAngle = std::atan2(sinHalf, q.w) * times;
        // Dividing by sinHalf makes the axis unit length. A 90-degree turn with `times` 3 has half
        // angle 45 * 3 = 135, so it turns 270.
        const float s = std::sin(halfAngle) / sinHalf;
        return FromQuaternion(Quaternion{q.x * s, q.y * s, q.z * s, std::cos(halfAngle)});
    }
    TweenValue result;
    for (int i = 0; i < 4; ++i) result.v[i] = offset.v[i] * times;
    return result;
}

}  // namespace engine
