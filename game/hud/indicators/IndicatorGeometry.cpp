/*
 * Computes in screen pixels where a marker goes and which way it points. The bounds are built
 * first, then PlaceIndicator tests a projected point against them and either keeps it or pushes it
 * out to their edge. Nothing is stored between calls.
 */
#include "game/hud/indicators/IndicatorGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kTinySquared = 0.0001f;
constexpr float kTinyAxis = 0.0001f;

}  // namespace

IndicatorBounds ComputeIndicatorBounds(engine::Rect area, engine::Vector2 screen, const IndicatorPadding& padding) {
    const float m = std::min(screen.x, screen.y);
    // Percentages are of the shorter side even for widths: at 1920x1080 with the default paddings,
    // the sides get 54 px, the top 108 and the bottom 64.8.
    const float horizontal = std::max(padding.minimumPadding, padding.horizontalPaddingPercent * m);
    const float top = std::max(padding.minimumPadding, padding.topPaddingPercent * m);
    const float bottom = std::max(padding.minimumPadding, padding.bottomPaddingPercent * m);
    return {area.x + horizontal, area.x + area.width - horizontal, area.y + bottom, area.y + area.height - top};
}

engine::Vector2 ClampedScreenPosition(const IndicatorBounds& bounds, engine::Vector2 center,
                                      engine::Vector2 direction) {
    const float halfWidth = (bounds.rightLimit - bounds.leftLimit) / 2.0f;
    const float halfHeight = (bounds.topLimit - bounds.bottomLimit) / 2.0f;
    const float inf = std::numeric_limits<float>::infinity();
    // Steps along the direction until a vertical or a horizontal edge is met; the smaller one
    // wins. With half sizes 906 and 453.6 and direction (0.6, 0.8), tx is 1510 and ty 567, so the
    // top edge is hit.
    const float tx = std::fabs(direction.x) > kTinyAxis ? halfWidth / std::fabs(direction.x) : inf;
    const float ty = std::fabs(direction.y) > kTinyAxis ? halfHeight / std::fabs(direction.y) : inf;
    const float t = std::min(tx, ty);
    // With both components near zero no edge is met, and the point stays at the center.
    engine::Vector2 p = center + direction * (std::isfinite(t) ? t : 0.0f);
    // std::clamp needs its lower limit not above the upper, so the paddings must leave some area.
    p.x = std::clamp(p.x, bounds.leftLimit, bounds.rightLimit);
    p.y = std::clamp(p.y, bounds.bottomLimit, bounds.topLimit);
    return p;
}

IndicatorPlacement PlaceIndicator(engine::Vector3 projected, const IndicatorBounds& bounds) {
    IndicatorPlacement placement;
    const engine::Vector2 p{projected.x, projected.y};
    const engine::Vector2 c = bounds.Center();
    const bool behind = projected.z < 0.0f;
    placement.onScreen = !behind && bounds.Contains(p);
    if (placement.onScreen) {
        placement.screenPoint = p;
        placement.direction = p - c;
        if (placement.direction.SqrMagnitude() < kTinySquared) placement.direction = {0.0f, 1.0f};
        return placement;
    }
    // Behind the camera the projection is mirrored through the centre: the mirror of p - c is c - p.
    engine::Vector2 direction = behind ? c - p : p - c;
    if (direction.SqrMagnitude() < kTinySquared) direction = {0.0f, 1.0f};
    placement.direction = direction.Normalized();
    placement.screenPoint = ClampedScreenPosition(bounds, c, placement.direction);
    return placement;
}

}  // namespace game
