// Vehicles: a body from side profiles extruded across the width, a glass cabin under a painted roof and
// pillars, wheels (tyre and hub) in arches, lights front and back. All face +Z, wheels on the ground.
#include "app/artgen/Models.h"

namespace artgen {

namespace {

// The lathe turns around Y, so the quarter turn about Z lays the axle along X, and starting at
// -width / 2 centres the tyre on `at`. Callers pass the radius as the height of `at` too, which
// puts the tyre on the ground at y 0. A width under 0.08 would make the profile's shoulder points
// run backwards.
void Wheel(MeshBuilder& b, Vec3 at, float radius, float width) {
    b.Push(Affine::Translate(at) * Affine::RotateZ(90.0f));
    b.Lathe("tyre", {0, -width / 2, 0},
            {{0.0f, 0.0f},
             {radius * 0.62f, 0.0f},
             {radius * 0.62f, 0.0f},
             {radius * 0.95f, 0.02f},
             {radius, width * 0.25f},
             {radius, width * 0.75f},
             {radius * 0.95f, width - 0.02f},
             {radius * 0.62f, width},
             {radius * 0.62f, width},
             {0.0f, width}},
            18);
    b.Lathe("wheel_hub", {0, -width / 2 - 0.01f, 0},
            {{0, 0}, {radius * 0.6f, 0.02f}, {radius * 0.6f, width + 0.02f}, {0, width + 0.04f}}, 12);
    b.Pop();
}

// Takes the z of both ends and places a mirrored pair 0.2 inside each side, so halfWidth must
// exceed 0.2.
void Lights(MeshBuilder& b, float front, float back, float y, float halfWidth) {
    for (float x : {-halfWidth + 0.2f, halfWidth - 0.2f}) {
        b.Box("headlight", {x, y, front}, {0.22f, 0.1f, 0.04f});
        b.Box("tail_light", {x, y, back}, {0.2f, 0.1f, 0.04f});
    }
}

art::MeshData Car(const std::string& paint) {
    MeshBuilder b = NewBuilder();
    constexpr float kWidth = 1.78f, kWheel = 0.32f;
    b.Box("chassis", {0, 0.3f, 0}, {kWidth - 0.2f, 0.2f, 3.9f});
    SideProfile(
        b, paint,
        {{-2.1f, 0.35f}, {2.1f, 0.35f}, {2.15f, 0.55f}, {2.05f, 0.82f}, {0.9f, 0.95f}, {-1.7f, 0.98f}, {-2.12f, 0.85f}},
        kWidth);
    // The cabin is 0.07 narrower than the body on each side, and its base at 0.95 sits just under
    // the body's top edge, so no gap shows.
    SideProfile(b, "vehicle_glass", {{-1.55f, 0.95f}, {0.85f, 0.95f}, {0.25f, 1.4f}, {-1.2f, 1.42f}}, kWidth - 0.14f);
    b.Box(paint, {0, 1.43f, -0.47f}, {kWidth - 0.1f, 0.05f, 1.5f});
    // The pillars reach from y 0.955 to 1.405, exactly the underside of the roof panel; move one
    // and the other must follow.
    for (float x : {-kWidth / 2 + 0.09f, kWidth / 2 - 0.09f}) b.Box(paint, {x, 1.18f, -0.45f}, {0.04f, 0.45f, 0.1f});
    for (float z : {1.35f, -1.3f})
        for (float x : {-kWidth / 2 + 0.12f, kWidth / 2 - 0.12f}) Wheel(b, {x, kWheel, z}, kWheel, 0.22f);
    Lights(b, 2.14f, -2.12f, 0.72f, kWidth / 2);
    // The bumper begins at z 2.11, slightly inside the nose, which is at 2.125 at this height.
    b.Box("chassis", {0, 0.45f, 2.16f}, {kWidth, 0.14f, 0.1f});
    b.Box("chassis", {0, 0.45f, -2.14f}, {kWidth, 0.14f, 0.1f});
    return b.Finish();
}

art::MeshData Truck() {
    MeshBuilder b = NewBuilder();
    constexpr float kWidth = 2.4f, kWheel = 0.5f;
    // The frame's top is at y 0.9, where the cab profile and the cargo bed both start.
    b.Box("chassis", {0, 0.75f, -0.4f}, {kWidth - 0.5f, 0.3f, 7.2f});
    // The cab and its bonnet.
    SideProfile(b, "truck_paint",
                {{1.1f, 0.9f}, {3.3f, 0.9f}, {3.35f, 1.7f}, {2.6f, 1.95f}, {2.2f, 2.0f}, {1.1f, 2.0f}}, kWidth);
    // A separate piece, because a single outline would bend inwards at the foot of the windscreen;
    // split at y 2.0, both outlines are convex.
    SideProfile(b, "truck_paint", {{1.1f, 2.0f}, {2.2f, 2.0f}, {2.0f, 2.95f}, {1.1f, 2.95f}}, kWidth);
    b.Box("vehicle_glass", {0, 2.5f, 2.12f}, {kWidth - 0.3f, 0.75f, 0.05f});
    b.Push(Affine::Translate({0, 2.48f, 2.1f}) * Affine::RotateX(12.0f));
    b.Box("vehicle_glass", {0, 0, 0}, {kWidth - 0.25f, 0.8f, 0.04f});
    b.Pop();
    for (float x : {-kWidth / 2, kWidth / 2}) b.Box("vehicle_glass", {x, 2.5f, 1.65f}, {0.03f, 0.6f, 0.8f});
    // The cargo bed under a canvas cover on hoops.
    b.Box("truck_paint", {0, 1.05f, -1.5f}, {kWidth, 0.3f, 5.0f});
    // The side boards stand on the bed's top at y 1.2 and end at 1.8.
    for (float x : {-kWidth / 2 + 0.03f, kWidth / 2 - 0.03f})
        b.Box("truck_paint", {x, 1.5f, -1.5f}, {0.06f, 0.6f, 5.0f});
    // Turning about X lays the cylinder along Z, from -4.0 to 1.0, the same length as the bed.
    // Only its upper part shows as a cover, since the rest sinks between the boards into the bed.
    // The profile closes the rear end and leaves the front open, 10 cm behind the cab.
    b.Push(Affine::Translate({0, 2.0f, -1.5f}) * Affine::RotateX(90.0f));
    b.Lathe("tent_canvas", {0, -2.5f, 0}, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}}, 16);
    b.Pop();
    // One front axle and two at the rear, 1.2 m apart, which leaves 20 cm between wheels 1 m
    // across.
    for (float z : {2.4f, -1.6f, -2.8f})
        for (float x : {-kWidth / 2 + 0.18f, kWidth / 2 - 0.18f}) Wheel(b, {x, kWheel, z}, kWheel, 0.34f);
    Lights(b, 3.36f, -4.02f, 1.3f, kWidth / 2);
    b.Box("chassis", {0, 0.95f, 3.4f}, {kWidth, 0.25f, 0.12f});
    return b.Finish();
}

