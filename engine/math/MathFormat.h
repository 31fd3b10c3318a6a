#pragma once
// Text forms of the maths types for Format and log lines: vectors as "(1.00, 2.50, -3.00)", quaternions with
// five decimals, colours as "RGBA(1.000, 0.500, 0.000, 1.000)". Include it where such values are formatted.

#include <string>

#include "engine/log/Format.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline std::string ToFormatString(const Vector2& v) {
    return Format("({0:F2}, {1:F2})", v.x, v.y);
}
inline std::string ToFormatString(const Vector3& v) {
    return Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}
inline std::string ToFormatString(const Vector4& v) {
    return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", v.x, v.y, v.z, v.w);
}
inline std::string ToFormatString(const Quaternion& q) {
    return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", q.x, q.y, q.z, q.w);
}
inline std::string ToFormatString(const Color& c) {
    return Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a);
}

}  // namespace engine
