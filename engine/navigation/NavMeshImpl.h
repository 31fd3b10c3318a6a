#pragma once
// Internal to the navigation module: the Detour objects behind a NavMesh, the bake pipeline and the cache
// file. Nothing outside engine/navigation includes this header, so the rest of the engine never sees Detour.

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

// Limits of one path query. Paths longer than this many polygons come back partial.
inline constexpr int kNavMaxPathPolygons = 2048;
inline constexpr int kNavQueryNodes = 8192;

struct NavMeshImpl {
    DetourMeshPtr mesh;    // null for an empty mesh
    DetourQueryPtr query;  // null for an empty mesh
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    std::uint64_t key = 0;
    bool fromCache = false;
    float extents[3] = {1.0f, 2.0f, 1.0f};  // half-size of the box that puts path end points on the mesh

    // Scratch space reused by every query (single-threaded by contract).
    std::vector<dtPolyRef> polygons;
    std::vector<float> straight;
    std::vector<unsigned char> straightFlags;
    std::vector<dtPolyRef> straightRefs;

    // Sets the filter to the given area mask.
    void UseAreaMask(int areaMask) {
        filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    }
    // Takes ownership of a built mesh and makes its query object. False (and logs) when Detour refuses.
    bool Adopt(DetourMeshPtr built);
};

// Makes sure Recast and Detour report failed assertions through the log instead of aborting.
void InstallNavigationAssertHandlers();

// Settings with every out-of-range field logged and replaced by its default.
NavMeshBuildSettings ValidateNavMeshSettings(const NavMeshBuildSettings& settings);

// The cache key of a bake: geometry arrays, validated settings and the data format versions.
std::uint64_t ComputeNavMeshKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& validSettings);

// Runs the tiled Recast bake and assembles the Detour mesh. Null when there is nothing walkable (one error
// logged) or Recast failed (logged).
DetourMeshPtr BakeDetourMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& validSettings);

// Cache files: one per key in the folder. Load returns null (and logs a warning when a file exists but is
// damaged, of another version or of another key); Save logs a warning on failure.
std::string NavMeshCachePath(const std::string& folder, std::uint64_t key);
DetourMeshPtr LoadNavMeshCache(const std::string& path, std::uint64_t key);
bool SaveNavMeshCache(const std::string& path, std::uint64_t key, const dtNavMesh& mesh);

}  // namespace engine
