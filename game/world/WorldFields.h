#pragma once
// Holding an authored field to its editor range when a component is created: a value outside is logged once
// (naming the component and the field) and replaced by the nearest end.

#include <string_view>

namespace game::world {

float HeldToRange(std::string_view component, std::string_view field, float value, float min, float max);

}  // namespace game::world
