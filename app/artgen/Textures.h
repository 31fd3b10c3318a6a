#pragma once
// The tiling surface textures: each recipe says, for a point of the unit square, the surface's colour and
// height; the generator samples it on a grid, derives the normal map from the heights (wrapping at the
// edges) and writes both as PNG files. Every recipe is built from periodic noise and patterns with a whole
// number of repeats across the square, so the texture tiles without a seam.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Surface {
    float r = 0, g = 0, b = 0;  // sRGB colour, 0..1
    float height = 0;           // 0..1, higher stands out
};

struct TextureRecipe {
    std::string name;
    int size = 512;          // side in pixels (a power of two)
    float metres = 2.0f;     // world size of one repeat
    float bumpiness = 4.0f;  // height-to-slope factor of the normal map
    std::function<Surface(float u, float v, std::uint64_t seed)> sample;
};

std::vector<TextureRecipe> TextureRecipes();

struct TextureImages {
    std::vector<std::uint8_t> colour;  // size * size * 3, rows top to bottom
    std::vector<std::uint8_t> normal;  // size * size * 3: x right, y along increasing v (down the rows), z out
};

// Samples `recipe` and derives its normal map.
TextureImages RenderTexture(const TextureRecipe& recipe, std::uint64_t seed);

}  // namespace artgen
