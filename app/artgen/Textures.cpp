/*
 * Paints tiling materials as functions of a point and a seed, then turns a chosen one into a
 * colour map and a normal map. A recipe function blends noise layers, keyed by hashes of the seed,
 * into a colour and a height and passes both through Out, which clamps them. TextureRecipes pairs
 * these functions with a size, a scale and a slope factor. RenderTexture calls the function once
 * per pixel and keeps the heights, and only then works out slopes, because a pixel needs its
 * neighbours on all sides. Nothing here holds state between calls.
 */
#include "app/artgen/Textures.h"

#include <algorithm>
#include <cmath>

#include "app/artgen/Noise.h"
#include "app/artgen/Random.h"

namespace artgen {

namespace {

constexpr float kTau = 6.2831853f;

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// Eases from 0 at a to 1 at b. With a greater than b it falls instead: Smooth(0.022, 0.018, x) is
// 1 up to 0.018, 0.5 at 0.02 and 0 from 0.022. Equal a and b would divide by zero.
float Smooth(float a, float b, float x) {
    const float t = Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
// Using floor rather than a cast keeps the result in range for negative x: -0.25 gives 0.75.
float Frac(float x) {
    return x - std::floor(x);
}

struct Rgb {
    float r, g, b;
};
// Takes 0xRRGGBB and only rescales it, so 0x8e3b26 has red 142 / 255 = 0.557. The value stays in
// sRGB, and the blending below happens there too.
Rgb Hex(std::uint32_t c) {
    return {static_cast<float>((c >> 16) & 255) / 255.0f, static_cast<float>((c >> 8) & 255) / 255.0f,
            static_cast<float>(c & 255) / 255.0f};
}
// Does not clamp t, so noise beyond its expected range overshoots the two colours; Out cuts off
// what leaves 0..1.
Rgb Lerp(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}
Surface Out(Rgb c, float height) {
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(height)};
}

// Distance from x to the nearest multiple of 1/count, in units of one repeat (for lines and joints).
float ToGrid(float x, int count) {
    // With count 4 and x 0.3, f is 0.2 and the result 0.05, the distance back to the line at 0.25.
    // The largest possible result is half a cell, 0.125 here.
    const float f = Frac(x * static_cast<float>(count));
    return std::min(f, 1.0f - f) / static_cast<float>(count);
}

Surface Plaster(float u, float v, std::uint64_t s) {
    const float blotch = PeriodicFbm(u, v, 3, 4, Hash(s, 1));
    const float grain = PeriodicFbm(u, v, 32, 3, Hash(s, 2));
    // Stains appear only where this noise exceeds 0.35. They darken the colour and leave the
    // height alone.
    const float stain = Smooth(0.35f, 0.8f, PeriodicFbm(u, v, 2, 3, Hash(s, 3)));
    Rgb c = Lerp(Hex(0xd8cfbf), Hex(0xc4b9a6), 0.5f + 0.5f * blotch);
    c = Lerp(c, Hex(0x9a8f7e), 0.35f * stain);
    c = Scale(c, 1.0f + 0.05f * grain);
    return Out(c, 0.5f + 0.35f * grain + 0.1f * blotch);
}

Surface Brick(float u, float v, std::uint64_t s) {
    constexpr int kRows = 16, kPerRow = 4;
    const int row = static_cast<int>(v * kRows) % kRows;
    // Odd rows move by half a brick, 0.125 of the repeat. kRows must stay even, or the top and
    // bottom rows would have the same offset where the texture wraps.
    const float shifted = u + (row % 2 != 0 ? 0.5f / kPerRow : 0.0f);
    // Frac comes before the column is taken so that a brick cut by the u seam keeps one number: in
    // an odd row, u 0.95 and u 0.05 both give column 0, hence one tone.
    const int column = static_cast<int>(std::floor(Frac(shifted) * kPerRow)) % kPerRow;
    const float mortarV = ToGrid(v, kRows) * kRows, mortarU = ToGrid(shifted, kPerRow) * kPerRow;
    // Bricks are four times as wide as they are high, so the u distance gets four times the
    // factor; this makes upright and level joints equally thick.
    const float joint = std::min(mortarV * 4.0f, mortarU * 16.0f);  // 0 at a joint's middle, 1 inside the brick
    const std::uint64_t brick = Hash(s, static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(column));
    const float tone = Unit(brick), dirt = PeriodicFbm(u, v, 8, 3, Hash(s, 5));
    Rgb c = Lerp(Hex(0x8e3b26), Hex(0xb5603e), tone);
    // Mixing the hash again gives a second draw independent of tone, which turns about one brick
    // in eight dark.
    if (Unit(Mix(brick)) < 0.12f) c = Lerp(c, Hex(0x4f2a1e), 0.5f);
    c = Scale(c, 0.9f + 0.12f * dirt);
    const float face = Smooth(0.05f, 0.3f, joint);
    const Rgb mortar = Lerp(Hex(0xa59d90), Hex(0x8b8478), 0.5f + 0.5f * dirt);
    const float rough = PeriodicFbm(u, v, 64, 2, Hash(s, 6));
    return Out(Lerp(mortar, c, face), 0.2f + 0.6f * face + 0.08f * rough);
}

Surface Concrete(float u, float v, std::uint64_t s) {
    const float base = PeriodicFbm(u, v, 4, 5, Hash(s, 1));
    const float fine = PeriodicFbm(u, v, 64, 2, Hash(s, 2));
    const Cells pits = PeriodicCells(u, v, 48, Hash(s, 3));
    // Only about a quarter of the cells carry a pit. The value is 0 at the pit's centre and 1 on
    // untouched concrete, so 1 - pit is the depth used below.
    const float pit = Unit(pits.id) < 0.25f ? Smooth(0.0f, 0.12f, pits.nearest) : 1.0f;
    // Slab joints lie at 0 and 0.5 in both directions; one at 0 is shared by neighbouring repeats
    // and so hides the seam.
    const float joint = Smooth(0.0f, 0.004f, std::min(ToGrid(u, 2), ToGrid(v, 2)));
    Rgb c = Lerp(Hex(0x8d8b86), Hex(0xaaa7a0), 0.5f + 0.5f * base);
    c = Scale(c, (0.94f + 0.06f * fine) * (0.75f + 0.25f * pit) * (0.7f + 0.3f * joint));
    return Out(c, 0.45f + 0.1f * base + 0.15f * fine - 0.25f * (1 - pit) - 0.3f * (1 - joint));
}

Surface Asphalt(float u, float v, std::uint64_t s) {
    const float fine = PeriodicFbm(u, v, 96, 2, Hash(s, 1));
    const float wear = PeriodicFbm(u, v, 4, 4, Hash(s, 2));
    const Cells stones = PeriodicCells(u, v, 80, Hash(s, 3));
    // The limits are reversed, so a stone is full at its centre and fades out by 0.35; seven cells
    // in ten show none.
    const float stone = Unit(stones.id) < 0.3f ? Smooth(0.35f, 0.2f, stones.nearest) : 0.0f;
    Rgb c = Lerp(Hex(0x2e2f31), Hex(0x47484a), 0.5f + 0.5f * wear);
    c = Lerp(c, Hex(0x6c6a66), 0.6f * stone);
    c = Scale(c, 0.92f + 0.1f * fine);
    // A dashed centre line along v: two dashes per repeat, worn where the noise says.
    const float across = std::abs(u - 0.5f);
    // Paint covers v from 0 to 0.275 and from 0.5 to 0.775. At 4 metres per repeat that makes
    // dashes of 1.1 m with gaps of 0.9 m.
    const float dash = Frac(v * 2.0f) < 0.55f ? 1.0f : 0.0f;
    const float paint =
        Smooth(0.022f, 0.018f, across) * dash * Smooth(-0.6f, 0.1f, PeriodicFbm(u, v, 16, 3, Hash(s, 4)));
    c = Lerp(c, Hex(0xe6e2d2), 0.9f * paint);
    // A solid edge line near one side.
    const float edge = Smooth(0.012f, 0.008f, std::abs(u - 0.06f));
    c = Lerp(c, Hex(0xd9cf9a), 0.8f * edge);
    return Out(c, 0.4f + 0.2f * fine + 0.25f * stone + 0.05f * (paint + edge));
}

Surface Snow(float u, float v, std::uint64_t s) {
    const float drift = PeriodicFbm(u, v, 3, 5, Hash(s, 1));
    const float crust = PeriodicFbm(u, v, 24, 3, Hash(s, 2));
    const Cells sparkle = PeriodicCells(u, v, 128, Hash(s, 3));
    const float glint = Unit(sparkle.id) < 0.05f ? Smooth(0.2f, 0.0f, sparkle.nearest) : 0.0f;
    Rgb c = Lerp(Hex(0xdfe6ef), Hex(0xf7f9fc), 0.5f + 0.5f * drift);
    // Negating crust picks out its hollows: the blue shade starts where crust falls below -0.1.
    c = Lerp(c, Hex(0xb8c6d8), 0.25f * Smooth(0.1f, 0.6f, -crust));
    c = Lerp(c, Hex(0xffffff), glint);
    return Out(c, 0.5f + 0.35f * drift + 0.1f * crust);
}

Surface Sand(float u, float v, std::uint64_t s) {
    const float warp = PeriodicFbm(u, v, 2, 3, Hash(s, 1));
    // The factors of v and u must be whole numbers: crossing the square then adds full turns, 12
    // or 2, and the ripples meet at the edges. The warp may have any strength because it is
    // periodic itself.
    const float ripple = std::sin(kTau * (12.0f * v + 2.0f * u + 1.5f * warp));
    const float grain = PeriodicFbm(u, v, 128, 2, Hash(s, 2));
    const float tone = PeriodicFbm(u, v, 4, 3, Hash(s, 3));
    Rgb c = Lerp(Hex(0xcaa772), Hex(0xdcbf8c), 0.5f + 0.5f * tone);
    c = Scale(c, 0.95f + 0.05f * ripple + 0.06f * grain);
    return Out(c, 0.5f + 0.2f * ripple + 0.1f * grain);
}

Surface Rock(float u, float v, std::uint64_t s) {
    const float warpU = u + 0.03f * PeriodicFbm(u, v, 4, 3, Hash(s, 1));
    const float warpV = v + 0.03f * PeriodicFbm(u, v, 4, 3, Hash(s, 2));
    // The warp can push a point just outside the square, so Frac brings it back before the cell
    // lookup.
    const Cells blocks = PeriodicCells(Frac(warpU), Frac(warpV), 6, Hash(s, 3));
    // At a border between two cells the nearest and second distances are equal, so this is 0 in
    // the crack and 1 on the block's face.
    const float crack = Smooth(0.0f, 0.08f, blocks.second - blocks.nearest);
    const float body = PeriodicFbm(u, v, 8, 5, Hash(s, 4));
    const float tone = Unit(blocks.id);
    Rgb c = Lerp(Hex(0x6d665d), Hex(0x8f877b), tone);
    c = Lerp(c, Hex(0x5b6148), 0.3f * Smooth(0.2f, 0.7f, PeriodicFbm(u, v, 3, 3, Hash(s, 5))));
    c = Scale(c, (0.85f + 0.2f * body) * (0.55f + 0.45f * crack));
    // Multiplying body by crack fades the roughness out towards the cracks, which all bottom out
    // at 0.2.
    return Out(c, 0.2f + 0.45f * crack + 0.3f * body * crack);
}

Surface PaintedMetal(float u, float v, std::uint64_t s) {
    const float panel = Smooth(0.0f, 0.003f, std::min(ToGrid(u, 2), ToGrid(v, 2)));
    const float rivetU = ToGrid(u + 0.02f, 16), rivetV = ToGrid(v, 2);
    // rivetV is the distance to a panel seam, so subtracting 0.02 places a row of rivets on both
    // sides of it. They show only in the height, not in the colour.
    const float rivet = Smooth(0.006f, 0.003f, std::hypot(rivetU, std::abs(rivetV - 0.02f)));
    const float orange = PeriodicFbm(u, v, 32, 2, Hash(s, 1));
    const float chip = Smooth(0.55f, 0.65f, PeriodicFbm(u, v, 16, 4, Hash(s, 2)));
    Rgb c = Scale(Hex(0xc4c6c4), 0.95f + 0.05f * orange);
    c = Lerp(c, Hex(0x77797b), chip);
    c = Scale(c, 0.6f + 0.4f * panel);
    return Out(c, 0.5f + 0.04f * orange - 0.08f * chip - 0.3f * (1 - panel) + 0.3f * rivet);
}

Surface RustedMetal(float u, float v, std::uint64_t s) {
    const float rust = Smooth(-0.2f, 0.35f, PeriodicFbm(u, v, 4, 5, Hash(s, 1)));
    const float flake = PeriodicFbm(u, v, 48, 3, Hash(s, 2));
    const float streak = PeriodicFbm(u, v, 24, 2, Hash(s, 3));
    Rgb paint = Lerp(Hex(0x4d6b7a), Hex(0x5e7d8a), 0.5f + 0.5f * flake);
    Rgb oxide = Lerp(Hex(0x6b3518), Hex(0xa2582a), 0.5f + 0.5f * flake);
    oxide = Lerp(oxide, Hex(0x3d2416), 0.3f * Smooth(0.2f, 0.8f, streak));
    // Bare paint stays flat at 0.5, since flake counts only where there is rust. Full rust with
    // flake at -0.4 gives 0.5 - 0.1 - 0.1 = 0.3.
    return Out(Lerp(paint, oxide, rust), 0.5f + 0.25f * rust * flake - 0.1f * rust);
}

Surface Wood(float u, float v, std::uint64_t s) {
    constexpr int kPlanks = 4;
    const int plank = static_cast<int>(u * kPlanks) % kPlanks;
    const std::uint64_t h = Hash(s, static_cast<std::uint64_t>(plank));
    const float local = Frac(u * kPlanks);
    const float warp = PeriodicFbm(u, v, 4, 3, Hash(s, 1));
    // The plank's hash shifts its rings, so the grain jumps from one plank to the next; the dark
    // gap computed below covers that jump. The inner sine sways the grain and returns to its start
    // after one repeat.
    const float rings =
        0.5f + 0.5f * std::sin(kTau * (6.0f * local + 2.0f * warp + Unit(h) * 3.0f + 0.4f * std::sin(kTau * v)));
    const float fibre = PeriodicFbm(u, v, 96, 2, Hash(s, 2));
    const float gap = Smooth(0.0f, 0.012f, ToGrid(u, kPlanks));
    // The weights 0.6 and 0.4 add up to 1, which keeps the blend between the two browns.
    Rgb c = Lerp(Hex(0x7a5230), Hex(0xa87a4c), rings * 0.6f + 0.4f * Unit(Mix(h)));
    c = Scale(c, (0.92f + 0.08f * fibre) * (0.35f + 0.65f * gap));
    return Out(c, 0.5f + 0.1f * rings + 0.05f * fibre - 0.45f * (1 - gap));
}

Surface Glass(float u, float v, std::uint64_t s) {
    const float dirt = Smooth(0.2f, 0.9f, PeriodicFbm(u, v, 4, 4, Hash(s, 1)));
    const float sheen = 0.5f + 0.5f * std::sin(kTau * (u + v));
    Rgb c = Lerp(Hex(0x2f4456), Hex(0x59758a), 0.35f * sheen);
    c = Lerp(c, Hex(0x7c7a70), 0.25f * dirt);
    return Out(c, 0.5f + 0.02f * dirt);
}

Surface Canvas(float u, float v, std::uint64_t s) {
    constexpr float kThreads = 96.0f;
    const float warpThread = 0.5f + 0.5f * std::sin(kTau * kThreads * u);
    const float weftThread = 0.5f + 0.5f * std::sin(kTau * kThreads * v);
    // A checkerboard of thread crossings decides which thread lies on top. The thread count must
    // be even for the pattern to continue across the seam.
    const bool over = (static_cast<int>(u * kThreads) + static_cast<int>(v * kThreads)) % 2 == 0;
    const float weave = over ? warpThread : weftThread;
    const float tone = PeriodicFbm(u, v, 4, 4, Hash(s, 1));
    Rgb c = Lerp(Hex(0x8a7d5a), Hex(0x9f9168), 0.5f + 0.5f * tone);
    c = Scale(c, 0.88f + 0.14f * weave);
    return Out(c, 0.35f + 0.4f * weave);
}

// Fabric weave shared by the camouflage and the plain uniform: a twill's diagonal ribs.
float Twill(float u, float v) {
    // At 512 pixels a rib is four pixels wide and the samples run 1, 0.5, 0, 0.5. At 256 pixels
    // every sample would land on 0.5 and the weave would vanish, so recipes using it need the
    // larger size.
    return 0.5f + 0.5f * std::sin(kTau * 128.0f * (u + v));
}

Surface Camouflage(float u, float v, std::uint64_t s) {
    const Rgb colours[4] = {Hex(0x55603f), Hex(0x7a7450), Hex(0x3b3a2c), Hex(0x2a2f24)};
    int layer = 0;
    // Later layers win: a point passing tests 1 and 3 gets colour 3, and one passing none keeps
    // colour 0. The limits rise from 0.14 to 0.18.
    for (int i = 1; i < 4; ++i) {
        if (PeriodicFbm(u, v, 3 + i, 4, Hash(s, static_cast<std::uint64_t>(i))) > 0.12f + 0.02f * static_cast<float>(i))
            layer = i;
    }
    const float twill = Twill(u, v);
    return Out(Scale(colours[layer], 0.9f + 0.12f * twill), 0.45f + 0.25f * twill);
}

Surface Uniform(float u, float v, std::uint64_t s) {
    const float twill = Twill(u, v);
    const float wear = PeriodicFbm(u, v, 6, 4, Hash(s, 1));
    Rgb c = Lerp(Hex(0x4f5538), Hex(0x5d6442), 0.5f + 0.5f * wear);
    c = Scale(c, 0.9f + 0.12f * twill);
    return Out(c, 0.45f + 0.25f * twill + 0.05f * wear);
}

Surface Foliage(float u, float v, std::uint64_t s) {
    const Cells leaves = PeriodicCells(u, v, 40, Hash(s, 1));
    // Reversed limits again: 1 around the leaf's centre, falling to 0 at distance 0.75, which
    // leaves dark, low gaps between leaves.
    const float leaf = Smooth(0.75f, 0.2f, leaves.nearest);
    const float clump = PeriodicFbm(u, v, 4, 4, Hash(s, 2));
    Rgb c = Lerp(Hex(0x2f4a22), Hex(0x5a7a34), Unit(leaves.id));
    c = Lerp(c, Hex(0x1f2d17), 0.5f * Smooth(0.1f, 0.7f, -clump));
    c = Scale(c, 0.6f + 0.4f * leaf);
    return Out(c, 0.3f + 0.5f * leaf + 0.15f * clump);
}

Surface Bark(float u, float v, std::uint64_t s) {
    // Ten ridges run along v, and the noise bends them sideways.
    const float ridges = 0.5f + 0.5f * std::sin(kTau * (10.0f * u + 1.5f * PeriodicFbm(u, v, 3, 4, Hash(s, 1))));
    const float rough = PeriodicFbm(u, v, 32, 3, Hash(s, 2));
    Rgb c = Lerp(Hex(0x3b2c20), Hex(0x6a5442), ridges);
    c = Scale(c, 0.9f + 0.15f * rough);
    return Out(c, 0.3f + 0.5f * ridges + 0.1f * rough);
}

}  // namespace

std::vector<TextureRecipe> TextureRecipes() {
    // Fields go by position: name, pixels, metres, bumpiness, function. Swapping the two floats
    // would still compile.
    return {
        {"plaster", 512, 2.0f, 3.0f, Plaster},
        {"brick", 512, 1.6f, 6.0f, Brick},
        {"concrete", 512, 3.0f, 4.0f, Concrete},
        {"asphalt", 512, 4.0f, 3.0f, Asphalt},
        {"snow", 512, 4.0f, 3.0f, Snow},
        {"sand", 512, 4.0f, 4.0f, Sand},
        {"rock", 512, 3.0f, 7.0f, Rock},
        {"metal_painted", 512, 2.0f, 5.0f, PaintedMetal},
        {"metal_rusted", 512, 2.0f, 5.0f, RustedMetal},
        {"wood", 512, 1.5f, 5.0f, Wood},
        {"glass", 256, 2.0f, 1.0f, Glass},
        {"canvas", 512, 1.0f, 3.0f, Canvas},
        {"camouflage", 512, 1.0f, 2.0f, Camouflage},
        {"uniform", 512, 0.5f, 2.0f, Uniform},
        {"foliage", 256, 1.0f, 4.0f, Foliage},
        {"bark", 256, 1.0f, 5.0f, Bark},
    };
}

// Needs a positive size and a sample function that is set; calling an empty std::function throws.
TextureImages RenderTexture(const TextureRecipe& recipe, std::uint64_t seed) {
    const int n = recipe.size;
    const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<float> height(count);
    TextureImages out;
    out.colour.resize(count * 3);
    out.normal.resize(count * 3);
    // Clamps before rounding, so the cast cannot wrap; 0.5 becomes 128.
    auto byte = [](float x) { return static_cast<std::uint8_t>(std::lround(Clamp01(x) * 255.0f)); };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
            // Samples at pixel centres, so u and v never reach 0 or 1 and the recipes' row and
            // plank numbers stay in range.
            const Surface s = recipe.sample((static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                                            (static_cast<float>(y) + 0.5f) / static_cast<float>(n), seed);
            out.colour[i * 3 + 0] = byte(s.r);
            out.colour[i * 3 + 1] = byte(s.g);
            out.colour[i * 3 + 2] = byte(s.b);
            height[i] = s.height;
        }
    }
    // Slopes from the neighbours, wrapping at the edges like the texture will.
    const float scale = recipe.bumpiness * static_cast<float>(n) / 512.0f;
    auto at = [&](int x, int y) {
        // Adding n first keeps the remainder from going negative: with n 512, x -1 reads column
        // 511 and x 512 reads column 0.
        return height[static_cast<std::size_t>((y + n) % n) * static_cast<std::size_t>(n) +
                      static_cast<std::size_t>((x + n) % n)];
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Half the difference across two pixels is the slope per pixel. A 256-pixel texture
            // has steps twice as long, which the n / 512 in scale evens out.
            const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * scale;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * 0.5f * scale;
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)) * 3;
            // The normal leans away from rising ground, hence the minus signs. With scale 4 and
            // neighbours 0.5 apart in x, dx is 1, length 1.414, and the bytes are 37, 128, 218;
            // flat ground gives 128, 128, 255.
            out.normal[i + 0] = byte((-dx / length + 1.0f) * 0.5f);
            out.normal[i + 1] = byte((-dy / length + 1.0f) * 0.5f);
            out.normal[i + 2] = byte((1.0f / length + 1.0f) * 0.5f);
        }
    }
    return out;
}

}  // namespace artgen
