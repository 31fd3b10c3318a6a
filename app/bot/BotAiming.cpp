/*
 * Works in three stages: directions become heading and elevation, two of those become the turn
 * still to make, and that turn becomes a drag in pixels, which KeepOnScreen then applies to a
 * point.
 */
#include "app/bot/BotAiming.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game::bot {

using engine::Mathf::Rad2Deg;

AimAngles DirectionAngles(engine::Vector3 direction) {
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Straight up passes this test and gives yaw 0, pitchUp 90.
    if (horizontal == 0.0f && direction.y == 0.0f) return {};
    return {std::atan2(direction.x, direction.z) * Rad2Deg, std::atan2(direction.y, horizontal) * Rad2Deg};
}

AimAngles AngularError(engine::Vector3 viewForward, engine::Vector3 toTarget) {
    const AimAngles view = DirectionAngles(viewForward);
    const AimAngles target = DirectionAngles(toTarget);
    // Yaw needs the wrap: from 170 to -170 is a turn of 20, not -340. Elevations stay within
    // -90..90.
    return {engine::Mathf::DeltaAngle(view.yaw, target.yaw), target.pitchUp - view.pitchUp};
}

engine::Vector2 DragStep(AimAngles remaining, float sensitivity, float gain, float maxPixels) {
    // Written as negated comparisons so that NaN is turned away too.
    if (!(sensitivity > 0.0f) || !(maxPixels > 0.0f)) return {};
    const float share = std::clamp(gain, 0.0f, 1.0f);
    engine::Vector2 step{remaining.yaw * share / sensitivity, remaining.pitchUp * share / sensitivity};
    const float length = std::sqrt(step.x * step.x + step.y * step.y);
    if (!std::isfinite(length)) return {};
    // Ten degrees at gain 0.8 and 0.1 degrees per pixel ask for 80 pixels; a limit of 40 halves
    // both axes.
    if (length > maxPixels) step = {step.x * maxPixels / length, step.y * maxPixels / length};
    return step;
}

engine::Vector2 KeepOnScreen(engine::Vector2 point, engine::Vector2 delta, int width, int height, float margin) {
    // std::clamp needs low <= high, so a screen narrower than two margins pins the point to the
    // margin.
    const float right = std::max(static_cast<float>(width) - margin, margin);
    const float top = std::max(static_cast<float>(height) - margin, margin);
    return {std::clamp(point.x + delta.x, margin, right), std::clamp(point.y + delta.y, margin, top)};
}

}  // namespace game::bot
