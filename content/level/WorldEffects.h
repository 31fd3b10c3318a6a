#pragma once
// Builds a map's world effects (WorldEffectsData.h) under its environment object, when the map has a file in
// assets/environment/ named like its map file (sniper_level_1.json); maps without one have none.

#include <string>

namespace engine {
class Transform;
}

namespace content {

inline constexpr const char* kWorldEffectsFolder = "environment/";

void BuildWorldEffects(const std::string& mapFile, engine::Transform& environment);

}  // namespace content
