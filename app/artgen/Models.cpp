/*
 * Joins the catalogue's recipe lists into one and gives the recipes their shared building tools.
 */
#include "app/artgen/Models.h"

#include "app/artgen/Materials.h"

namespace artgen {

MeshBuilder NewBuilder() {
    return MeshBuilder(MaterialMetres);
}

void SideProfile(MeshBuilder& b, const std::string& material, const std::vector<std::array<float, 2>>& zy, float width,
                 float x) {
    // Turned 90 degrees about Y, local x runs along -z and local z along +x.
    std::vector<std::array<float, 2>> outline;
    // Negating z undoes the turn below: a point at z = 2 enters at local x = -2 and ends up at z =
    // 2 again.
    for (const auto& p : zy) outline.push_back({-p[0], p[1]});
    b.Push(Affine::Translate({x, 0, 0}) * Affine::RotateY(90.0f));
    b.Extrude(material, outline, -width / 2, width / 2);
    b.Pop();
}

std::vector<ModelRecipe> ModelRecipes() {
    std::vector<ModelRecipe> all;
    for (auto* list : {BuildingRecipes, VehicleRecipes, PropRecipes, HarbourRecipes, RifleRecipes, CharacterRecipes}) {
        // Each list is a temporary that lives until its loop ends, so its recipes can be moved
        // out.
        for (ModelRecipe& recipe : list()) all.push_back(std::move(recipe));
    }
    return all;
}

}  // namespace artgen
