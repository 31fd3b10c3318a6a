// The harbour's pieces: shipping containers with ribbed walls and door bars, a quay crane on its portal legs
// with a boom over the water, a fishing boat with its wheelhouse and mast, bollards and a pier on piles. All
// stand on their origin, long side along Z where they have one.
#include "app/artgen/Models.h"

namespace artgen {

namespace {

art::MeshData Container(const std::string& paint) {
    MeshBuilder b = NewBuilder();
    constexpr float kWidth = 2.44f, kHeight = 2.59f, kLength = 6.06f;
    b.Box(paint, {0, kHeight / 2, 0}, {kWidth - 0.08f, kHeight - 0.08f, kLength - 0.08f});
    // Corner posts and the top and bottom rails.
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f})
            b.Box("container_frame", {x * (kWidth / 2 - 0.06f), kHeight / 2, z * (kLength / 2 - 0.06f)},
                  {0.12f, kHeight, 0.12f});
        for (float y : {0.06f, kHeight - 0.06f})
            b.Box("container_frame", {x * (kWidth / 2 - 0.06f), y, 0}, {0.12f, 0.12f, kLength});
    }
    // Stiffening ribs along the sides (the painted metal's texture carries the fine corrugation).
    for (float z = -kLength / 2 + 1.2f; z < kLength / 2 - 0.6f; z += 1.2f)
        for (float x : {-1.0f, 1.0f})
            b.Box(paint, {x * (kWidth / 2 - 0.02f), kHeight / 2, z}, {0.06f, kHeight - 0.2f, 0.1f});
    // The doors at the back, with their locking bars.
    for (float x : {-0.75f, -0.35f, 0.35f, 0.75f})
        b.Box("container_frame", {x, kHeight / 2, -kLength / 2 - 0.01f}, {0.05f, kHeight - 0.25f, 0.05f});
    return b.Finish();
}

art::MeshData Crane() {
    MeshBuilder b = NewBuilder();
    constexpr float kSpan = 12.0f, kLegs = 10.0f, kHeight = 22.0f;
    // Four legs on rail bogies, braced across and along.
    for (float x : {-kSpan / 2, kSpan / 2}) {
        for (float z : {-kLegs / 2, kLegs / 2}) {
            b.Box("crane_paint", {x, kHeight / 2, z}, {0.8f, kHeight, 0.8f});
            b.Box("chassis", {x, 0.4f, z}, {1.2f, 0.8f, 2.0f});
        }
        b.Box("crane_paint", {x, 8.0f, 0}, {0.6f, 0.6f, kLegs});
        b.Push(Affine::Translate({x, 8.0f + (kHeight - 8.0f) / 2, 0}) * Affine::RotateX(52.0f));
        b.Box("crane_paint", {}, {0.3f, 0.3f, 17.0f});
        b.Pop();
    }
    for (float z : {-kLegs / 2, kLegs / 2}) b.Box("crane_paint", {0, kHeight, z}, {kSpan + 0.8f, 1.0f, 0.8f});
    // The boom out over the water (+Z) and the back reach with its counterweight, under a head frame.
    for (float x : {-2.0f, 2.0f}) b.Box("crane_paint", {x, kHeight + 1.0f, 8.0f}, {0.7f, 1.2f, 40.0f});
    for (float z = -11.0f; z <= 27.0f; z += 4.0f) b.Box("crane_paint", {0, kHeight + 1.0f, z}, {4.0f, 0.3f, 0.3f});
    b.Box("chassis", {0, kHeight + 1.6f, -10.5f}, {4.6f, 2.4f, 3.0f});
    b.Box("crane_paint", {0, kHeight + 6.0f, -1.0f}, {4.6f, 0.8f, 0.8f});
    for (float x : {-2.0f, 2.0f}) b.Box("crane_paint", {x, kHeight + 3.5f, -1.0f}, {0.6f, 5.0f, 0.6f});
    for (float x : {-1.9f, 1.9f}) {
        b.Push(Affine::Translate({x, kHeight + 4.0f, 12.0f}) * Affine::RotateX(-15.0f));
        b.Box("railing", {}, {0.08f, 0.08f, 26.5f});
        b.Pop();
    }
    // The cab under the boom, with its windows, and the trolley and hoist further out.
    b.Box("crane_cab", {0, kHeight - 1.4f, 6.0f}, {2.4f, 2.0f, 2.6f});
    b.Box("window_glass", {0, kHeight - 1.3f, 7.32f}, {2.0f, 1.2f, 0.04f});
    b.Box("chassis", {0, kHeight + 0.2f, 18.0f}, {3.6f, 0.8f, 2.4f});
    b.Box("railing", {0, kHeight - 4.0f, 18.0f}, {0.1f, 8.0f, 0.1f});
    b.Box("chassis", {0, kHeight - 8.2f, 18.0f}, {2.6f, 0.4f, 1.2f});
    return b.Finish();
}

