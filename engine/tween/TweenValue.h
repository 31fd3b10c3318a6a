#pragma once
// The value types a tween can animate, packed into one small fixed record so the tween pool stores every
// tween alike, whatever it animates: float, Vector2, Vector3, Vector4, Color and Quaternion. Floats,
// vectors and colours interpolate component-wise (without clamping, so overshooting curves overshoot);
// quaternions interpolate along the shorter great arc.
//
// Other modules add tweens of their own properties by giving a getter and a setter of one of these types
// to TweenSystem::To; they never need to touch this header.

#include <concepts>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class TweenValueKind : std::uint8_t { Float, Vector2, Vector3, Vector4, Color, Quaternion };

// Up to four floats; unused components stay 0.
struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue Pack(float value) { return {{value, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& value) { return value.v[0]; }
};

template <>
struct TweenTraits<Vector2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector2;
    static TweenValue Pack(Vector2 value) { return {{value.x, value.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& value) { return {value.v[0], value.v[1]}; }
};

template <>
struct TweenTraits<Vector3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector3;
    static TweenValue Pack(Vector3 value) { return {{value.x, value.y, value.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2]}; }
};

template <>
struct TweenTraits<Vector4> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector4;
    static TweenValue Pack(Vector4 value) { return {{value.x, value.y, value.z, value.w}}; }
    static Vector4 Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2], value.v[3]}; }
};

template <>
struct TweenTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue Pack(Color value) { return {{value.r, value.g, value.b, value.a}}; }
    static Color Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2], value.v[3]}; }
};

template <>
struct TweenTraits<Quaternion> {
    static constexpr TweenValueKind kind = TweenValueKind::Quaternion;
    static TweenValue Pack(Quaternion value) { return {{value.x, value.y, value.z, value.w}}; }
    static Quaternion Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2], value.v[3]}; }
};

template <class T>
concept Tweenable = requires(const T& value, const TweenValue& packed) {
    { TweenTraits<T>::Pack(value) } -> std::same_as<TweenValue>;
    { TweenTraits<T>::Unpack(packed) } -> std::same_as<T>;
};

// Quaternion interpolation along the shorter arc (unclamped e).
TweenValue SlerpTweenValue(const TweenValue& from, const TweenValue& to, float e);

// Value at eased progress e (usually 0..1; beyond for overshooting curves) between from and to.
inline TweenValue InterpolateTweenValue(TweenValueKind kind, const TweenValue& from, const TweenValue& to, float e) {
    if (kind == TweenValueKind::Quaternion) return SlerpTweenValue(from, to, e);
    TweenValue result;
    for (int i = 0; i < 4; ++i) result.v[i] = from.v[i] + (to.v[i] - from.v[i]) * e;
    return result;
}
// from + offset (component-wise; for quaternions the rotation offset applied after from).
TweenValue AddTweenValue(TweenValueKind kind, const TweenValue& from, const TweenValue& offset);
// The offset that AddTweenValue(kind, from, offset) turns into `to`.
TweenValue TweenValueDifference(TweenValueKind kind, const TweenValue& from, const TweenValue& to);
// The offset applied `times` times over (for quaternions: the same axis, `times` times the angle).
TweenValue ScaleTweenOffset(TweenValueKind kind, const TweenValue& offset, float times);

}  // namespace engine
