#pragma once
// The arithmetic that makes a source sound where it is: fall-off with distance, the blend between flat and
// placed sound, and the listener-space placement. Computed once in the engine so every backend plays the
// same gains. Pure functions.

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Fall-off factor 0..1 at `distance` metres. Linear: 1 up to minDistance, 0 from maxDistance, a straight
// line between (a step at minDistance when max <= min). Logarithmic: minDistance / distance, held at its
// maxDistance value beyond it (1 when minDistance is 0 and the distance too). Negative inputs count as 0.
float DistanceAttenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

// Gain factor of the 2D-to-3D blend: 1 − blend + blend × attenuation.
float SpatialGain(float spatialBlend, float attenuation);

// `worldPosition` seen from a listener at `listenerPosition` turned by `listenerRotation`.
Vector3 ToListenerSpace(Vector3 worldPosition, Vector3 listenerPosition, Quaternion listenerRotation);

}  // namespace engine
