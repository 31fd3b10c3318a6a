// The bake: triangle soup -> voxel tiles -> polygons -> Detour tiles. Every tile is built on its own from the
// triangles that touch it (plus a border so neighbouring tiles agree on their shared edges), which keeps memory
// bounded on large maps and lets an empty tile cost almost nothing.

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavHash.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavText.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Bumped whenever the bake pipeline changes what it produces from the same input.
constexpr std::uint32_t kBakeFormatVersion = 1;
// Detour itself allows at most six vertices per polygon, so a larger value would make
// dtCreateNavMeshData refuse every tile.
constexpr int kVertsPerPoly = 6;

// Sends Recast's own diagnostics to the log; its timers stay off.
class RecastLogContext final : public rcContext {
public:
    // The base constructor switches on both logging and timing, so the timers have to be turned
    // off again here.
    RecastLogContext() : rcContext(true) { enableTimer(false); }

protected:
    // Progress messages are dropped, errors stay errors and whatever is left becomes a warning.
    // The length is clamped at 0 because a negative one would turn into a huge size when cast.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        std::string text = "NavMesh bake: " + std::string(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR) {
            Log::Error(text);
        } else {
            Log::Warning(text);
        }
    }
};

// Recast objects come from its rcAlloc functions and must go back through the matching rcFree
// function, not delete. Held in unique_ptr with these deleters, they are released on each of the
// early returns in BuildTile.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both bounds are inclusive, and a NaN or infinity counts as out of range. A cellSize of 0, for
// example, lies outside 0.01..10, so it is logged and replaced by the default 0.3.
float CheckRange(const char* field, float value, float min, float max, float fallback) {
    if (std::isfinite(value) && value >= min && value <= max) return value;
    Log::Error(NavText("NavMesh settings: %s = %g is outside %g..%g; using %g.", field, static_cast<double>(value),
                       static_cast<double>(min), static_cast<double>(max), static_cast<double>(fallback)));
    return fallback;
}

int CheckRange(const char* field, int value, int min, int max, int fallback) {
    if (value >= min && value <= max) return value;
    Log::Error(NavText("NavMesh settings: %s = %d is outside %d..%d; using %d.", field, value, min, max, fallback));
    return fallback;
}

// Rounds up: the result is the smallest number of bits whose power of two is at least value. So 1
// gives 0, 5 gives 3 and 8 also gives 3. BakeDetourMesh passes at most 16384, which gives 14.
int IntegerLog2(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value) ++bits;
    return bits;
}

// The triangles that survived validation, flattened the way Recast reads them.
struct PreparedGeometry {
    // Holds all input vertices in their original order, including those no kept triangle uses, so
    // the triangle indices stay valid without renumbering.
    std::vector<float> vertices;       // x, y, z per vertex
    std::vector<int> triangles;        // three per triangle
    std::vector<unsigned char> areas;  // Recast area per triangle
    // The bounds enclose the corners of the kept triangles only, walkable or not. A stray or
    // non-finite vertex that belongs to no kept triangle cannot stretch the tile grid.
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    int walkableCount = 0;
};

