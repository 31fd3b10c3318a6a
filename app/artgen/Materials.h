#pragma once
// The materials the models name: each a texture and a tint that multiplies its colour map. A model part
// names a material, never a texture, so the same brick can be red on one building and sooty on another.

#include <array>
#include <string>
#include <vector>

namespace artgen {

struct MaterialDef {
    std::string name;
    std::string texture;  // a texture recipe's name
    std::array<float, 3> tint{1, 1, 1};
};

const std::vector<MaterialDef>& Materials();

// The world size of one repeat of `material`'s texture (metres); throws std::out_of_range for a material
// that is not in the table, so a typo in a model stops the generator.
float MaterialMetres(const std::string& material);

}  // namespace artgen
