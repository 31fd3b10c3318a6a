// The building grammar: a building is a block of floors; each side is a facade of bays, and each bay on each
// floor is a window (frame, mullion, glass, sill), a balcony door or, on the ground floor, a door or a shop
// window. Ledges mark the floors; the roof has a parapet and, by style, water tanks, antennas and a sign.
// A style fixes the proportions and materials; the seed picks the details.
#include <algorithm>
#include <cmath>

#include "app/artgen/Models.h"
#include "app/artgen/Random.h"

namespace artgen {

namespace {

// Lengths share the unit of the recipes' sizes. The recipes fill this with designated
// initialisers, so a field they leave out keeps the default here and the order of the fields
// matters: C++ rejects initialisers that do not follow it.
struct Style {
    int floors = 4;
    float width = 12.0f, depth = 10.0f, floorHeight = 3.0f;
    float baySpacing = 2.6f;
    std::string wall = "wall_plaster";
    float balconyChance = 0.0f;
    bool shopFront = false;
    int tanks = 0, antennas = 0;
    bool roofSign = false;
    float windowWidth = 1.1f, windowHeight = 1.4f;
};

// One facade's frame: x along the wall, y up, z out of the wall (the wall's surface at z = 0).
class Facade {
public:
    // Keeps references to the builder and the style, so both must outlive the facade. Its methods
    // draw through whatever transform the builder has on top, so the caller must have pushed the
    // wall's frame first.
    Facade(MeshBuilder& b, const Style& style, float wallLength) : length(wallLength), _b(b), _style(style) {}

    // The bay centres along the wall.
    std::vector<float> Bays() const {
        // The 1.4 keeps the outermost centres at least 0.7 from the corners. For a wall of 12 at
        // spacing 2.6, 10.6 / 2.6 = 4.08 is cut to 4, plus one gives 5 bays. The max leaves one
        // central bay on a wall too short for the sum. The spacing must be above zero.
        const int n = std::max(1, static_cast<int>((length - 1.4f) / _style.baySpacing) + 1);
        std::vector<float> xs;
        // The row is centred on the wall: 5 bays at 2.6 span 10.4 and run from -5.2 to 5.2.
        const float span = static_cast<float>(n - 1) * _style.baySpacing;
        for (int i = 0; i < n; ++i) xs.push_back(-span / 2 + static_cast<float>(i) * _style.baySpacing);
        return xs;
    }

    // A window seen from the street: the frame as one block standing proud of the wall, the glass and the
    // mullion as faces on its front, the sill below. Few triangles, as a street holds hundreds of them.
    void Window(float x, float sill, float w, float h) {
        // The sill argument is the height of the opening's lower edge. The frame block is larger
        // than the opening by kFrame on each side, and its back lies exactly on the wall's
        // surface.
        constexpr float kFrame = 0.07f, kDepth = 0.08f;
        _b.Box("window_frame", {x, sill + h / 2, kDepth / 2}, {w + kFrame * 2, h + kFrame * 2, kDepth});
        // The glass floats 0.002 in front of the frame block and the mullion another 0.002 in
        // front of the glass. On the same plane they would flicker against each other in the depth
        // buffer.
        const float z = kDepth + 0.002f, hw = w / 2, y0 = sill + kFrame / 2, y1 = sill + h - kFrame / 2;
        // Corners run counterclockwise as seen from the street. Quad takes its normal from that
        // order, so reversing it would turn the glass towards the wall.
        _b.Quad("window_glass", {x - hw + kFrame / 2, y0, z}, {x + hw - kFrame / 2, y0, z},
                {x + hw - kFrame / 2, y1, z}, {x - hw + kFrame / 2, y1, z});
        _b.Quad("window_frame", {x - 0.025f, y0, z + 0.002f}, {x + 0.025f, y0, z + 0.002f},
                {x + 0.025f, y1, z + 0.002f}, {x - 0.025f, y1, z + 0.002f});
        // Its top is level with the lower edge of the opening and it reaches 0.16 out, twice the
        // frame's depth, so it covers most of the frame's lower border.
        _b.Box("trim_concrete", {x, sill - 0.03f, 0.08f}, {w + 0.24f, 0.06f, 0.16f});
    }