// Copies the soup, skipping (and counting) triangles with bad indices or non-finite corners, and marks each
// triangle walkable from either side when its slope is within the limit.
PreparedGeometry Prepare(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    PreparedGeometry out;
    const std::size_t vertexCount = geometry.vertices.size();
    out.vertices.resize(vertexCount * 3);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        out.vertices[i * 3 + 0] = geometry.vertices[i].x;
        out.vertices[i * 3 + 1] = geometry.vertices[i].y;
        out.vertices[i * 3 + 2] = geometry.vertices[i].z;
    }
    // Slope is compared through cosines, which avoids an arc cosine per triangle. For the default
    // 45 degrees the limit is about 0.707: a 30 degree slope has a normal with y of 0.866 and
    // passes, a 60 degree one has 0.5 and fails.
    const float walkableCos = std::cos(settings.agentMaxSlope * Mathf::Deg2Rad);
    const std::size_t triangleCount = geometry.TriangleCount();
    out.triangles.reserve(triangleCount * 3);
    out.areas.reserve(triangleCount);
    std::size_t badIndex = 0;
    std::size_t badVertex = 0;
    bool first = true;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const int* tri = &geometry.indices[t * 3];
        bool indicesOk = true;
        // Must come before the vertices are read below. The sign is tested first because a
        // negative index cast to size_t would become a very large number.
        for (int k = 0; k < 3; ++k)
            indicesOk = indicesOk && tri[k] >= 0 && static_cast<std::size_t>(tri[k]) < vertexCount;
        if (!indicesOk) {
            ++badIndex;
            continue;
        }
        const Vector3 a = geometry.vertices[static_cast<std::size_t>(tri[0])];
        const Vector3 b = geometry.vertices[static_cast<std::size_t>(tri[1])];
        const Vector3 c = geometry.vertices[static_cast<std::size_t>(tri[2])];
        if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) {
            ++badVertex;
            continue;
        }
        // Tags may be fewer than triangles; those beyond the end count as walkable, and the
        // mismatch is reported once after the loop.
        const NavMeshArea area = t < geometry.areas.size() ? geometry.areas[t] : NavMeshArea::Walkable;
        unsigned char recastArea = RC_NULL_AREA;
        if (area == NavMeshArea::Walkable) {
            const Vector3 n = Vector3::Cross(b - a, c - a);
            const float length = n.Magnitude();
            // The absolute value makes the winding irrelevant, so a floor with its normal pointing
            // down still counts. A degenerate triangle has a zero-length normal; it skips the
            // division and stays unwalkable.
            if (length > 0.0f && std::fabs(n.y) / length > walkableCos) recastArea = RC_WALKABLE_AREA;
        }
        if (recastArea != RC_NULL_AREA) ++out.walkableCount;
        // Unwalkable triangles are kept as well: they are rasterized as solid matter, so walls and
        // overhangs can block the surface and limit the headroom above it.
        out.triangles.insert(out.triangles.end(), {tri[0], tri[1], tri[2]});
        out.areas.push_back(recastArea);
        for (const Vector3& v : {a, b, c}) {
            // The first kept corner sets the bounds. Starting from the zeros in the struct would
            // drag the origin into the box of a map that lies far from it, and add empty tiles.
            if (first) {
                out.bmin[0] = out.bmax[0] = v.x;
                out.bmin[1] = out.bmax[1] = v.y;
                out.bmin[2] = out.bmax[2] = v.z;
                first = false;
            }
            out.bmin[0] = std::min(out.bmin[0], v.x);
            out.bmin[1] = std::min(out.bmin[1], v.y);
            out.bmin[2] = std::min(out.bmin[2], v.z);
            out.bmax[0] = std::max(out.bmax[0], v.x);
            out.bmax[1] = std::max(out.bmax[1], v.y);
            out.bmax[2] = std::max(out.bmax[2], v.z);
        }
    }
    if (badIndex > 0 || badVertex > 0) {
        Log::Error(
            NavText("NavMesh bake: skipped %zu triangles with an index out of range and %zu with a "
                    "non-finite corner.",
                    badIndex, badVertex));
    }
    if (geometry.areas.size() != triangleCount) {
        Log::Warning(NavText("NavMesh bake: %zu area tags for %zu triangles; untagged triangles count as walkable.",
                             geometry.areas.size(), triangleCount));
    }
    return out;
}

// For every tile, the triangles whose footprint touches the tile grown by the border (compressed rows).
struct TileBins {
    // The triangles of tile i are those from start[i] up to, but not including, start[i + 1].
    // Three tiles holding 2, 0 and 1 triangles give 0, 2, 2, 3.
    std::vector<int> start;      // tilesX * tilesZ + 1 offsets into triangles
    std::vector<int> triangles;  // triangle numbers
};

