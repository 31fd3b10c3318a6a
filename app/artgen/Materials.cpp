/*
 * Keeps the fixed table that gives each material its texture and tint, and tells how many metres
 * one repeat of a material's texture covers. The size lookup joins the table with the texture
 * recipes on the texture name and keeps the result. Both are built on first use and then shared by
 * later callers, so nothing has to be set up beforehand. NewBuilder hands MaterialMetres to the
 * mesh builder, so a size is found by material name alone.
 */
#include "app/artgen/Materials.h"

#include <map>
#include <stdexcept>

#include "app/artgen/Textures.h"

namespace artgen {

// The table is a function-local static: it is built once, on the first call, and the returned
// reference stays valid until static objects are destroyed at exit. Building it on demand lets
// MaterialMetres use it without depending on initialisation order.
const std::vector<MaterialDef>& Materials() {
    // The tint is a multiplier, not a colour: {1, 1, 1} leaves the texture as it is, and a channel
    // above 1 brightens it, as in lamp_light's 2.6 red. A texture name must match a texture recipe
    // exactly, or MaterialMetres throws whatever material it is asked for. Names must be unique,
    // since a repeated one would replace the earlier row's size in that lookup.
    static const std::vector<MaterialDef> table = {
        // Buildings.
        {"wall_plaster", "plaster", {1.0f, 0.97f, 0.92f}},
        {"wall_plaster_ochre", "plaster", {1.0f, 0.86f, 0.64f}},
        {"wall_plaster_blue", "plaster", {0.78f, 0.86f, 0.95f}},
        {"wall_brick", "brick", {1, 1, 1}},
        {"wall_brick_sooty", "brick", {0.72f, 0.68f, 0.66f}},
        {"wall_concrete", "concrete", {1, 1, 1}},
        {"trim_concrete", "concrete", {1.12f, 1.1f, 1.05f}},
        {"roof_concrete", "concrete", {0.78f, 0.78f, 0.8f}},
        {"window_frame", "metal_painted", {0.95f, 0.95f, 0.93f}},
        {"window_glass", "glass", {1, 1, 1}},
        {"door_wood", "wood", {0.8f, 0.62f, 0.5f}},
        {"door_metal", "metal_painted", {0.42f, 0.47f, 0.5f}},
        {"railing", "metal_painted", {0.25f, 0.26f, 0.27f}},
        {"water_tank", "metal_rusted", {1, 1, 1}},
        {"antenna", "metal_painted", {0.6f, 0.62f, 0.64f}},
        {"sign_red", "metal_painted", {0.85f, 0.18f, 0.14f}},
        {"sign_white", "metal_painted", {1.0f, 1.0f, 0.97f}},
        {"awning", "canvas", {1.2f, 0.55f, 0.45f}},
        // Ground.
        {"ground_asphalt", "asphalt", {1, 1, 1}},
        {"ground_snow", "snow", {1, 1, 1}},
        {"ground_sand", "sand", {1, 1, 1}},
        {"ground_rock", "rock", {1, 1, 1}},
        // Vehicles.
        {"car_paint_red", "metal_painted", {0.72f, 0.12f, 0.1f}},
        {"car_paint_blue", "metal_painted", {0.16f, 0.3f, 0.58f}},
        {"truck_paint", "metal_painted", {0.45f, 0.5f, 0.36f}},
        {"van_paint", "metal_painted", {0.92f, 0.92f, 0.9f}},
        {"vehicle_glass", "glass", {0.8f, 0.85f, 0.9f}},
        {"tyre", "asphalt", {0.55f, 0.55f, 0.55f}},
        {"wheel_hub", "metal_painted", {0.7f, 0.7f, 0.72f}},
        {"headlight", "glass", {2.4f, 2.3f, 2.0f}},
        {"tail_light", "glass", {2.2f, 0.4f, 0.3f}},
        {"chassis", "metal_painted", {0.2f, 0.2f, 0.21f}},
        // Props.
        {"barrel_blue", "metal_painted", {0.2f, 0.35f, 0.62f}},
        {"barrel_red", "metal_painted", {0.75f, 0.16f, 0.1f}},
        {"barrel_rust", "metal_rusted", {1, 1, 1}},
        {"gas_tank", "metal_painted", {0.95f, 0.95f, 0.92f}},
        {"gas_tank_band", "metal_painted", {0.8f, 0.15f, 0.1f}},
        {"crate_wood", "wood", {1, 1, 1}},
        {"crate_frame", "wood", {0.75f, 0.7f, 0.65f}},
        {"sandbag", "canvas", {1.1f, 1.02f, 0.85f}},
        {"fence_wood", "wood", {0.85f, 0.8f, 0.72f}},
        {"fence_metal", "metal_painted", {0.5f, 0.52f, 0.54f}},
        {"barrier_concrete", "concrete", {1.05f, 1.05f, 1.02f}},
        {"barrier_stripe", "metal_painted", {0.9f, 0.2f, 0.12f}},
        {"lamp_pole", "metal_painted", {0.3f, 0.32f, 0.33f}},
        {"lamp_light", "glass", {2.6f, 2.4f, 1.9f}},
        {"bench_wood", "wood", {0.9f, 0.75f, 0.6f}},
        {"bench_metal", "metal_painted", {0.2f, 0.24f, 0.2f}},
        {"tent_canvas", "canvas", {0.9f, 0.95f, 0.75f}},
        {"tent_pole", "wood", {0.7f, 0.65f, 0.6f}},
        {"rock", "rock", {1, 1, 1}},
        {"bark", "bark", {1, 1, 1}},
        {"leaves", "foliage", {1, 1, 1}},
        {"palm_leaves", "foliage", {1.1f, 1.15f, 0.85f}},
        {"palm_bark", "bark", {1.3f, 1.15f, 0.95f}},
        // Harbour.
        {"container_red", "metal_painted", {0.7f, 0.2f, 0.14f}},
        {"container_blue", "metal_painted", {0.18f, 0.36f, 0.6f}},
        {"container_green", "metal_painted", {0.24f, 0.48f, 0.32f}},
        {"container_frame", "metal_rusted", {0.8f, 0.78f, 0.76f}},
        {"crane_paint", "metal_painted", {0.95f, 0.72f, 0.12f}},
        {"crane_cab", "metal_painted", {0.9f, 0.9f, 0.88f}},
        {"hull_paint", "metal_painted", {0.9f, 0.92f, 0.95f}},
        {"hull_band", "metal_painted", {0.2f, 0.3f, 0.55f}},
        {"deck_wood", "wood", {0.85f, 0.72f, 0.58f}},
        {"pier_post", "wood", {0.5f, 0.42f, 0.36f}},
        {"bollard_paint", "metal_painted", {0.2f, 0.2f, 0.22f}},
        // Rifles.
        {"rifle_wood", "wood", {0.75f, 0.55f, 0.4f}},
        {"rifle_synthetic", "canvas", {0.45f, 0.48f, 0.4f}},
        {"rifle_green", "canvas", {0.42f, 0.5f, 0.3f}},
        {"rifle_wood_dark", "wood", {0.55f, 0.32f, 0.2f}},
        {"rifle_metal", "metal_painted", {0.16f, 0.16f, 0.17f}},
        {"rifle_bolt", "metal_painted", {0.62f, 0.62f, 0.64f}},
        {"scope_body", "metal_painted", {0.12f, 0.12f, 0.13f}},
        {"scope_lens", "glass", {0.6f, 0.9f, 1.3f}},
        // Characters.
        {"skin", "plaster", {0.9f, 0.68f, 0.55f}},
        {"uniform", "uniform", {1, 1, 1}},
        {"uniform_camo", "camouflage", {1, 1, 1}},
        {"uniform_blue", "uniform", {0.55f, 0.75f, 1.35f}},
        {"uniform_orange", "uniform", {1.9f, 1.05f, 0.45f}},
        {"vest", "canvas", {0.55f, 0.58f, 0.45f}},
        {"helmet", "metal_painted", {0.42f, 0.46f, 0.34f}},
        {"cap", "uniform", {0.8f, 0.8f, 0.8f}},
        {"boots", "uniform", {0.32f, 0.28f, 0.24f}},
        {"armband", "uniform", {1.9f, 0.35f, 0.3f}},
    };
    return table;
}

float MaterialMetres(const std::string& material) {
    // The lambda runs when the first call reaches it, and later calls only search the finished
    // map. If it throws, the static counts as not initialised and the next call runs it again.
    static const std::map<std::string, float> metres = [] {
        std::map<std::string, float> textureMetres, out;
        for (const TextureRecipe& recipe : TextureRecipes()) textureMetres[recipe.name] = recipe.metres;
        // Uses at(), not operator[]: a material whose texture has no recipe throws
        // std::out_of_range here, where operator[] would quietly store a size of 0. The tint plays
        // no part, so wall_brick and wall_brick_sooty both take the brick recipe's metres.
        for (const MaterialDef& m : Materials()) out[m.name] = textureMetres.at(m.texture);
        return out;
    }();
    const auto found = metres.find(material);
    // The message carries the name that was asked for, so the typo can be found from the error
    // alone.
    if (found == metres.end()) throw std::out_of_range("unknown material " + material);
    return found->second;
}

}  // namespace artgen
