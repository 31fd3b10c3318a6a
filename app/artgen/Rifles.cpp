// The player's rifles with every part a player looks at when the scope is down: stock, receiver, barrel,
// bolt with its handle and knob, trigger and guard, and the scope on its rings with glass at both ends.
// The muzzle points along +Z, the trigger sits at the origin.
#include "app/artgen/Models.h"

namespace artgen {

namespace {

struct RifleShape {
    std::string stock;   // material
    float barrelLength;  // from the receiver's front, metres
    float barrelRadius;
    bool heavyStock;           // a synthetic stock with a high comb and a vertical grip
    bool muzzleBrake = false;  // a chunky brake at the muzzle (the big calibres)
    bool magazine = false;     // a detachable box magazine under the receiver
    float scopeScale = 1.0f;   // the scope's girth
};

RifleShape ShapeOf(const std::string& kind) {
    if (kind == "m24") return {"rifle_synthetic", 0.61f, 0.011f, true};
    if (kind == "awm") return {"rifle_green", 0.66f, 0.012f, true, true, true, 1.1f};
    if (kind == "dragunov") return {"rifle_wood_dark", 0.62f, 0.0085f, false, false, true, 0.85f};
    if (kind == "barrett") return {"rifle_metal", 0.74f, 0.016f, true, true, true, 1.25f};
    return {"rifle_wood", 0.6f, 0.0095f, false};
}

// A piece along +Z: the lathe profile's height becomes the length.
void AlongZ(MeshBuilder& b, const std::string& material, Vec3 at, const std::vector<std::array<float, 2>>& profile,
            int sides) {
    b.Push(Affine::Translate(at) * Affine::RotateX(90.0f));
    b.Lathe(material, {}, profile, sides);
    b.Pop();
}

}  // namespace

void AddRifle(MeshBuilder& b, const std::string& kind) {
    const RifleShape shape = ShapeOf(kind);
    constexpr float kStockWidth = 0.045f;
    // The stock in convex pieces: butt, wrist (the grip) and fore-end under the barrel.
    if (shape.heavyStock) {
        SideProfile(b, shape.stock, {{-0.47f, -0.13f}, {-0.2f, -0.07f}, {-0.2f, 0.02f}, {-0.47f, 0.035f}}, kStockWidth);
        SideProfile(b, shape.stock, {{-0.2f, -0.07f}, {-0.06f, -0.11f}, {0.0f, -0.04f}, {0.0f, 0.0f}, {-0.2f, 0.02f}},
                    kStockWidth * 0.9f);
    } else {
        SideProfile(b, shape.stock, {{-0.47f, -0.14f}, {-0.22f, -0.06f}, {-0.22f, 0.0f}, {-0.47f, 0.03f}}, kStockWidth);
        SideProfile(b, shape.stock, {{-0.22f, -0.06f}, {-0.04f, -0.05f}, {0.0f, -0.02f}, {0.0f, 0.0f}, {-0.22f, 0.0f}},
                    kStockWidth * 0.75f);
    }
    SideProfile(b, shape.stock, {{0.0f, -0.045f}, {0.48f, -0.03f}, {0.5f, -0.012f}, {0.5f, 0.0f}, {0.0f, 0.0f}},
                kStockWidth * 0.9f);
    b.Box("rifle_metal", {0, -0.075f, -0.475f}, {kStockWidth + 0.004f, 0.13f, 0.012f});  // butt plate
    // Receiver and barrel.
    AlongZ(b, "rifle_metal", {0, 0.012f, -0.13f}, {{0, 0}, {0.017f, 0}, {0.017f, 0.0f}, {0.017f, 0.26f}, {0.0f, 0.26f}},
           14);
    const float r = shape.barrelRadius;
    AlongZ(b, "rifle_metal", {0, 0.012f, 0.12f},
           {{0, 0},
            {r * 1.5f, 0},
            {r * 1.4f, 0.05f},
            {r, 0.12f},
            {r * 0.85f, shape.barrelLength},
            {r * 0.5f, shape.barrelLength},
            {0.0f, shape.barrelLength - 0.01f}},
           12);
    // The bolt: its body behind the receiver, the handle sticking out to the right, ending in a knob.
    AlongZ(b, "rifle_bolt", {0, 0.014f, -0.2f}, {{0, 0}, {0.011f, 0}, {0.012f, 0.012f}, {0.012f, 0.08f}, {0, 0.08f}},
           12);
    b.Push(Affine::Translate({0.012f, 0.014f, -0.1f}) * Affine::RotateZ(-70.0f));
    b.Cylinder("rifle_bolt", {}, 0.005f, 0.06f, 8, false);
    b.Pop();
    b.Sphere("rifle_bolt", {0.068f, -0.006f, -0.1f}, {0.011f, 0.011f, 0.011f}, 10, 6);
    if (shape.muzzleBrake) {
        // A brake with side ports: two blocks with a gap, wider than the barrel.
        const float end = 0.12f + shape.barrelLength;
        b.Box("rifle_metal", {0, 0.012f, end - 0.025f}, {r * 3.2f, r * 2.6f, 0.03f});
        b.Box("rifle_metal", {0, 0.012f, end + 0.015f}, {r * 3.2f, r * 2.6f, 0.03f});
    }
    if (shape.magazine) b.Box("rifle_metal", {0, -0.085f, 0.07f}, {0.03f, 0.08f, 0.075f});
    // Trigger, guard and the magazine's floor plate.
    b.Box("rifle_metal", {0, -0.03f, 0.0f}, {0.006f, 0.03f, 0.008f});
    b.Box("rifle_metal", {0, -0.055f, 0.0f}, {0.012f, 0.005f, 0.08f});
    b.Box("rifle_metal", {0, -0.035f, 0.038f}, {0.012f, 0.04f, 0.005f});
    b.Box("rifle_metal", {0, -0.049f, 0.09f}, {0.03f, 0.006f, 0.08f});
    // The scope on two rings: objective bell forward, eyepiece behind, lenses flush in both ends.
    constexpr float kScopeY = 0.072f, kScopeBack = -0.17f;
    const float g = shape.scopeScale;
    for (float z : {-0.06f, 0.08f}) {
        b.Box("scope_body", {0, 0.045f, z}, {0.016f, 0.04f, 0.018f});
        AlongZ(b, "scope_body", {0, kScopeY, z - 0.01f}, {{0.0165f, 0}, {0.0165f, 0.02f}}, 12);
    }
    AlongZ(b, "scope_body", {0, kScopeY, kScopeBack},
           {{0.0f, 0.004f},
            {0.02f * g, 0.004f},
            {0.021f * g, 0.0f},
            {0.021f * g, 0.0f},
            {0.021f * g, 0.06f},
            {0.013f * g, 0.09f},
            {0.013f * g, 0.2f},
            {0.016f * g, 0.2f},
            {0.016f * g, 0.22f},
            {0.013f * g, 0.22f},
            {0.013f * g, 0.27f},
            {0.025f * g, 0.33f},
            {0.025f * g, 0.38f},
            {0.025f * g, 0.38f},
            {0.0f, 0.376f}},
           18);
    AlongZ(b, "scope_lens", {0, kScopeY, kScopeBack + 0.002f},
           {{0, 0}, {0.018f * g, 0.0f}, {0.018f * g, 0.0f}, {0.0f, 0.001f}}, 16);
    AlongZ(b, "scope_lens", {0, kScopeY, kScopeBack + 0.372f},
           {{0.0f, 0.0f}, {0.022f * g, 0.004f}, {0.022f * g, 0.004f}, {0, 0.006f}}, 16);
    // The turrets on top and to the right.
    b.Cylinder("scope_body", {0, kScopeY + 0.012f, 0.03f}, 0.011f, 0.018f, 12);
    b.Push(Affine::Translate({0.012f, kScopeY, 0.03f}) * Affine::RotateZ(-90.0f));
    b.Cylinder("scope_body", {}, 0.011f, 0.016f, 12);
    b.Pop();
}

std::vector<ModelRecipe> RifleRecipes() {
    std::vector<ModelRecipe> out;
    for (const char* kind : {"kar98", "m24", "awm", "dragunov", "barrett"}) {
        out.push_back({std::string("rifle_") + kind, "rifle", [kind = std::string(kind)](std::uint64_t) {
                           MeshBuilder b = NewBuilder();
                           AddRifle(b, kind);
                           return b.Finish();
                       }});
    }
    return out;
}

}  // namespace artgen