// Works in two passes over the triangles: the first counts the entries per tile, a running sum
// turns the counts into offsets, and the second writes the triangle numbers. A triangle is listed
// in each tile its grown bounding rectangle overlaps, so large ones appear many times.
TileBins BinTriangles(const PreparedGeometry& geo, int tilesX, int tilesZ, float tileWorld, float border) {
    TileBins bins;
    const int tileCount = tilesX * tilesZ;
    bins.start.assign(static_cast<std::size_t>(tileCount) + 1, 0);
    const int triangleCount = static_cast<int>(geo.areas.size());
    // First and last tile in x, then in z, for each triangle. Both passes read the same stored
    // ranges, so the fill writes exactly as many entries as were counted.
    std::vector<int> range(static_cast<std::size_t>(triangleCount) * 4);
    auto tileOf = [&](float world, float origin, int tiles) {
        // The clamp matters at both ends. The border pushes low edges below tile 0, and geometry
        // exactly two tiles wide has its far edge at floor(2.0) = 2, which must fall into tile 1.
        return std::clamp(static_cast<int>(std::floor((world - origin) / tileWorld)), 0, tiles - 1);
    };
    for (int t = 0; t < triangleCount; ++t) {
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        for (int k = 0; k < 3; ++k) {
            const float* v = &geo.vertices[static_cast<std::size_t>(geo.triangles[t * 3 + k]) * 3];
            if (k == 0 || v[0] < minX) minX = v[0];
            if (k == 0 || v[0] > maxX) maxX = v[0];
            if (k == 0 || v[2] < minZ) minZ = v[2];
            if (k == 0 || v[2] > maxZ) maxZ = v[2];
        }
        int* r = &range[static_cast<std::size_t>(t) * 4];
        // Growing the triangle by the border finds the same overlaps as growing each tile. With
        // the default settings a tile is 38.4 m and the border 1.5 m, so a triangle ending 37.5 m
        // from the origin reaches 39 m and is also given to tile 1.
        r[0] = tileOf(minX - border, geo.bmin[0], tilesX);
        r[1] = tileOf(maxX + border, geo.bmin[0], tilesX);
        r[2] = tileOf(minZ - border, geo.bmin[2], tilesZ);
        r[3] = tileOf(maxZ + border, geo.bmin[2], tilesZ);
        // Each count goes one slot above its tile, so that the running sum below leaves the start
        // of tile i in slot i.
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x) ++bins.start[static_cast<std::size_t>(z * tilesX + x) + 1];
    }
    for (int i = 0; i < tileCount; ++i)
        bins.start[static_cast<std::size_t>(i) + 1] += bins.start[static_cast<std::size_t>(i)];
    bins.triangles.resize(static_cast<std::size_t>(bins.start.back()));
    // The next free slot of each tile. It is a copy because the fill advances it while start must
    // keep the offsets that are returned.
    std::vector<int> fill(bins.start.begin(), bins.start.end() - 1);
    for (int t = 0; t < triangleCount; ++t) {
        const int* r = &range[static_cast<std::size_t>(t) * 4];
        for (int z = r[2]; z <= r[3]; ++z)
            for (int x = r[0]; x <= r[1]; ++x)
                bins.triangles[static_cast<std::size_t>(fill[static_cast<std::size_t>(z * tilesX + x)]++)] = t;
    }
    return bins;
}

// Shared by successive BuildTile calls, which clear the vectors but keep their capacity, so most
// tiles need no new allocation.
struct TileScratch {
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

// Builds one tile; returns its Detour data (dtAlloc'ed) or null when the tile holds no polygon.
unsigned char* BuildTile(rcContext& ctx, const PreparedGeometry& geo, const TileBins& bins, const rcConfig& base,
                         const NavMeshBuildSettings& settings, int tx, int tz, int tilesX, TileScratch& scratch,
                         int& dataSize) {
    dataSize = 0;
    // Row by row in x, the same numbering BinTriangles uses; the two have to change together.
    const int tile = tz * tilesX + tx;
    const int first = bins.start[static_cast<std::size_t>(tile)];
    const int last = bins.start[static_cast<std::size_t>(tile) + 1];
    if (first == last) return nullptr;

    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // The tile's box is widened by the border on all four sides to match cfg.width and cfg.height.
    // By default tile 0 runs from -1.5 m to 39.9 m, which is 41.4 m or 138 cells of 0.3 m. The y
    // range copied from base is left alone.
    cfg.bmin[0] = geo.bmin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[2] = geo.bmin[2] + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = geo.bmin[0] + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[2] = geo.bmin[2] + static_cast<float>(tz + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

    scratch.triangles.clear();
    scratch.areas.clear();
    bool anyWalkable = false;
    for (int i = first; i < last; ++i) {
        const int t = bins.triangles[static_cast<std::size_t>(i)];
        // The copied indices still refer to the full vertex array, which is why the rasterizer is
        // given all of geo.vertices below.
        scratch.triangles.insert(scratch.triangles.end(), &geo.triangles[static_cast<std::size_t>(t) * 3],
                                 &geo.triangles[static_cast<std::size_t>(t) * 3] + 3);
        scratch.areas.push_back(geo.areas[static_cast<std::size_t>(t)]);
        anyWalkable = anyWalkable || geo.areas[static_cast<std::size_t>(t)] != RC_NULL_AREA;
    }
    // A tile with nothing but obstacles cannot yield a polygon, so it ends here before any voxel
    // memory is allocated.
    if (!anyWalkable) return nullptr;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return nullptr;
    }
    const int vertexCount = static_cast<int>(geo.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, geo.vertices.data(), vertexCount, scratch.triangles.data(), scratch.areas.data(),
                              static_cast<int>(scratch.areas.size()), *solid, cfg.walkableClimb)) {
        return nullptr;
    }
    // The order of the filters matters. This one makes low obstacles such as kerbs walkable again
    // when they are within climbing height of a walkable span, so it would undo part of the ledge
    // filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact heightfield holds all that the later steps need, so the solid one is freed now
    // to lower peak memory.
    solid.reset();
    if (chf->spanCount == 0) return nullptr;
    // Pulls the walkable area back from walls and drops by the agent's radius in cells. The
    // agent's centre can then use the mesh right up to its edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;

