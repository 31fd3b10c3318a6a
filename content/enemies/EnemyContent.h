#pragma once
// The enemies and encounters as content: the enemy and enemy-bullet templates, the data check of their files,
// and the builder that gives a level layout its encounter.
//
// A layout's encounter lives in assets/encounters/<layout>.json (LayoutEncounterData), <layout> being the name
// of the layout's file under levels/layouts/ without ".json"; the layout files themselves are not touched.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class TacEnemyEncounterSpawner;
}

namespace content {

// Registers the enemy templates (kEnemyTemplates) and the enemy bullet with the current Engine.
void RegisterEnemyContent();

// Declares the enemy and encounter files to the data check (engine::Assets): enemy types, health and ragdoll
// configs, the enemy animation graph and every encounter, whose check also bakes the layout's navigation over
// each map it is played on and reports unreachable cover and patrol points, spawn points off the mesh, routes
// of one point and references to unknown points or templates. The five behaviour config folders are declared
// by game::RegisterEnemyConfigAssetChecks.
void RegisterEnemyAssetChecks();

// "encounters/<stem>.json" for a layout file such as "levels/layouts/layout01.json".
std::string EncounterFileForLayout(std::string_view layoutFile);

// Builds the encounter of the layout read from `layoutFile` under `layout`: the spawn, cover and patrol points,
// the enemy bullet pool and the spawner, whose enemies aim at `playerTarget` (the rifle spot). Returns the
// spawner, or nullptr (logged) when the layout has no encounter file. Call while the layout is being built
// (inactive): everything wakes when the level shows the layout.
game::TacEnemyEncounterSpawner* BuildLayoutEncounter(engine::GameObject& layout, std::string_view layoutFile,
                                                     engine::Transform* playerTarget);

}  // namespace content