art::MeshData Van() {
    MeshBuilder b = NewBuilder();
    constexpr float kWidth = 2.0f, kWheel = 0.36f;
    b.Box("chassis", {0, 0.4f, 0}, {kWidth - 0.2f, 0.25f, 4.9f});
    SideProfile(
        b, "van_paint",
        {{-2.5f, 0.45f}, {2.5f, 0.45f}, {2.55f, 0.95f}, {2.2f, 1.2f}, {1.5f, 2.25f}, {-2.45f, 2.3f}, {-2.52f, 2.1f}},
        kWidth);
    // The negative angle tips the glass's top backwards, close to the body's slope of 0.7 back
    // over 1.05 up, about 34 degrees.
    b.Push(Affine::Translate({0, 1.72f, 1.87f}) * Affine::RotateX(-35.0f));
    b.Box("vehicle_glass", {0, 0, 0.0f}, {kWidth - 0.2f, 0.95f, 0.04f});
    b.Pop();
    // The extra 5 mm keeps these 2 cm panels from lying level with the body's side: they sink 5 mm
    // in and stand 15 mm out.
    for (float x : {-kWidth / 2 - 0.005f, kWidth / 2 + 0.005f}) {
        b.Box("vehicle_glass", {x, 1.65f, 1.25f}, {0.02f, 0.6f, 0.8f});
        b.Box("chassis", {x, 1.1f, -0.3f}, {0.02f, 0.04f, 1.4f});  // the sliding door's rail
    }
    for (float z : {1.65f, -1.6f})
        for (float x : {-kWidth / 2 + 0.12f, kWidth / 2 - 0.12f}) Wheel(b, {x, kWheel, z}, kWheel, 0.24f);
    // The headlights sit at y 0.95, where the nose reaches furthest forward, 2.55.
    Lights(b, 2.56f, -2.53f, 0.95f, kWidth / 2);
    b.Box("chassis", {0, 0.55f, 2.56f}, {kWidth, 0.18f, 0.1f});
    b.Box("chassis", {0, 0.55f, -2.53f}, {kWidth, 0.18f, 0.1f});
    return b.Finish();
}

}  // namespace

// The recipes ignore the seed, so a vehicle has the same mesh in every run, and the two cars
// differ only in their paint material. Nothing is built until a recipe's function is called.
std::vector<ModelRecipe> VehicleRecipes() {
    return {
        {"vehicle_car_red", "vehicle", [](std::uint64_t) { return Car("car_paint_red"); }},
        {"vehicle_car_blue", "vehicle", [](std::uint64_t) { return Car("car_paint_blue"); }},
        {"vehicle_truck", "vehicle", [](std::uint64_t) { return Truck(); }},
        {"vehicle_van", "vehicle", [](std::uint64_t) { return Van(); }},
    };
}

}  // namespace artgen