art::MeshData Boat() {
    MeshBuilder b = NewBuilder();
    constexpr float kBeam = 3.2f;
    // The keel's lowest point is the origin.
    b.Push(Affine::Translate({0, -0.2f, 0}));
    // The hull from its side profile, bow towards +Z, the deck on top and a band at the waterline.
    SideProfile(b, "hull_paint", {{-4.6f, 0.4f}, {3.2f, 0.2f}, {5.2f, 1.5f}, {5.0f, 1.8f}, {-4.7f, 1.6f}}, kBeam);
    SideProfile(b, "hull_band", {{-4.58f, 0.42f}, {3.0f, 0.24f}, {3.6f, 0.6f}, {-4.62f, 0.75f}}, kBeam + 0.04f);
    b.Box("deck_wood", {0, 1.62f, 0}, {kBeam - 0.3f, 0.06f, 8.6f});
    for (float x : {-1.0f, 1.0f}) b.Box("hull_paint", {x * (kBeam / 2 - 0.05f), 1.9f, 0}, {0.1f, 0.5f, 9.4f});
    // The wheelhouse with its windows, roof and mast.
    b.Box("wall_plaster", {0, 2.7f, -1.4f}, {2.2f, 2.1f, 2.6f});
    b.Box("roof_concrete", {0, 3.8f, -1.4f}, {2.5f, 0.12f, 2.9f});
    b.Box("window_glass", {0, 3.0f, -0.09f}, {1.8f, 0.7f, 0.04f});
    for (float x : {-1.11f, 1.11f}) b.Box("window_glass", {x, 3.0f, -1.4f}, {0.04f, 0.6f, 1.8f});
    b.Box("antenna", {0, 5.6f, -1.8f}, {0.12f, 3.6f, 0.12f});
    b.Box("antenna", {0, 6.3f, -1.8f}, {1.6f, 0.08f, 0.08f});
    b.Lathe("barrel_red", {0, 1.65f, 2.6f}, {{0, 0}, {0.35f, 0.0f}, {0.35f, 0.5f}, {0, 0.5f}}, 10);
    b.Pop();
    return b.Finish();
}

art::MeshData Bollard() {
    MeshBuilder b = NewBuilder();
    b.Lathe(
        "bollard_paint", {},
        {{0, 0}, {0.2f, 0}, {0.2f, 0.08f}, {0.13f, 0.12f}, {0.12f, 0.45f}, {0.19f, 0.52f}, {0.19f, 0.6f}, {0, 0.62f}},
        14);
    return b.Finish();
}

art::MeshData Pier() {
    MeshBuilder b = NewBuilder();
    constexpr float kWidth = 4.0f, kLength = 20.0f, kDeck = 1.4f;
    // Piles in pairs every 4 m under stringers, planks across them, a kerb along each side.
    for (float z = -kLength / 2 + 1.0f; z <= kLength / 2 - 0.9f; z += 4.5f) {
        for (float x : {-1.0f, 1.0f}) b.Cylinder("pier_post", {x * (kWidth / 2 - 0.25f), 0, z}, 0.18f, kDeck, 8);
    }
    for (float x : {-1.0f, 1.0f})
        b.Box("pier_post", {x * (kWidth / 2 - 0.25f), kDeck - 0.25f, 0}, {0.25f, 0.3f, kLength});
    for (float z = -kLength / 2 + 0.12f; z < kLength / 2; z += 0.25f)
        b.Box("deck_wood", {0, kDeck - 0.05f, z}, {kWidth, 0.08f, 0.22f});
    for (float x : {-1.0f, 1.0f})
        b.Box("pier_post", {x * (kWidth / 2 - 0.1f), kDeck + 0.08f, 0}, {0.2f, 0.18f, kLength});
    return b.Finish();
}

}  // namespace

std::vector<ModelRecipe> HarbourRecipes() {
    return {
        {"prop_container_red", "prop", [](std::uint64_t) { return Container("container_red"); }},
        {"prop_container_blue", "prop", [](std::uint64_t) { return Container("container_blue"); }},
        {"prop_container_green", "prop", [](std::uint64_t) { return Container("container_green"); }},
        {"harbour_crane", "building", [](std::uint64_t) { return Crane(); }},
        {"vehicle_boat", "vehicle", [](std::uint64_t) { return Boat(); }},
        {"prop_bollard", "prop", [](std::uint64_t) { return Bollard(); }},
        {"harbour_pier", "building", [](std::uint64_t) { return Pier(); }},
    };
}

}  // namespace artgen
