#pragma once
// A baked navigation mesh and the queries on it: nearest point within a radius and paths with their corners.
// Baked from a triangle soup (NavMeshGeometry) for one agent size (NavMeshBuildSettings), optionally through an
// on-disk cache keyed by a hash of the geometry and the settings. A NavMesh owns its data; it is move-only.
//
// A mesh that could not be baked (no triangles, nothing walkable) is empty: the bake logged one error, and every
// query on it answers "no result" (false / Invalid), never garbage. A default-constructed NavMesh is empty too.
//
// The surface is sampled on a voxel grid: it keeps agentRadius (up to one cellSize more) from walls and follows the
// geometry, within half a cellHeight.
//
// Queries are not thread-safe (they share scratch space); the engine runs them on the main thread.

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct NavMeshImpl;

struct NavMeshBakeOptions {
    // Folder for cache files (created when missing); empty: never read or write a cache.
    std::string cacheFolder;
};

// Sizes of a mesh, for dumps and tests.
struct NavMeshStats {
    int tileCount = 0;
    int polygonCount = 0;
    int vertexCount = 0;        // polygon vertices (the detail mesh is not counted)
    std::size_t dataBytes = 0;  // Detour tile data
    Bounds bounds;              // of every tile; zero for an empty mesh
};

class NavMesh {
public:
    // Area mask with every area allowed.
    static constexpr int AllAreas = -1;

    NavMesh();  // empty
    ~NavMesh();
    NavMesh(NavMesh&& other) noexcept;
    NavMesh& operator=(NavMesh&& other) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes, or loads the cache file of the same key when options.cacheFolder is set. A missing, damaged or
    // mismatched cache file means a bake (damaged and mismatched ones are logged) whose result is then written.
    // Out-of-range settings are logged and replaced by their defaults. Never fails: see Empty().
    static NavMesh Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {},
                        const NavMeshBakeOptions& options = {});
    // The cache key Bake uses for this input.
    static std::uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    // True when the mesh has no polygon: every query answers with no result.
    bool Empty() const;
    // True when the last Bake came from a cache file.
    bool LoadedFromCache() const;
    std::uint64_t Key() const;
    const NavMeshBuildSettings& Settings() const;
    NavMeshStats Stats() const;

    // The nearest point of the mesh within maxDistance metres (>= 0) of source, on polygons of areaMask. False
    // (and hit.hit false) when there is none; a negative or non-finite radius or point is logged and gives false.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas) const;

    // The path from `from` to `to` over polygons of areaMask. Both points are first put on the mesh: the nearest
    // polygon within QueryExtents() (a box around each point). Returns true with a Complete or Partial path; a
    // Partial path ends at the reachable point nearest to `to`. False with an Invalid, empty path when either
    // point is off the mesh or the mesh is empty.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, int areaMask = AllAreas) const;

    // Half-size, in metres, of the box in which a point is looked up on the mesh by paths and agents
    // (from the agent size: horizontally twice the radius but at least 1 m, vertically the agent height).
    Vector3 QueryExtents() const;

    // A text summary: key, cache origin, settings, tiles, polygons, vertices, bounds, one line per tile.
    std::string DebugDump() const;

    // For the navigation module itself (agents walk on the Detour data).
    NavMeshImpl* Impl() const { return _impl.get(); }

private:
    std::unique_ptr<NavMeshImpl> _impl;
};

}  // namespace engine
