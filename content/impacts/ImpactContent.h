#pragma once
// The impact effects and decals every gameplay scene pools, one of each per surface the maps use (concrete,
// metal, wood, sand, snow, glass, flesh, the explosion and the Default fallback), and the library file that maps
// surfaces to them. Each template's root carries a PooledTimedDespawn, so every copy goes back to its pool.
// Effects are layered particle bursts (dust, chips, sparks, drops, a flash, smoke, each with its own look) that
// play each time their copy is activated and last under the spawner's 2 s; decals are small blended quads
// facing along their forward axis (+Z), drawn on top of the struck surface, that fade out before they go back.

#include <string_view>
#include <vector>

#include "game/ballistics/Pooler.h"

namespace engine {
class Transform;
}

namespace content {

// The library the rifles name and the gameplay scene's spawner starts with.
inline constexpr std::string_view kImpactLibraryFile = "impacts/impact_library.json";

// Registers the effect and decal templates with the current Engine.
void RegisterImpactContent();
// The names of every registered effect and decal template.
std::vector<std::string_view> ImpactTemplateNames();
// Pool entries for every effect and decal template, their copies under `container` (nullptr: scene roots).
std::vector<game::Pooler::Pool> ImpactPoolEntries(engine::Transform* container);

}  // namespace content
