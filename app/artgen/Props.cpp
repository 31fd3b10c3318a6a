// Props at cover heights (waist 1.0 m, chest 1.4 m) and the street and camp furniture: barrels, gas tanks,
// crates, sandbag walls, fences, barriers, lamp posts, benches, tents, rocks, trees and palms.
#include <cmath>

#include "app/artgen/Models.h"
#include "app/artgen/Noise.h"
#include "app/artgen/Random.h"

namespace artgen {

namespace {

// Turns one outline of (radius, height) pairs about the Y axis, starting and ending on the axis so
// that both ends are shut. The end discs lie 0.02 inside the rims. The body is 0.28 in radius, the
// rims 0.29 and the hoops 0.30, so the hoops set the barrel's full width of 0.60.
art::MeshData Barrel(const std::string& paint) {
    MeshBuilder b = NewBuilder();
    constexpr float r = 0.29f, h = 0.88f;
    // Rolled hoops at a third and two thirds, a rim at each end.
    b.Lathe(paint, {},
            {{0, 0.02f},
             {r - 0.02f, 0.02f},
             {r - 0.02f, 0.02f},
             {r, 0},
             {r, 0.03f},
             {r - 0.01f, 0.05f},
             {r - 0.01f, 0.27f},
             {r + 0.01f, 0.29f},
             {r + 0.01f, 0.31f},
             {r - 0.01f, 0.33f},
             {r - 0.01f, 0.55f},
             {r + 0.01f, 0.57f},
             {r + 0.01f, 0.59f},
             {r - 0.01f, 0.61f},
             {r - 0.01f, h - 0.05f},
             {r, h - 0.03f},
             {r, h},
             {r - 0.02f, h - 0.02f},
             {r - 0.02f, h - 0.02f},
             {0, h - 0.02f}},
            24);
    // Starts on the top disc at 0.86 and is 0.02 tall, so it ends level with the rim at 0.88.
    b.Cylinder("barrel_rust", {0.15f, h - 0.02f, 0.05f}, 0.03f, 0.02f, 8);  // the bung
    return b.Finish();
}

art::MeshData GasCylinder() {
    MeshBuilder b = NewBuilder();
    constexpr float r = 0.16f;
    b.Lathe("gas_tank", {},
            {{0, 0},
             {r - 0.01f, 0},
             {r, 0.02f},
             {r, 1.05f},
             {r * 0.8f, 1.17f},
             {r * 0.45f, 1.22f},
             {0.03f, 1.23f},
             {0, 1.23f}},
            20);
    // 4 mm wider than the body, so that the two surfaces don't coincide. It spans 0.85 to 0.93, on
    // the straight side that ends at 1.05.
    b.Cylinder("gas_tank_band", {0, 0.85f, 0}, r + 0.004f, 0.08f, 20, false);
    b.Cylinder("chassis", {0, 1.23f, 0}, 0.025f, 0.08f, 8);
    b.Box("chassis", {0.03f, 1.29f, 0}, {0.08f, 0.02f, 0.02f});
    return b.Finish();
}

// Lays a tank with rounded ends on two saddles. Its axis is at 0.95 and its radius 0.6, so its
// underside at 0.35 sinks 0.05 into the saddles, whose tops are at 0.4, and no gap shows.
art::MeshData GasTank() {
    MeshBuilder b = NewBuilder();
    constexpr float r = 0.6f, l = 2.6f;
    for (float z : {-0.8f, 0.8f})
        b.Extrude("barrier_concrete", {{-0.5f, 0}, {0.5f, 0}, {0.45f, 0.4f}, {-0.45f, 0.4f}}, z - 0.12f, z + 0.12f);
    // Turns the lathe's Y axis onto Z, so the profile's heights become positions along the tank.
    b.Push(Affine::Translate({0, 0.95f, 0}) * Affine::RotateX(90.0f));
    std::vector<std::array<float, 2>> profile{{0, -l / 2 - 0.3f}};
    // Each end is a quarter ellipse 0.3 deep. The first pole is already in the list, so this loop
    // starts at 1; i = 2 is 45 degrees, giving radius 0.42 and 0.21 beyond the straight part. The
    // second loop counts down from 4 to 0 so that the outline keeps going one way and ends on the
    // other pole, at 1.6.
    for (int i = 1; i <= 4; ++i) {
        const float a = static_cast<float>(i) / 4.0f * 1.5707963f;
        profile.push_back({r * std::sin(a), -l / 2 - 0.3f * std::cos(a)});
    }
    for (int i = 4; i >= 0; --i) {
        const float a = static_cast<float>(i) / 4.0f * 1.5707963f;
        profile.push_back({r * std::sin(a), l / 2 + 0.3f * std::cos(a)});
    }
    b.Lathe("gas_tank", {}, profile, 24);
    b.Pop();
    // Starts 0.05 below the tank's top at 1.55, because the curved surface falls away under the
    // edge of this fitting.
    b.Cylinder("gas_tank_band", {0, 0.95f + r - 0.05f, 0.4f}, 0.12f, 0.18f, 12);
    b.Cylinder("chassis", {0, 0.95f + r + 0.12f, 0.4f}, 0.04f, 0.12f, 8);
    return b.Finish();
}

// The core is 0.02 smaller than size while the battens' outer faces lie on the full size, so they
// stand 0.01 proud. The batten width is fixed, so a larger crate keeps the same 0.06 timber.
art::MeshData Crate(float size) {
    MeshBuilder b = NewBuilder();
    const float h = size / 2, t = 0.06f;
    b.Box("crate_wood", {0, h, 0}, {size - 0.02f, size - 0.02f, size - 0.02f});
    // Edge battens on every edge, standing proud of the faces.
    for (float a : {-1.0f, 1.0f}) {
        for (float c : {-1.0f, 1.0f}) {
            // The signs a and c pick one of four parallel edges, and the three boxes run along Y,
            // X and Z, so four passes give all twelve edges. For size 1 a batten is centred 0.47
            // from the crate's middle and reaches exactly 0.5.
            b.Box("crate_frame", {a * (h - t / 2), h, c * (h - t / 2)}, {t, size, t});
            b.Box("crate_frame", {0, h + a * (h - t / 2), c * (h - t / 2)}, {size, t, t});
            b.Box("crate_frame", {a * (h - t / 2), h + c * (h - t / 2), 0}, {t, t, size});
        }
    }
    // A diagonal brace on the front and back.
    for (float z : {h, -h}) {
        b.Push(Affine::Translate({0, h, z}) * Affine::RotateZ(45.0f));
        // For size 1 the brace is 1.25 long, just over the 1.245 diagonal of the 0.88 opening
        // inside the battens, so its ends meet the frame's corners.
        b.Box("crate_frame", {}, {size * 1.25f, t, 0.03f});
        b.Pop();
    }
    return b.Finish();
}

// Stacks 18 bags in five rows of 0.2, about the 1.0 m waist height. The random values come from
// one generator, bag by bag, so adding or removing a draw changes the bags after it.
art::MeshData Sandbags(std::uint64_t seed) {
    MeshBuilder b = NewBuilder();
    Random rng(seed);
    constexpr int kRows = 5;
    constexpr float kBag = 0.62f, kHeight = 0.2f;
    for (int row = 0; row < kRows; ++row) {
        // Rows of 4 and 3, both centred on x = 0, shift by half a bag like brickwork: at a pitch
        // of 0.58 one row sits at -0.87, -0.29, 0.29 and 0.87, the next at -0.58, 0 and 0.58.
        const int bags = row % 2 == 0 ? 4 : 3;
        for (int i = 0; i < bags; ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(bags - 1) / 2.0f) * (kBag - 0.04f);
            const std::uint64_t h = rng.Next();
            b.Push(Affine::Translate({x, kHeight * (static_cast<float>(row) + 0.5f), rng.Range(-0.03f, 0.03f)}) *
                   Affine::RotateY(rng.Range(-6.0f, 6.0f)));
            // The half-height is 0.124 against a row spacing of 0.2, so the rows press about 0.05
            // into each other and leave no gaps.
            b.Blob("sandbag", {}, {kBag / 2, kHeight * 0.62f, 0.24f}, 12, 8, [h](Vec3 d) {
                // Squared-off ends and a lumpy fill.
                const float squash = 1.0f + 0.12f * (1.0f - std::abs(d.y)) * (std::abs(d.x) > 0.7f ? 0.0f : 1.0f);
                return squash * (1.0f + 0.04f * PeriodicGradient(d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f, 3, h));
            });
            b.Pop();
        }
    }
    return b.Finish();
}

art::MeshData WoodFence() {
    MeshBuilder b = NewBuilder();
    constexpr float kLength = 3.0f;
    // Posts at -1.5, 0 and 1.5: the outer ones are centred on the panel's ends, so panels set 3 m
    // apart meet at a post.
    for (int i = 0; i <= 2; ++i)
        b.Box("fence_wood", {-kLength / 2 + kLength * static_cast<float>(i) / 2, 0.6f, 0}, {0.1f, 1.2f, 0.1f});
    for (float y : {0.35f, 0.95f}) b.Box("fence_wood", {0, y, 0.07f}, {kLength, 0.1f, 0.04f});
    // Twenty pickets at 0.15 fill the 3.0 m exactly, centred from -1.425 to 1.425. Each is 0.11
    // wide with half a gap left at either end, so the spacing carries on into a neighbouring
    // panel.
    for (int i = 0; i < 20; ++i)
        b.Box("fence_wood", {-kLength / 2 + 0.075f + 0.15f * static_cast<float>(i), 0.55f, 0.1f},
              {0.11f, 1.05f, 0.02f});
    return b.Finish();
}

art::MeshData MetalFence() {
    MeshBuilder b = NewBuilder();
    constexpr float kLength = 3.0f, kHeight = 2.0f;
    for (float x : {-kLength / 2, kLength / 2}) b.Cylinder("fence_metal", {x, 0, 0}, 0.03f, kHeight + 0.1f, 8);
    for (float y : {0.1f, kHeight / 2, kHeight}) {
        // Turning -90 degrees about Z lays the upright cylinder along +X, so a rail that starts at
        // the left post ends at the right one.
        b.Push(Affine::Translate({-kLength / 2, y, 0}) * Affine::RotateZ(-90.0f));
        b.Cylinder("fence_metal", {}, 0.018f, kLength, 6, false);
        b.Pop();
    }
    // Runs from 1 to 29, as 0 and 30 would fall on the posts. The bars are centred at 1.05 and 1.9
    // tall, so they reach from the lowest rail at 0.1 to the top one at 2.0.
    for (int i = 1; i < 30; ++i)
        b.Box("fence_metal", {-kLength / 2 + 0.1f * static_cast<float>(i), kHeight / 2 + 0.05f, 0},
              {0.008f, kHeight - 0.1f, 0.008f});
    return b.Finish();
}

art::MeshData ConcreteBarrier() {
    MeshBuilder b = NewBuilder();
    // Extrude runs along local Z; the turn lays the 3 m length along X, as with the fences.
    b.Push(Affine::RotateY(90.0f));
    b.Extrude("barrier_concrete",
              {{-0.3f, 0},
               {0.3f, 0},
               {0.3f, 0.08f},
               {0.18f, 0.3f},
               {0.1f, 0.82f},
               {-0.1f, 0.82f},
               {-0.18f, 0.3f},
               {-0.3f, 0.08f}},
              -1.5f, 1.5f);
    b.Pop();
    return b.Finish();
}

art::MeshData RoadBarrier() {
    MeshBuilder b = NewBuilder();
    for (float x : {-1.3f, 1.3f}) {
        b.Box("barrier_stripe", {x, 0.5f, 0}, {0.1f, 1.0f, 0.1f});
        b.Box("barrier_concrete", {x, 0.05f, 0}, {0.5f, 0.1f, 0.5f});
    }
    // Six boards of 0.5, centred from -1.25 to 1.25, meet edge to edge over 3 m in alternating
    // materials. Their backs at z = 0.05 touch the posts' front faces.
    for (int i = 0; i < 6; ++i)
        b.Box(i % 2 == 0 ? "barrier_stripe" : "sign_white", {-1.25f + 0.5f * static_cast<float>(i), 0.9f, 0.07f},
              {0.5f, 0.22f, 0.04f});
    return b.Finish();
}

art::MeshData LampPost() {
    MeshBuilder b = NewBuilder();
    b.Lathe("lamp_pole", {},
            {{0, 0}, {0.16f, 0}, {0.16f, 0.35f}, {0.1f, 0.45f}, {0.07f, 1.0f}, {0.05f, 5.6f}, {0.0f, 5.65f}}, 12);
    // The arm reaches forward (+Z) to the head.
    b.Push(Affine::Translate({0, 5.4f, 0}) * Affine::RotateX(80.0f));
    // Tilted 80 degrees from upright and 1.3 long, the arm ends at about y = 5.63, z = 1.28,
    // inside the head placed next. If the angle or length changes, the head must move too.
    b.Cylinder("lamp_pole", {}, 0.035f, 1.3f, 8, false);
    b.Pop();
    b.Push(Affine::Translate({0, 5.55f, 1.3f}));
    b.Lathe("lamp_pole", {0, -0.12f, 0}, {{0.2f, 0}, {0.22f, 0.02f}, {0.18f, 0.12f}, {0.06f, 0.2f}, {0, 0.22f}}, 14);
    // Its top is 0.01 above the shade's rim and its radius of 0.18 fits the 0.2 opening, so it
    // hangs 0.04 below the shade.
    b.Lathe("lamp_light", {0, -0.16f, 0}, {{0, 0}, {0.14f, 0.02f}, {0.18f, 0.05f}, {0.0f, 0.05f}}, 14);
    b.Pop();
    return b.Finish();
}

art::MeshData Bench() {
    MeshBuilder b = NewBuilder();
    constexpr float kLength = 1.8f;
    for (float x : {-0.75f, 0.75f}) {
        b.Box("bench_metal", {x, 0.22f, 0.15f}, {0.06f, 0.44f, 0.06f});
        b.Box("bench_metal", {x, 0.22f, -0.15f}, {0.06f, 0.44f, 0.06f});
        b.Box("bench_metal", {x, 0.44f, 0}, {0.06f, 0.05f, 0.46f});
        // The negative angle leans the back towards -Z, so the seat faces +Z.
        b.Push(Affine::Translate({x, 0.66f, -0.2f}) * Affine::RotateX(-12.0f));
        b.Box("bench_metal", {}, {0.06f, 0.5f, 0.05f});
        b.Pop();
    }
    for (int i = 0; i < 4; ++i)
        b.Box("bench_wood", {0, 0.48f, -0.16f + 0.11f * static_cast<float>(i)}, {kLength, 0.035f, 0.09f});
    for (int i = 0; i < 3; ++i) {
        // Each slat is 0.12 higher and 0.025 further back, which follows the 12 degree lean (0.12
        // x tan 12 = 0.0255).
        b.Push(Affine::Translate({0, 0.6f + 0.12f * static_cast<float>(i), -0.22f - 0.025f * static_cast<float>(i)}) *
               Affine::RotateX(-12.0f));
        b.Box("bench_wood", {}, {kLength, 0.09f, 0.03f});
        b.Pop();
    }
    return b.Finish();
}

art::MeshData Tent() {
    MeshBuilder b = NewBuilder();
    constexpr float kHalfWidth = 1.4f, kHeight = 1.9f, kLength = 3.2f;
    b.Extrude("tent_canvas", {{-kHalfWidth, 0}, {kHalfWidth, 0}, {0, kHeight}}, -kLength / 2, kLength / 2);
    for (float z : {-kLength / 2 - 0.05f, kLength / 2 + 0.05f})
        b.Cylinder("tent_pole", {0, 0, z}, 0.03f, kHeight + 0.15f, 6);
    // Lies from one pole to the other, z = -1.65 to 1.65. Its underside at 1.905 just clears the
    // canvas ridge at 1.9.
    b.Push(Affine::Translate({0, kHeight + 0.03f, -kLength / 2 - 0.05f}) * Affine::RotateX(90.0f));
    b.Cylinder("tent_pole", {}, 0.025f, kLength + 0.1f, 6, false);
    b.Pop();
    // Guy ropes' pegs at the corners.
    for (float x : {-kHalfWidth - 0.3f, kHalfWidth + 0.3f})
        for (float z : {-kLength / 2, kLength / 2}) b.Box("tent_pole", {x, 0.08f, z}, {0.04f, 0.16f, 0.04f});
    return b.Finish();
}

// The size holds radii, not full extents. The base factor is 1 at d.y = -0.4, so no step forms
// there, and falls to 0.75 at the bottom. With the centre at 0.35 of size.y, the rock is partly
// buried: before noise the large one reaches 0.48 below the ground.
art::MeshData Rock(std::uint64_t seed, Vec3 size) {
    MeshBuilder b = NewBuilder();
    b.Blob("rock", {0, size.y * 0.35f, 0}, size, 20, 14, [seed](Vec3 d) {
        // The angle about Y becomes u, which jumps between 1 and 0 at the back; the noise repeats
        // there, so no seam shows.
        const float u = std::atan2(d.x, d.z) / 6.2831853f + 0.5f, v = d.y * 0.5f + 0.5f;
        const float facets = PeriodicFbm(u, v, 3, 3, seed);
        // A flattened base so the rock sits on the ground.
        return (1.0f + 0.28f * facets) * (d.y < -0.4f ? 0.75f + 0.25f * (1.0f + d.y) / 0.6f : 1.0f);
    });
    return b.Finish();
}

art::MeshData Tree(std::uint64_t seed) {
    MeshBuilder b = NewBuilder();
    Random rng(seed);
    b.Lathe("bark", {}, {{0, 0}, {0.3f, 0}, {0.22f, 0.3f}, {0.16f, 2.0f}, {0.1f, 4.2f}, {0.0f, 4.4f}}, 10);
    // Branches up into the canopy, each ending in a clump of leaves.
    for (int i = 0; i < 5; ++i) {
        const float yaw = 72.0f * static_cast<float>(i) + rng.Range(-20.0f, 20.0f);
        const float y = rng.Range(2.2f, 3.4f);
        // Applied right to left: tilt from upright, turn to the yaw, then lift up the trunk. With
        // the two turns swapped, all the branches would tilt the same way.
        b.Push(Affine::Translate({0, y, 0}) * Affine::RotateY(yaw) * Affine::RotateX(rng.Range(40.0f, 60.0f)));
        b.Cylinder("bark", {}, 0.06f, 1.4f, 6, false);
        b.Pop();
    }
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f + rng.Range(-0.3f, 0.3f);
        // Clump 0 takes the middle, 0.8 higher, and the other five stand round it about 60 degrees
        // apart. It draws no radius, so adding a draw for it would shift the random values that
        // follow.
        const float radius = i == 0 ? 0.0f : rng.Range(0.9f, 1.4f);
        const Vec3 at{radius * std::sin(a), rng.Range(3.6f, 4.6f) + (i == 0 ? 0.8f : 0.0f), radius * std::cos(a)};
        const std::uint64_t h = rng.Next();
        const float r = rng.Range(1.1f, 1.5f);
        b.Blob("leaves", at, {r, r * 0.85f, r}, 14, 10, [h](Vec3 d) {
            return 1.0f + 0.18f * PeriodicFbm(std::atan2(d.x, d.z) / 6.2831853f + 0.5f, d.y * 0.5f + 0.5f, 4, 2, h);
        });
    }
    return b.Finish();
}

