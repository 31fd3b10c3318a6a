#pragma once
// Periodic noise over the unit square: every function repeats exactly at u and v = 0 and 1, which is what
// makes a texture tile without a seam. Coordinates are in texture space [0, 1); periods are whole numbers of
// lattice cells across the square.

#include <cstdint>

namespace artgen {

// Gradient noise in about -1..1 with `period` cells across the square.
float PeriodicGradient(float u, float v, int period, std::uint64_t seed);

// Fractal sum of `octaves` gradient noises from `period` cells up, each twice as fine and `gain` as strong;
// normalised to about -1..1.
float PeriodicFbm(float u, float v, int period, int octaves, std::uint64_t seed, float gain = 0.5f);

struct Cells {
    float nearest = 0.0f;  // distance to the nearest feature point, in cells
    float second = 0.0f;   // to the second nearest
    std::uint64_t id = 0;  // the nearest point's cell, hashed: the same over a whole cell
};

// Cellular noise: one jittered feature point per cell of a `period` x `period` grid.
Cells PeriodicCells(float u, float v, int period, std::uint64_t seed);

}  // namespace artgen