    // Only the watershed method needs the distance field. The layer method takes no merge size, so
    // mergeRegionArea has no effect on it.
    switch (settings.partition) {
        case NavMeshPartition::Watershed:
            if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
            if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
            break;
        case NavMeshPartition::Monotone:
            if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
                return nullptr;
            }
            break;
        case NavMeshPartition::Layers:
            if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return nullptr;
            break;
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return nullptr;
    }
    if (contours->nconts == 0) return nullptr;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return nullptr;
    }
    // The compact heightfield could not be freed sooner, because the detail mesh samples its
    // heights.
    chf.reset();
    contours.reset();
    if (pmesh->npolys == 0) return nullptr;

    // Recast's walkable area becomes our area 0; the polygon flags carry the area bit the query filter tests.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The remap has to come before the shift. Area 0 gives flag 1, whereas Recast's own
        // walkable value of 63 would be an invalid shift for a 32-bit number.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = static_cast<unsigned char>(NavMeshArea::Walkable);
        pmesh->flags[i] = static_cast<unsigned short>(1u << pmesh->areas[i]);
    }

    dtNavMeshCreateParams params;
    // Zeroing leaves the optional inputs that are not set below, such as off-mesh connections,
    // absent.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, taken from the settings, unlike the cell counts of the same names
    // in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Voxel tops round surface heights up by 0 to one cell; lowering the tile by half a cell centres that
    // error, so agents stand within half a cell height of the real ground.
    const float halfCell = cfg.ch * 0.5f;
    // The bounds come from the polygon mesh and not from cfg, because the contour step has already
    // taken the border off them.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.bmin[1] -= halfCell;
    params.bmax[1] -= halfCell;
    // Detail vertices are world positions and need their own shift, while polygon vertices are
    // cell counts from bmin and move with it. With cells 0.2 m high both go down by 0.1 m.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= halfCell;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error(NavText("NavMesh bake: tile %d,%d could not be encoded (%d polygons, %d vertices).", tx, tz,
                           pmesh->npolys, pmesh->nverts));
        dataSize = 0;
        return nullptr;
    }
    return data;
}

}  // namespace