art::MeshData Palm(std::uint64_t seed) {
    MeshBuilder b = NewBuilder();
    Random rng(seed);
    // A trunk of ringed segments leaning further as it rises.
    constexpr int kSegments = 12;
    // Carries the frame of the next segment. Each step multiplies onto it, so the tilts add up:
    // with a lean of 2 they grow from 0.8 to 2.12 degrees and total about 17.5 at the crown.
    Affine at = Affine{};
    const float lean = rng.Range(1.2f, 2.2f);
    for (int i = 0; i < kSegments; ++i) {
        const float r0 = 0.2f - 0.007f * static_cast<float>(i);
        b.Push(at);
        b.Lathe("palm_bark", {}, {{r0, 0}, {r0 * 1.08f, 0.08f}, {r0 * 0.95f, 0.5f}}, 10);
        b.Pop();
        // The step of 0.48 is shorter than the 0.5 segment, so each segment starts inside the last
        // and the bend opens no gap.
        at = at * Affine::Translate({0, 0.48f, 0}) *
             Affine::RotateX(lean * (1.0f + 0.15f * static_cast<float>(i)) * 0.4f);
    }
    // Fronds from the crown: long leaves arched and drooping, seen from both sides.
    b.Push(at);
    b.Sphere("palm_bark", {0, 0.05f, 0}, {0.22f, 0.2f, 0.22f}, 10, 6);
    for (int i = 0; i < 9; ++i) {
        const float yaw = 40.0f * static_cast<float>(i) + rng.Range(-10.0f, 10.0f);
        b.Push(Affine::RotateY(yaw));
        // A frond starts 10 to 30 degrees upwards, and each of the five bends between its pieces
        // adds 14 down, so one that starts 20 up ends 50 down.
        Affine leaf = Affine::Translate({0, 0.1f, 0}) * Affine::RotateX(-rng.Range(10.0f, 30.0f));
        for (int s = 0; s < 6; ++s) {
            // This is half the piece's width: 0.14 for the first and last, 0.39 for the middle
            // two.
            const float width = 0.35f * std::sin(3.14159f * (static_cast<float>(s) + 0.5f) / 6.0f) + 0.05f;
            b.Push(leaf);
            b.Quad("palm_leaves", {-width, 0, 0}, {-width, 0, 0.45f}, {width, 0, 0.45f}, {width, 0, 0});
            // The same piece with its corners in the opposite order, so that it faces down, and 5
            // mm lower so that the two don't coincide.
            b.Quad("palm_leaves", {width, -0.005f, 0}, {width, -0.005f, 0.45f}, {-width, -0.005f, 0.45f},
                   {-width, -0.005f, 0});
            b.Pop();
            leaf = leaf * Affine::Translate({0, 0, 0.45f}) * Affine::RotateX(14.0f);
        }
        b.Pop();
    }
    b.Pop();
    return b.Finish();
}

}  // namespace