    // The door stands on y = 0 of the facade's frame, so it suits the ground floor only. The
    // lintel begins where the leaf and jambs end, and overhangs the jambs by 0.03 on each side.
    void Door(float x, float w, float h, bool wood) {
        _b.Box(wood ? "door_wood" : "door_metal", {x, h / 2, 0.02f}, {w, h, 0.04f});
        _b.Box("trim_concrete", {x, h + 0.08f, 0.05f}, {w + 0.3f, 0.16f, 0.1f});
        _b.Box("trim_concrete", {x - w / 2 - 0.06f, h / 2, 0.05f}, {0.12f, h, 0.1f});
        _b.Box("trim_concrete", {x + w / 2 + 0.06f, h / 2, 0.05f}, {0.12f, h, 0.1f});
        _b.Box("trim_concrete", {x, 0.06f, 0.35f}, {w + 0.6f, 0.12f, 0.7f});  // the step
    }

    // floorY is the top of the slab, not its centre; rails and posts are measured up from it.
    void Balcony(float x, float floorY, float w) {
        constexpr float kOut = 1.0f, kRail = 1.0f;
        _b.Box("trim_concrete", {x, floorY - 0.06f, kOut / 2}, {w, 0.12f, kOut});
        _b.Box("railing", {x, floorY + kRail, kOut - 0.03f}, {w, 0.05f, 0.05f});
        _b.Box("railing", {x - w / 2 + 0.03f, floorY + kRail, kOut / 2}, {0.05f, 0.05f, kOut});
        _b.Box("railing", {x + w / 2 - 0.03f, floorY + kRail, kOut / 2}, {0.05f, 0.05f, kOut});
        // This counts the gaps, so one more post than this is drawn. For w = 2.1, 5.25 is cut to 5
        // gaps, giving 6 posts about 0.41 apart. It is also the divisor below, so w must be at
        // least 0.4.
        const int posts = static_cast<int>(w / 0.4f);
        for (int i = 0; i <= posts; ++i) {
            const float px = x - w / 2 + 0.03f + (w - 0.06f) * static_cast<float>(i) / static_cast<float>(posts);
            _b.Box("railing", {px, floorY + kRail / 2, kOut - 0.03f}, {0.025f, kRail, 0.025f});
        }
        for (float side : {-1.0f, 1.0f}) {
            // Starts at 1 because 0 would be a post inside the wall, and stops before 4 because
            // the front row already has the corner post.
            for (int i = 1; i < 4; ++i)
                _b.Box("railing", {x + side * (w / 2 - 0.03f), floorY + kRail / 2, kOut * static_cast<float>(i) / 4.0f},
                       {0.025f, kRail, 0.025f});
        }
    }

    // The heights are fixed and stack up from the ground: base to 0.5, glass from 0.5 to 2.6, with
    // a frame bar across each joint. Only the width follows the bay.
    void ShopFront(float x, float w) {
        _b.Box("window_glass", {x, 1.55f, 0.02f}, {w, 2.1f, 0.04f});
        _b.Box("window_frame", {x, 0.45f, 0.06f}, {w + 0.1f, 0.1f, 0.12f});
        _b.Box("window_frame", {x, 2.62f, 0.06f}, {w + 0.1f, 0.1f, 0.12f});
        _b.Box("trim_concrete", {x, 0.25f, 0.06f}, {w, 0.5f, 0.1f});
        // A sloping awning above the window.
        _b.Push(Affine::Translate({x, 2.95f, 0.0f}) * Affine::RotateX(25.0f));
        // The box begins at the pushed origin, so it turns about its wall edge. At 25 degrees its
        // far edge drops by 1.2 * sin 25 = 0.51, to a height of about 2.44.
        _b.Box("awning", {0.0f, 0.0f, 0.6f}, {w + 0.3f, 0.04f, 1.2f});
        // Without this the shapes that follow on this facade would inherit the awning's tilt.
        _b.Pop();
    }