// Each field is checked on its own, so one bad value does not discard the others. BakeDetourMesh
// does not call this and divides by the cell sizes, so it expects settings that have passed
// through here.
NavMeshBuildSettings ValidateNavMeshSettings(const NavMeshBuildSettings& in) {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s = in;
    s.agentRadius = CheckRange("agentRadius", s.agentRadius, 0.01f, 100.0f, d.agentRadius);
    s.agentHeight = CheckRange("agentHeight", s.agentHeight, 0.01f, 100.0f, d.agentHeight);
    s.agentMaxClimb = CheckRange("agentMaxClimb", s.agentMaxClimb, 0.0f, 100.0f, d.agentMaxClimb);
    s.agentMaxSlope = CheckRange("agentMaxSlope", s.agentMaxSlope, 0.0f, 89.9f, d.agentMaxSlope);
    s.cellSize = CheckRange("cellSize", s.cellSize, 0.01f, 10.0f, d.cellSize);
    s.cellHeight = CheckRange("cellHeight", s.cellHeight, 0.01f, 10.0f, d.cellHeight);
    s.tileSize = CheckRange("tileSize", s.tileSize, 16, 1024, d.tileSize);
    if (s.partition != NavMeshPartition::Watershed && s.partition != NavMeshPartition::Monotone &&
        s.partition != NavMeshPartition::Layers) {
        Log::Error("NavMesh settings: unknown partition; using Watershed.");
        s.partition = NavMeshPartition::Watershed;
    }
    s.minRegionArea = CheckRange("minRegionArea", s.minRegionArea, 0.0f, 1.0e6f, d.minRegionArea);
    s.mergeRegionArea = CheckRange("mergeRegionArea", s.mergeRegionArea, 0.0f, 1.0e6f, d.mergeRegionArea);
    s.maxEdgeLength = CheckRange("maxEdgeLength", s.maxEdgeLength, 0.0f, 1.0e4f, d.maxEdgeLength);
    s.maxEdgeError = CheckRange("maxEdgeError", s.maxEdgeError, 0.0f, 100.0f, d.maxEdgeError);
    s.detailSampleDistance =
        CheckRange("detailSampleDistance", s.detailSampleDistance, 0.0f, 1000.0f, d.detailSampleDistance);
    // The range check above lets 0.5 through because 0 is a legal value meaning no sampling. The
    // gap between 0 and 0.9 therefore needs this second test, which turns 0.5 into the default 6.
    if (s.detailSampleDistance > 0.0f && s.detailSampleDistance < 0.9f) {
        Log::Error(NavText("NavMesh settings: detailSampleDistance = %g must be 0 or at least 0.9; using %g.",
                           static_cast<double>(s.detailSampleDistance), static_cast<double>(d.detailSampleDistance)));
        s.detailSampleDistance = d.detailSampleDistance;
    }
    s.detailSampleMaxError =
        CheckRange("detailSampleMaxError", s.detailSampleMaxError, 0.0f, 1000.0f, d.detailSampleMaxError);
    return s;
}

