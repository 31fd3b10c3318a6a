// Bake, cached load and path queries through our API, each beside the same work done directly with Recast and
// Detour on the same triangles, settings and mesh, so the two can be compared within one run.

#include "NavBenchWorld.h"

#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

// The textbook tiled pipeline, written against the libraries alone: mark walkable triangles once, then per tile
// rasterise every triangle (Recast clips them to the tile), filter, partition, trace and triangulate.
dtNavMesh* RawTiledBake(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshBuildSettings& s) {
    rcContext ctx(false);
    const int nv = static_cast<int>(verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), nv, bmin, bmax);
    // Zero is Recast's null area. rcMarkWalkableTriangles only raises the triangles within the
    // slope limit, so steeper ones keep zero and still rasterise as solid obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), nv, tris.data(), nt, areas.data());

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so converting to whole cells never makes
    // the agent smaller or a better climber than asked. A radius of 0.5 m on 0.3 m cells becomes 2
    // cells, not 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea);
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Each tile is built with a margin of its neighbours' geometry, so erosion and region building
    // see past the tile edge and adjoining tiles meet. With 128-cell tiles and a radius of 2 cells
    // the border is 5 and the grid is 138 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    // Rounds up so a partly covered last tile is still built. The 200 m ground on 0.3 m cells
    // gives 667 cells, and (667 + 127) / 128 is 6 tiles a side.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Finds the smallest power of two that holds all tiles: 36 tiles need 6 bits, so maxTiles is
    // 64 and 16 bits remain for polygons. Tile and polygon bits share 22, which leaves 10 of a
    // 32-bit dtPolyRef for the salt, the least that init accepts.
    int tileBits = 0;
    while ((1 << tileBits) < tw * th) ++tileBits;
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(&params);

    const float tcs = static_cast<float>(cfg.tileSize) * cfg.cs;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            rcConfig tc = cfg;
            // The bounds grow by the border on both sides and must stay in step with cfg.width and
            // cfg.height. Height is not tiled, so y spans the whole map.
            tc.bmin[0] = bmin[0] + static_cast<float>(x) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            tc.bmin[1] = bmin[1];
            tc.bmin[2] = bmin[2] + static_cast<float>(y) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            tc.bmax[0] = bmin[0] + static_cast<float>(x + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;
            tc.bmax[1] = bmax[1];
            tc.bmax[2] = bmin[2] + static_cast<float>(y + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;
            rcHeightfield* solid = rcAllocHeightfield();
            rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch);
            rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, tc.walkableClimb);
            // The order matters: this filter can make spans walkable again, so the ledge filter
            // has to run after it or its result would be undone.
            rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf);
            rcFreeHeightField(solid);
            rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf);
            // rcBuildRegions partitions by watershed and reads this distance field, which in turn
            // must be computed after erosion has shrunk the walkable area by the agent's radius.
            rcBuildDistanceField(&ctx, *chf);
            rcBuildRegions(&ctx, *chf, tc.borderSize, tc.minRegionArea, tc.mergeRegionArea);
            rcContourSet* cset = rcAllocContourSet();
            rcBuildContours(&ctx, *chf, tc.maxSimplificationError, tc.maxEdgeLen, *cset);
            rcPolyMesh* pmesh = rcAllocPolyMesh();
            rcBuildPolyMesh(&ctx, *cset, tc.maxVertsPerPoly, *pmesh);
            rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
            // Detail heights are sampled from the compact heightfield, so chf can be freed only
            // after this call.
            rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, tc.detailSampleDist, tc.detailSampleMaxError, *dmesh);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            if (pmesh->npolys > 0) {
                for (int i = 0; i < pmesh->npolys; ++i) {
                    // Flags must be non-zero, because a default dtQueryFilter rejects a polygon
                    // that shares no bit with its include mask. The walkable area id is remapped
                    // to area 0.
                    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
                    pmesh->flags[i] = 1;
                }
                dtNavMeshCreateParams p;
                std::memset(&p, 0, sizeof(p));
                p.verts = pmesh->verts;
                p.vertCount = pmesh->nverts;
                p.polys = pmesh->polys;
                p.polyAreas = pmesh->areas;
                p.polyFlags = pmesh->flags;
                p.polyCount = pmesh->npolys;
                p.nvp = pmesh->nvp;
                p.detailMeshes = dmesh->meshes;
                p.detailVerts = dmesh->verts;
                p.detailVertsCount = dmesh->nverts;
                p.detailTris = dmesh->tris;
                p.detailTriCount = dmesh->ntris;
                p.walkableHeight = s.agentHeight;
                p.walkableRadius = s.agentRadius;
                p.walkableClimb = s.agentMaxClimb;
                p.tileX = x;
                p.tileY = y;
                // These bounds come from the polygon mesh rather than from tc, because
                // rcBuildContours has already taken the border off them. Using tc.bmin would shift
                // the tile by the border width.
                rcVcopy(p.bmin, pmesh->bmin);
                rcVcopy(p.bmax, pmesh->bmax);
                p.cs = tc.cs;
                p.ch = tc.ch;
                p.buildBvTree = true;
                unsigned char* data = nullptr;
                int size = 0;
                // With DT_TILE_FREE_DATA an added tile's buffer belongs to the mesh, and
                // dtFreeNavMesh releases it.
                if (dtCreateNavMeshData(&p, &data, &size)) mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
            }
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    }
    return mesh;
}

