#pragma once
// The data check of a layout's encounter file (assets/encounters/<layout>.json). Beyond the file's own fields
// it checks what only the layout and its maps can tell:
//
//  - references: every part spawns someone; templates name enemy templates; point ids name spawn points;
//  - routes: a patrol route of one point (an enemy would stand on it forever);
//  - navigation, on every map the layout is played on (from the gameplay scene's layout list and the missions'
//    map names): the map's and the layout's walkable ground and obstacles are baked as the game bakes them,
//    then every spawn point enemies stand on must lie on the mesh, and every cover and patrol point must be
//    on the mesh and reached by a complete path from at least one of those spawn points; every leg of the patrol
//    route (the closing one too) has a complete path; and the whole spawn disc of every wave, not only its
//    centre, snaps to ground connected to the centre;
//  - props, on every such map: every layout prop stands on the map's visible ground, and no enemy spawn point
//    or wave spawn disc reaches into a prop that blocks the way;
//  - lines of fire (a warning): a cover from which a solid prop blocks every shot at the rifle spot.
//
// Problems are reported through engine::AssetProblems with the encounter file and the field ("coverPoints[2]").

#include <cstddef>
#include <string>

namespace content {

// Checks one encounter file (a path under the asset root); returns the number of errors reported.
std::size_t CheckLayoutEncounterFile(const std::string& relativePath);

}  // namespace content