// The two version numbers make keys change when the bake or Detour's tile format does. Settings
// are added field by field, so a new field must be added here too, or bakes that differ only in it
// would get the same key. Changing the order also changes every key.
std::uint64_t ComputeNavMeshKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    NavHash hash;
    hash.AddValue(kBakeFormatVersion);
    hash.AddValue(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    for (float f :
         {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.minRegionArea,
          s.mergeRegionArea, s.maxEdgeLength, s.maxEdgeError, s.detailSampleDistance, s.detailSampleMaxError}) {
        hash.AddValue(f);
    }
    hash.AddValue(static_cast<std::int32_t>(s.tileSize));
    hash.AddValue(static_cast<std::int32_t>(s.partition));
    // Each array is preceded by its length, so data moving from the end of one array to the start
    // of the next does not produce the same byte sequence.
    hash.AddValue(static_cast<std::uint64_t>(geometry.vertices.size()));
    for (const Vector3& v : geometry.vertices) {
        const float xyz[3] = {v.x, v.y, v.z};
        hash.Add(xyz, sizeof(xyz));
    }
    hash.AddValue(static_cast<std::uint64_t>(geometry.indices.size()));
    hash.Add(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    hash.AddValue(static_cast<std::uint64_t>(geometry.areas.size()));
    hash.Add(geometry.areas.data(), geometry.areas.size() * sizeof(NavMeshArea));
    return hash.Value();
}

// Returns null when there is no usable geometry, too many tiles, a failed initialisation or no
// tile at all. A single tile that fails is skipped, leaving a hole while the rest of the mesh is
// still returned.
DetourMeshPtr BakeDetourMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    InstallNavigationAssertHandlers();
    if (geometry.Empty()) {
        Log::Error(
            "NavMesh bake: the geometry has no triangles; the navigation mesh is empty and every query "
            "answers with no result.");
        return nullptr;
    }
    const PreparedGeometry geo = Prepare(geometry, settings);
    // Used twice: before the tiles are built, when no triangle passes the slope test, and after
    // them, when erosion, headroom or region size has left nothing.
    auto noWalkable = [&] {
        Log::Error(
            NavText("NavMesh bake: none of the %zu triangles gives a walkable surface for an agent of "
                    "radius %g m, height %g m and slope %g degrees; the navigation mesh is empty and every "
                    "query answers with no result.",
                    geometry.TriangleCount(), static_cast<double>(settings.agentRadius),
                    static_cast<double>(settings.agentHeight), static_cast<double>(settings.agentMaxSlope)));
        return nullptr;
    };
    if (geo.walkableCount == 0) return noWalkable();

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // The rounding favours the stricter reading: height and radius go up, climb goes down. The
    // defaults give 2.0 / 0.2 = 10 cells of height, 0.4 / 0.2 = 2 of climb, and 0.5 / 0.3 = 1.67,
    // rounded up to 2, of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxEdgeError;
    // Region sizes are numbers of cells and are not squared: 64 cells of 0.3 m by 0.3 m cover 5.76
    // square metres.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea);
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea);
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = settings.tileSize;
    // Erosion also eats inwards from the edge of the voxel grid. The border must be wider than the
    // radius so that this stays outside the tile proper; the default is 2 + 3 = 5 cells.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Converts cells to metres, as Recast expects here: 6 cells of 0.3 m become 1.8 m. The error
    // limit below is scaled by the cell height in the same way.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    // The vertical range is shared by every tile.
    rcVcopy(cfg.bmin, geo.bmin);
    rcVcopy(cfg.bmax, geo.bmax);

    // Counted in doubles first: absurd coordinates must not overflow the integer grid.
    const double tileWorldSize = static_cast<double>(cfg.tileSize) * static_cast<double>(cfg.cs);
    const double tilesAcross = std::ceil((static_cast<double>(geo.bmax[0]) - geo.bmin[0]) / tileWorldSize);
    const double tilesDeep = std::ceil((static_cast<double>(geo.bmax[2]) - geo.bmin[2]) / tileWorldSize);
    // Written as a negated comparison so that a NaN is refused too. The maximum with 1 gives
    // geometry that is flat along x or z one tile in that direction.
    if (!(std::max(tilesAcross, 1.0) * std::max(tilesDeep, 1.0) <= 16384.0)) {
        Log::Error(
            NavText("NavMesh bake: the geometry spans %.0f x %.0f tiles of %.1f m, more than 16384; raise "
                    "cellSize or tileSize. The navigation mesh is empty and every query answers with no "
                    "result.",
                    tilesAcross, tilesDeep, tileWorldSize));
        return nullptr;
    }
    const int tilesX = std::max(1, static_cast<int>(tilesAcross));
    const int tilesZ = std::max(1, static_cast<int>(tilesDeep));
    // Detour packs tile, polygon and a salt of at least 10 bits into a 32-bit reference, which
    // leaves 22 bits to share. Six tiles take 3 bits and leave 19, or 524288 polygons per tile;
    // the full 16384 tiles take 14 and leave 8, or 256 per tile.
    const int tileBits = IntegerLog2(static_cast<unsigned>(tilesX * tilesZ));
    const int polyBits = 22 - tileBits;

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // The origin and tile size must match the boxes BuildTile computes, since Detour finds the
    // tile for a position from these values.
    rcVcopy(params.orig, geo.bmin);
    params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("NavMesh bake: the navigation mesh could not be initialised.");
        return nullptr;
    }

    RecastLogContext ctx;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    const TileBins bins = BinTriangles(geo, tilesX, tilesZ, params.tileWidth, border);
    TileScratch scratch;
    int tilesAdded = 0;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            int size = 0;
            unsigned char* data = BuildTile(ctx, geo, bins, cfg, settings, tx, tz, tilesX, scratch, size);
            // Null is the normal answer for a tile without walkable ground, so it is passed over
            // without a message.
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh takes ownership of the data, but only if it accepts
            // the tile. After a refusal the buffer still belongs to this loop and is freed here.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                Log::Error(NavText("NavMesh bake: tile %d,%d was refused by the navigation mesh.", tx, tz));
                continue;
            }
            ++tilesAdded;
        }
    }
    if (tilesAdded == 0) return noWalkable();
    return mesh;
}

}  // namespace engine