    void Sign(float x, float y, float w, const std::string& material) {
        _b.Box(material, {x, y, 0.08f}, {w, 0.7f, 0.12f});
        // Sunk slightly into the board, whose front is at 0.14, and reaching 0.155, so no faces
        // share a plane.
        _b.Box("sign_white", {x, y, 0.145f}, {w * 0.8f, 0.22f, 0.02f});
    }

    float length;

private:
    MeshBuilder& _b;
    const Style& _style;
};

// Builds the model centred on the origin with the ground at y = 0. The random draws are taken in a
// fixed order: balconies, then tanks, then antennas. A new draw put before others can change all
// the details after it for the same seed.
art::MeshData Building(const Style& style, std::uint64_t seed) {
    Random rng(seed);
    MeshBuilder b = NewBuilder();
    const float height = static_cast<float>(style.floors) * style.floorHeight;
    const float w = style.width, d = style.depth;
    b.Box(style.wall, {0, height / 2, 0}, {w, height, d});
    b.Box("trim_concrete", {0, 0.3f, 0}, {w + 0.12f, 0.6f, d + 0.12f});
    // Starts at 1 and stops short of the roof, so 8 floors get 7 ledges; the ground has the plinth
    // and the top has the parapet.
    for (int f = 1; f < style.floors; ++f)
        b.Box("trim_concrete", {0, static_cast<float>(f) * style.floorHeight, 0}, {w + 0.18f, 0.14f, d + 0.18f});

    // Sides in turn: front (+Z), right (+X), back (-Z), left (-X).
    for (int side = 0; side < 4; ++side) {
        // Front and back run along the width and lie half the depth from the centre; the other two
        // sides swap these roles.
        const float length = side % 2 == 0 ? w : d;
        const float half = side % 2 == 0 ? d / 2 : w / 2;
        // The translation acts first, moving the facade's z = 0 onto the wall's surface, and the
        // turn then carries it to its side. At 90 degrees +Z becomes +X, so side 1 ends up at x =
        // w / 2.
        b.Push(Affine::RotateY(90.0f * static_cast<float>(side)) * Affine::Translate({0, 0, half}));
        Facade facade(b, style, length);
        const std::vector<float> bays = facade.Bays();
        // With an even number of bays this is the one just right of the middle: 4 bays give index
        // 2. Bays returns at least one, so the index is valid.
        const std::size_t doorBay = bays.size() / 2;
        for (int f = 0; f < style.floors; ++f) {
            const float floorY = static_cast<float>(f) * style.floorHeight;
            for (std::size_t i = 0; i < bays.size(); ++i) {
                const float x = bays[i];
                if (f == 0 && side == 0) {
                    if (i == doorBay) {
                        facade.Door(x, 1.2f, 2.3f, !style.shopFront);
                    } else if (style.shopFront) {
                        // Leaves 0.5 between neighbouring shop windows. At spacing 3.0 the glass
                        // is 2.5 wide and the awning 2.8, so awnings stay 0.2 apart.
                        facade.ShopFront(x, style.baySpacing - 0.5f);
                    } else {
                        facade.Window(x, floorY + 0.95f, style.windowWidth, style.windowHeight);
                    }
                    // Each bay gets one opening; falling through would add an ordinary window over
                    // the one just made.
                    continue;
                }
                if (f == 0 && side == 2 && i == 0) {
                    facade.Door(x, 1.0f, 2.2f, false);
                    continue;
                }
                // The tests before the draw keep it to front bays above the ground floor, so the
                // other sides take nothing from the random sequence.
                if (f > 0 && side == 0 && rng.Chance(style.balconyChance)) {
                    // The tall window starts at the balcony slab's level, 0.1 above the floor
                    // line. With floors of 3.0 it is 2.25 high and ends at 2.35, below the next
                    // ledge.
                    facade.Window(x, floorY + 0.1f, style.windowWidth, style.floorHeight - 0.75f);
                    facade.Balcony(x, floorY + 0.1f, style.windowWidth + 1.0f);
                    continue;
                }
                facade.Window(x, floorY + 0.9f, style.windowWidth, style.windowHeight);
            }
        }
        // Drawn before the Pop, while the front wall's frame is still in force. With floors of 3.4
        // the board spans 3.25 to 3.95, under the sills of the first floor's windows at 4.3.
        if (style.shopFront && side == 0)
            facade.Sign(0.0f, style.floorHeight + 0.2f, std::min(length - 1.0f, 5.0f), "sign_red");
        // Pairs with the Push at the top of the loop. Left out, the roof would be built in the
        // last facade's frame.
        b.Pop();
    }

    // The roof: a slab, a parapet with its coping, then the roof's furniture.
    b.Box("roof_concrete", {0, height + 0.05f, 0}, {w - 0.1f, 0.1f, d - 0.1f});
    // The front and back parapets take the full width and the side ones stop kThick short at each
    // end, so the four meet at the corners without overlapping: for a depth of 10 the sides are
    // 9.5 long.
    constexpr float kParapet = 0.9f, kThick = 0.25f;
    const float py = height + kParapet / 2;
    b.Box(style.wall, {0, py, d / 2 - kThick / 2}, {w, kParapet, kThick});
    b.Box(style.wall, {0, py, -d / 2 + kThick / 2}, {w, kParapet, kThick});
    b.Box(style.wall, {w / 2 - kThick / 2, py, 0}, {kThick, kParapet, d - 2 * kThick});
    b.Box(style.wall, {-w / 2 + kThick / 2, py, 0}, {kThick, kParapet, d - 2 * kThick});
    b.Box("trim_concrete", {0, height + kParapet + 0.04f, d / 2 - kThick / 2}, {w + 0.1f, 0.08f, kThick + 0.1f});
    b.Box("trim_concrete", {0, height + kParapet + 0.04f, -d / 2 + kThick / 2}, {w + 0.1f, 0.08f, kThick + 0.1f});
    b.Box("trim_concrete", {w / 2 - kThick / 2, height + kParapet + 0.04f, 0}, {kThick + 0.1f, 0.08f, d - 2 * kThick});
    b.Box("trim_concrete", {-w / 2 + kThick / 2, height + kParapet + 0.04f, 0}, {kThick + 0.1f, 0.08f, d - 2 * kThick});
    // A stair housing gives the roof line a second step.
    b.Box(style.wall, {-w / 4, height + 1.2f, -d / 4}, {2.4f, 2.4f, 2.8f});
    // Its top is at height + 2.5, the level at which the antennas are planted.
    b.Box("roof_concrete", {-w / 4, height + 2.45f, -d / 4}, {2.6f, 0.1f, 3.0f});
    // Tanks step 2.2 to the left from w / 4. The widest radius is 0.82, so neighbours keep a gap
    // of 0.56.
    for (int t = 0; t < style.tanks; ++t) {
        const Vec3 at{w / 4 - static_cast<float>(t) * 2.2f, height + 0.1f, d / 5 + rng.Range(-0.5f, 0.5f)};
        for (float lx : {-0.55f, 0.55f})
            for (float lz : {-0.55f, 0.55f}) b.Box("railing", at + Vec3{lx, 0.6f, lz}, {0.08f, 1.2f, 0.08f});
        b.Box("railing", at + Vec3{0, 1.22f, 0}, {1.4f, 0.06f, 1.4f});
        // The doubled points are creases for Lathe: they keep the base and shoulder sharp, while
        // the single points let the lid shade smoothly. Both ends lie on the axis, which closes
        // the shape.
        b.Lathe("water_tank", at + Vec3{0, 1.25f, 0},
                {{0, 0}, {0.8f, 0}, {0.8f, 0}, {0.82f, 0.1f}, {0.8f, 1.5f}, {0.8f, 1.5f}, {0.4f, 1.72f}, {0, 1.75f}},
                20);
    }
    for (int a = 0; a < style.antennas; ++a) {
        // Braced initialisers are evaluated left to right, so the x offset is always drawn before
        // the z offset and the result repeats. Offsets of at most 0.8 stay on the stair housing's
        // roof.
        const Vec3 at{-w / 4 + rng.Range(-0.8f, 0.8f), height + 2.5f, -d / 4 + rng.Range(-0.8f, 0.8f)};
        const float mast = rng.Range(2.5f, 4.5f);
        b.Cylinder("antenna", at, 0.035f, mast, 6);
        for (int bar = 1; bar <= 3; ++bar) {
            // Bars sit at 0.65, 0.8 and 0.95 of the mast and shrink from 0.7 to 0.3 in length.
            const float y = mast * (0.5f + 0.15f * static_cast<float>(bar));
            b.Box("antenna", at + Vec3{0, y, 0}, {0.9f - 0.2f * static_cast<float>(bar), 0.025f, 0.025f});
        }
        // A shallow bowl: the profile ends on the axis at 0.1, below its rim at 0.14, so the upper
        // side is hollow.
        b.Lathe("antenna", at + Vec3{0.4f, 0.5f, 0.0f}, {{0, 0}, {0.05f, 0}, {0.32f, 0.12f}, {0.32f, 0.14f}, {0, 0.1f}},
                14);
    }
    if (style.roofSign) {
        // The margin of 2 assumes a building wider than that; a width of 16 is capped at 7.
        const float sw = std::min(w - 2.0f, 7.0f);
        for (float x : {-sw / 3, sw / 3}) b.Box("railing", {x, height + 1.2f, d / 2 - 0.6f}, {0.1f, 2.4f, 0.1f});
        b.Box("sign_red", {0, height + 2.2f, d / 2 - 0.55f}, {sw, 1.3f, 0.15f});
        b.Box("sign_white", {0, height + 2.2f, d / 2 - 0.46f}, {sw * 0.85f, 0.45f, 0.02f});
    }
    return b.Finish();
}

// The style is captured by value because the function is kept in the recipe and runs after this
// call has returned.
ModelRecipe Recipe(std::string name, Style style) {
    return {std::move(name), "building", [style](std::uint64_t seed) { return Building(style, seed); }};
}

}  // namespace

// The name is more than a label: Generate uses it for the file name and mixes it into the seed, so
// renaming a building also changes its random details.
std::vector<ModelRecipe> BuildingRecipes() {
    return {
        Recipe("building_apartment", {.floors = 5,
                                      .width = 12.0f,
                                      .depth = 10.0f,
                                      .wall = "wall_plaster",
                                      .balconyChance = 0.45f,
                                      .tanks = 1,
                                      .antennas = 1}),
        Recipe("building_office", {.floors = 8,
                                   .width = 16.0f,
                                   .depth = 12.0f,
                                   .floorHeight = 3.3f,
                                   .baySpacing = 2.0f,
                                   .wall = "wall_concrete",
                                   .antennas = 2,
                                   .roofSign = true,
                                   .windowWidth = 1.4f,
                                   .windowHeight = 1.8f}),
        Recipe("building_brick", {.floors = 4,
                                  .width = 10.0f,
                                  .depth = 8.0f,
                                  .wall = "wall_brick_sooty",
                                  .balconyChance = 0.2f,
                                  .tanks = 1}),
        Recipe("building_shop", {.floors = 2,
                                 .width = 10.0f,
                                 .depth = 8.0f,
                                 .floorHeight = 3.4f,
                                 .baySpacing = 3.0f,
                                 .wall = "wall_plaster_ochre",
                                 .shopFront = true,
                                 .antennas = 1}),
        Recipe("building_house_desert", {.floors = 2,
                                         .width = 8.0f,
                                         .depth = 8.0f,
                                         .baySpacing = 2.8f,
                                         .wall = "wall_plaster_ochre",
                                         .tanks = 2,
                                         .windowWidth = 0.8f,
                                         .windowHeight = 1.0f}),
        Recipe("building_tower", {.floors = 12,
                                  .width = 14.0f,
                                  .depth = 14.0f,
                                  .baySpacing = 2.3f,
                                  .wall = "wall_plaster_blue",
                                  .balconyChance = 0.3f,
                                  .tanks = 2,
                                  .antennas = 2}),
    };
}

}  // namespace artgen
