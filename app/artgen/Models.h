#pragma once
// The model catalogue: every mesh the generator writes, each made by a recipe from the run's seed. The
// recipes live by kind: Buildings.cpp (the building grammar), Vehicles.cpp, Props.cpp, Rifles.cpp and
// Harbour.cpp (containers, crane, boat, bollards, pier) and Humanoid.cpp (the skinned character).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/art/MeshData.h"
#include "app/artgen/Geometry.h"

namespace artgen {

struct ModelRecipe {
    std::string name;
    std::string category;  // building, vehicle, prop, rifle, character
    std::function<art::MeshData(std::uint64_t seed)> build;
};

std::vector<ModelRecipe> BuildingRecipes();
std::vector<ModelRecipe> VehicleRecipes();
std::vector<ModelRecipe> PropRecipes();
std::vector<ModelRecipe> HarbourRecipes();
std::vector<ModelRecipe> RifleRecipes();
std::vector<ModelRecipe> CharacterRecipes();

// All of the above, in that order.
std::vector<ModelRecipe> ModelRecipes();

// A builder over the material table (Materials.h).
MeshBuilder NewBuilder();

// A convex side profile of (z, y) points (either turn) extruded across the model from x - width/2 to
// x + width/2: bodies of vehicles, rifle stocks.
void SideProfile(MeshBuilder& builder, const std::string& material, const std::vector<std::array<float, 2>>& zy,
                 float width, float x = 0.0f);

// Adds a rifle of the named kind ("kar98", "m24", "awm", "dragunov" or "barrett") to `builder` under its current
// transform: the muzzle towards +Z, the trigger at the origin. Used by the rifle meshes and by the characters' weapon.
void AddRifle(MeshBuilder& builder, const std::string& kind);

}  // namespace artgen
