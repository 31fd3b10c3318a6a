#pragma once
// A half-line from origin along a unit direction: raycasts, camera picking, bullet paths. The constructor
// normalises the direction (a zero direction stays zero, so GetPoint then returns the origin).

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    // The point distance metres along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