// No mesh is made here; a recipe makes one when its build is called. The sandbags, rocks, tree and
// palm vary with the seed; the others ignore it and come out the same for any seed.
std::vector<ModelRecipe> PropRecipes() {
    return {
        {"prop_barrel_blue", "prop", [](std::uint64_t) { return Barrel("barrel_blue"); }},
        {"prop_barrel_red", "prop", [](std::uint64_t) { return Barrel("barrel_red"); }},
        {"prop_barrel_rusted", "prop", [](std::uint64_t) { return Barrel("barrel_rust"); }},
        {"prop_gas_cylinder", "prop", [](std::uint64_t) { return GasCylinder(); }},
        {"prop_gas_tank", "prop", [](std::uint64_t) { return GasTank(); }},
        {"prop_crate", "prop", [](std::uint64_t) { return Crate(1.0f); }},
        {"prop_crate_large", "prop", [](std::uint64_t) { return Crate(1.4f); }},
        {"prop_sandbags", "prop", [](std::uint64_t seed) { return Sandbags(seed); }},
        {"prop_fence_wood", "prop", [](std::uint64_t) { return WoodFence(); }},
        {"prop_fence_metal", "prop", [](std::uint64_t) { return MetalFence(); }},
        {"prop_barrier_concrete", "prop", [](std::uint64_t) { return ConcreteBarrier(); }},
        {"prop_barrier_road", "prop", [](std::uint64_t) { return RoadBarrier(); }},
        {"prop_lamp_post", "prop", [](std::uint64_t) { return LampPost(); }},
        {"prop_bench", "prop", [](std::uint64_t) { return Bench(); }},
        {"prop_tent", "prop", [](std::uint64_t) { return Tent(); }},
        {"prop_rock_small", "prop",
         [](std::uint64_t seed) {
             return Rock(seed, {0.6f, 0.45f, 0.5f});
         }},
        {"prop_rock_large", "prop",
         [](std::uint64_t seed) {
             return Rock(seed, {1.8f, 1.2f, 1.5f});
         }},
        {"prop_tree", "prop", [](std::uint64_t seed) { return Tree(seed); }},
        {"prop_palm", "prop", [](std::uint64_t seed) { return Palm(seed); }},
    };
}

}  // namespace artgen
