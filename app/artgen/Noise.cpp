/*
 * Makes gradient, fractal and cellular noise from the coordinates, a period and a seed, with no
 * stored state. The square is split into cells, and each random choice comes from a hash of
 * wrapped cell indices, so opposite edges agree. The fractal sum layers the gradient noise; the
 * cellular noise searches the cells around the point.
 */
#include "app/artgen/Noise.h"

#include <cmath>

#include "app/artgen/Random.h"

namespace artgen {

namespace {

// The % operator keeps the sign of i, so negatives are moved up: with period 4, -1 gives 3 and 4
// gives 0. The period must be positive.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The gradient at a lattice point, one of 16 evenly spread directions.
float Dot(int ix, int iy, int period, std::uint64_t seed, float dx, float dy) {
    const std::uint64_t h =
        Hash(seed, static_cast<std::uint64_t>(Wrap(ix, period)), static_cast<std::uint64_t>(Wrap(iy, period)));
    const float angle = static_cast<float>(h & 15u) * (6.2831853f / 16.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float PeriodicGradient(float u, float v, int period, std::uint64_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float n00 = Dot(ix, iy, period, seed, dx, dy), n10 = Dot(ix + 1, iy, period, seed, dx - 1, dy);
    const float n01 = Dot(ix, iy + 1, period, seed, dx, dy - 1),
                n11 = Dot(ix + 1, iy + 1, period, seed, dx - 1, dy - 1);
    const float sx = Fade(dx), sy = Fade(dy);
    const float a = n00 + (n10 - n00) * sx, b = n01 + (n11 - n01) * sx;
    // The raw blend peaks near 0.71, so 1.41 brings it to about -1..1.
    return 1.41f * (a + (b - a) * sy);
}

float PeriodicFbm(float u, float v, int period, int octaves, std::uint64_t seed, float gain) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole period keeps it whole, so each octave still tiles; the hashed seed
        // gives each octave its own pattern.
        sum += amplitude * PeriodicGradient(u, v, period << o, Hash(seed, static_cast<std::uint64_t>(o)));
        total += amplitude;
        amplitude *= gain;
    }
    return sum / total;
}

Cells PeriodicCells(float u, float v, int period, std::uint64_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    Cells out{1e9f, 1e9f, 0};
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            const int cx = ix + ox, cy = iy + oy;
            // The hash takes the wrapped cell but the point sits in the unwrapped one: at period
            // 4, cell -1 has cell 3's jitter yet lies just left of cell 0.
            const std::uint64_t h =
                Hash(seed, static_cast<std::uint64_t>(Wrap(cx, period)), static_cast<std::uint64_t>(Wrap(cy, period)));
            const float px = static_cast<float>(cx) + 0.1f + 0.8f * Unit(h);
            const float py = static_cast<float>(cy) + 0.1f + 0.8f * Unit(Mix(h));
            const float d = std::hypot(px - x, py - y);
            if (d < out.nearest) {
                // The old nearest must become the second before it is overwritten.
                out.second = out.nearest;
                out.nearest = d;
                out.id = h;
            } else if (d < out.second) {
                out.second = d;
            }
        }
    }
    return out;
}

}  // namespace artgen
