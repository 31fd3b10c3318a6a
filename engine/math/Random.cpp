/*
 * Turns a four-word state into raw 64-bit values and shapes those into integers, floats, points
 * and rotations. NextUInt64 advances the state and all draws end there, so the number and order of
 * calls decide every later result. The float-based shapes take one word per Value call, while the
 * integer Range may take several or none.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
constexpr double kTwoPi = 6.283185307179586476925;
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is always valid.
    for (std::uint64_t& word : _state) word = SplitMix64(seed);
}

bool Random::SetState(const std::array<std::uint64_t, 4>& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    for (std::size_t i = 0; i < 4; ++i) _state[i] = state[i];
    return true;
}

std::uint64_t Random::NextUInt64() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    // Saved now because _state[1] is overwritten before the shifted old value is mixed into
    // _state[2].
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    // Widened to 64 bits because max - min can overflow int: INT_MIN to INT_MAX gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely: discard draws from the incomplete last block.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    // With span 10 the limit is UINT64_MAX - 6, so the six highest draws are discarded; span 8
    // discards none.
    std::uint64_t r = NextUInt64();
    while (r > limit) r = NextUInt64();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // The top 24 bits give 0..16777215, which a float holds exactly; dividing by that maximum lets
    // 1.0 occur.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    if (min > max) {
        const float t = min;
        min = max;
        max = t;
    }
    // Double keeps the difference finite for bounds such as -3e38 and 3e38.
    const double v = min + (static_cast<double>(max) - min) * Value();
    const float f = static_cast<float>(v);
    return f < min ? min : (f > max ? max : f);
}

Vector2 Random::InsideUnitCircle() {
    // Polar form with sqrt radius: uniform over the area with a fixed number of draws.
    const double radius = std::sqrt(static_cast<double>(Value()));
    const double angle = Value() * kTwoPi;
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 Random::OnUnitSphere() {
    // Equal steps in z cut equal areas from a sphere, so a uniform z favours no region.
    const double z = Range(-1.0f, 1.0f);
    const double angle = Value() * kTwoPi;
    const double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives radius
    // 0.5.
    return direction * static_cast<float>(std::cbrt(static_cast<double>(Value())));
}

Quaternion Random::RotationUniform() {
    // Uniform sampling of the unit 3-sphere from three uniform numbers.
    const double u1 = Value(), u2 = Value() * kTwoPi, u3 = Value() * kTwoPi;
    // The squares of a and b sum to 1, so normalising only removes rounding error.
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                      static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))}
        .Normalized();
}

}  // namespace engine