// Walks every tile slot up to the capacity, not just the built ones; a slot without a tile has a
// null header and is passed over.
int PolygonCount(const dtNavMesh& mesh) {
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

void BM_Bake200mMap_Ours(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    // Fetched before the loop, so generating the geometry on first use is not timed. Destroying
    // the mesh does fall inside the loop, matched by dtFreeNavMesh on the raw side.
    const NavMeshGeometry& geometry = BenchMap();
    int polygons = 0;
    for (auto _ : state) {
        NavMesh mesh = NavMesh::Bake(geometry, BenchSettings());
        polygons = mesh.Stats().polygonCount;
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_Bake200mMap_Ours)->Unit(benchmark::kMillisecond);

void BM_Bake200mMap_RawRecast(benchmark::State& state) {
    const NavMeshGeometry& geometry = BenchMap();
    std::vector<float> verts;
    // Recast takes a flat float array, so the vertices are unpacked once here, outside the timed
    // loop.
    for (const Vector3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const std::vector<int>& tris = geometry.indices;
    int polygons = 0;
    for (auto _ : state) {
        dtNavMesh* mesh = RawTiledBake(verts, tris, BenchSettings());
        polygons = PolygonCount(*mesh);
        dtFreeNavMesh(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_Bake200mMap_RawRecast)->Unit(benchmark::kMillisecond);

void BM_CachedLoad200mMap(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const std::string folder = (std::filesystem::temp_directory_path() / "sniper-nav-bench-cache").string();
    const NavMeshBakeOptions options{.cacheFolder = folder};
    NavMesh::Bake(BenchMap(), BenchSettings(), options);  // writes the file once
    bool hit = true;
    for (auto _ : state) {
        NavMesh mesh = NavMesh::Bake(BenchMap(), BenchSettings(), options);
        // One miss keeps this false for the rest of the run, so a single real bake among the loads
        // turns the result into an error instead of a skewed time.
        hit = hit && mesh.LoadedFromCache();
    }
    if (!hit) state.SkipWithError("the cache was not used");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CachedLoad200mMap)->Unit(benchmark::kMillisecond);

// Path queries between fixed pairs of points spread over the map, on one mesh.
struct PathFixture {
    // Must stay declared before pairs, whose initialiser samples points on this mesh.
    NavMesh mesh = NavMesh::Bake(BenchMap(), BenchSettings());
    std::vector<std::pair<Vector3, Vector3>> pairs = BenchPathPairs(mesh, 64);
};
PathFixture& Paths() {
    // Built on the first call and then shared, so both path benchmarks query the same mesh and
    // pairs. Each calls Paths() before its loop, which keeps the bake out of the timing.
    static PathFixture fixture;
    return fixture;
}

void BM_PathQuery_Ours(benchmark::State& state) {
    PathFixture& f = Paths();
    NavMeshPath path;
    std::size_t i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        // Cycles through the pairs, so the corner average reported below mixes short and long
        // routes. Similar averages on both sides show that they did comparable work.
        const auto& [from, to] = f.pairs[i++ % f.pairs.size()];
        f.mesh.CalculatePath(from, to, path);
        corners += path.corners.size();
    }
    benchmark::DoNotOptimize(corners);
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery_Ours)->Unit(benchmark::kMicrosecond);

void BM_PathQuery_RawDetour(benchmark::State& state) {
    PathFixture& f = Paths();
    // Borrows the Detour mesh owned by the fixture; only the query object is created and freed
    // here.
    const dtNavMesh* mesh = f.mesh.Impl()->mesh.get();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, kNavQueryNodes);
    dtQueryFilter filter;
    const Vector3 e = f.mesh.QueryExtents();
    const float extents[3] = {e.x, e.y, e.z};
    std::vector<dtPolyRef> polys(kNavMaxPathPolygons);
    // Sized for the longest corridor: findStraightPath is later told to write at most n + 4
    // corners, and n never exceeds kNavMaxPathPolygons. Each corner takes three floats.
    std::vector<float> straight((kNavMaxPathPolygons + 4) * 3);
    std::vector<unsigned char> flags(kNavMaxPathPolygons + 4);
    std::vector<dtPolyRef> refs(kNavMaxPathPolygons + 4);
    std::size_t i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = f.pairs[i++ % f.pairs.size()];
        const float a[3] = {from.x, from.y, from.z};
        const float b[3] = {to.x, to.y, to.z};
        float sa[3], sb[3];
        dtPolyRef ra = 0, rb = 0;
        query->findNearestPoly(a, extents, &filter, &ra, sa);
        query->findNearestPoly(b, extents, &filter, &rb, sb);
        int n = 0;
        const dtStatus status = query->findPath(ra, rb, sa, sb, &filter, polys.data(), &n, kNavMaxPathPolygons);
        // When the corridor stops short of the target polygon, the end point moves to the closest
        // point on the last polygon reached, so the straight path ends inside the corridor.
        // Testing n first protects the n - 1 index.
        if (n > 0 && (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(n - 1)] != rb)) {
            float c[3];
            query->closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], sb, c, nullptr);
            dtVcopy(sb, c);
        }
        int count = 0;
        query->findStraightPath(sa, sb, polys.data(), n, straight.data(), flags.data(), refs.data(), &count, n + 4, 0);
        corners += static_cast<std::size_t>(count);
    }
    benchmark::DoNotOptimize(corners);
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_PathQuery_RawDetour)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
