/*
 * Pure arithmetic for one voice: the position is brought into listener space, its length sets the
 * fall-off, and the blend weighs that fall-off against full gain.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    const float d = std::isfinite(distance) ? std::max(distance, 0.0f) : 0.0f;
    const float lo = std::isfinite(minDistance) ? std::max(minDistance, 0.0f) : 0.0f;
    const float hi = std::isfinite(maxDistance) ? std::max(maxDistance, lo) : lo;
    if (mode == AudioRolloffMode::Linear) {
        if (d <= lo) return 1.0f;
        if (d >= hi) return 0.0f;
        // Here lo < d < hi, so the divisor is positive: with distances 1 to 5 m, 2 m gives 1 - 1/4
        // = 0.75.
        return 1.0f - (d - lo) / (hi - lo);
    }
    const float held = std::min(d, hi);
    if (held <= lo) return 1.0f;
    return lo / held;
}

float SpatialGain(float spatialBlend, float attenuation) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return 1.0f - blend + blend * attenuation;
}

Vector3 ToListenerSpace(Vector3 worldPosition, Vector3 listenerPosition, Quaternion listenerRotation) {
    return listenerRotation.Inverse() * (worldPosition - listenerPosition);
}

}  // namespace engine
