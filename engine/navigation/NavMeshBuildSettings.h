#pragma once
// How a navigation mesh is baked: the agent it is baked for and the voxel grid the surface is sampled on.
// A plain value; every field is part of the cache key, so two bakes with equal settings and equal geometry
// share one cache file. Out-of-range fields are reported by the bake, which then uses the default instead.

namespace engine {

// How walkable cells are grouped into regions before they become polygons.
enum class NavMeshPartition {
    Watershed,  // best polygons, slowest; the default
    Monotone,   // fastest, long thin polygons
    Layers,     // between the two
};

struct NavMeshBuildSettings {
    // The agent the surface is carved for.
    float agentRadius = 0.5f;     // m, > 0: the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;     // m, > 0: lower overhangs are not walkable
    float agentMaxClimb = 0.4f;   // m, >= 0: steps up to this height are walked over
    float agentMaxSlope = 45.0f;  // degrees, 0..89.9: steeper triangles are not walkable

    // The voxel grid.
    float cellSize = 0.3f;    // m, horizontal voxel size, 0.01..10
    float cellHeight = 0.2f;  // m, vertical voxel size, 0.01..10
    int tileSize = 128;       // cells per tile side, 16..1024; large maps become a grid of tiles

    // Polygon shaping.
    NavMeshPartition partition = NavMeshPartition::Watershed;
    float minRegionArea = 64.0f;        // cells: smaller isolated patches are dropped
    float mergeRegionArea = 400.0f;     // cells: smaller regions merge into their neighbours
    float maxEdgeLength = 12.0f;        // m, >= 0: longer outline edges are split (0: never)
    float maxEdgeError = 1.3f;          // cells, >= 0: how far a simplified outline may stray
    float detailSampleDistance = 6.0f;  // cells, 0 or >= 0.9: height detail sampling step (0: flat polygons)
    float detailSampleMaxError = 1.0f;  // cell heights, >= 0: allowed height error of the detail mesh
};

}  // namespace engine
