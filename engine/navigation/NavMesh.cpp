/*
 * Bakes a Detour navigation mesh or loads it from the cache, then answers nearest-point and path
 * queries on it. Bake settles the settings, key and lookup box first, and hands the resulting mesh
 * to Adopt, which pairs it with a query object. The queries treat a missing query object as an
 * empty mesh and return no result. They share one filter and a set of scratch buffers in the
 * implementation object, so each query sets its area mask before it searches.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavText.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN has to be caught explicitly: it compares false with everything, so range checks such as
// maxDistance < 0 would let it through.
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ToFloats(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Takes ownership of the mesh. The members are assigned only after the query object is ready, so
// mesh and query are set together and a failure leaves this object as it was.
bool NavMeshImpl::Adopt(DetourMeshPtr built) {
    DetourQueryPtr made(dtAllocNavMeshQuery());
    if (!made || dtStatusFailed(made->init(built.get(), kNavQueryNodes))) {
        Log::Error("NavMesh: the query object could not be created; the navigation mesh is empty.");
        return false;
    }
    // The query keeps a plain pointer to the mesh. Moving the owner does not move the mesh itself,
    // so that pointer stays good as long as both live here.
    mesh = std::move(built);
    query = std::move(made);
    // Sized once to the limit that CalculatePath passes to findPath, which writes straight into
    // this buffer.
    polygons.resize(kNavMaxPathPolygons);
    return true;
}

NavMesh::NavMesh() : _impl(std::make_unique<NavMeshImpl>()) {}
NavMesh::~NavMesh() = default;
// The source gets a fresh implementation object, so it becomes an empty mesh that can still be
// used; the other methods dereference _impl without a null check.
NavMesh::NavMesh(NavMesh&& other) noexcept : _impl(std::move(other._impl)) {
    other._impl = std::make_unique<NavMeshImpl>();
}
NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    // Without this check, moving a mesh onto itself would end by replacing its data with an empty
    // implementation.
    if (this != &other) {
        _impl = std::move(other._impl);
        other._impl = std::make_unique<NavMeshImpl>();
    }
    return *this;
}

std::uint64_t NavMesh::CacheKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    // Validation comes first because Bake hashes the corrected settings; hashing the raw ones
    // would give another key whenever a value had been replaced.
    return ComputeNavMeshKey(geometry, ValidateNavMeshSettings(settings));
}

NavMesh NavMesh::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                      const NavMeshBakeOptions& options) {
    InstallNavigationAssertHandlers();
    NavMesh result;
    NavMeshImpl& impl = *result._impl;
    impl.settings = ValidateNavMeshSettings(settings);
    impl.key = ComputeNavMeshKey(geometry, impl.settings);
    // Half-sizes of the lookup box: a radius of 0.5 m gives 1 m, a radius of 0.8 m gives 1.6 m.
    const float horizontal = std::max(impl.settings.agentRadius * 2.0f, 1.0f);
    impl.extents[0] = horizontal;
    impl.extents[1] = impl.settings.agentHeight;
    impl.extents[2] = horizontal;

    // Empty geometry bypasses the cache in both directions, so no file is read or written for it.
    const bool useCache = !options.cacheFolder.empty() && !geometry.Empty();
    const std::string cachePath = useCache ? NavMeshCachePath(options.cacheFolder, impl.key) : std::string();
    if (useCache) {
        // A null result, or a cached mesh that cannot be adopted, falls through to a normal bake.
        if (DetourMeshPtr cached = LoadNavMeshCache(cachePath, impl.key)) {
            if (impl.Adopt(std::move(cached))) {
                impl.fromCache = true;
                return result;
            }
        }
    }
    DetourMeshPtr baked = BakeDetourMesh(geometry, impl.settings);
    // The early returns hand back an empty mesh that still carries its settings, key and extents.
    if (!baked) return result;
    // Taken before the move, since baked is empty afterwards. It stays valid because a successful
    // Adopt keeps the same mesh alive in impl.
    const dtNavMesh* raw = baked.get();
    if (!impl.Adopt(std::move(baked))) return result;
    if (useCache) SaveNavMeshCache(cachePath, impl.key, *raw);
    return result;
}

bool NavMesh::Empty() const {
    return !_impl->mesh;
}
bool NavMesh::LoadedFromCache() const {
    return _impl->fromCache;
}
std::uint64_t NavMesh::Key() const {
    return _impl->key;
}
const NavMeshBuildSettings& NavMesh::Settings() const {
    return _impl->settings;
}
Vector3 NavMesh::QueryExtents() const {
    return FromFloats(_impl->extents);
}

NavMeshStats NavMesh::Stats() const {
    NavMeshStats stats;
    if (!_impl->mesh) return stats;
    const dtNavMesh& mesh = *_impl->mesh;
    bool first = true;
    Vector3 lo, hi;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Detour has a fixed number of tile slots, and a slot not in use has no header.
        if (!tile || !tile->header) continue;
        ++stats.tileCount;
        stats.polygonCount += tile->header->polyCount;
        stats.vertexCount += tile->header->vertCount;
        stats.dataBytes += static_cast<std::size_t>(tile->dataSize);
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const Vector3 p = FromFloats(&tile->verts[v * 3]);
            // The first vertex seeds both corners; starting from zero would stretch the bounds to
            // the origin for a mesh that lies away from it.
            lo = first ? p : Vector3::Min(lo, p);
            hi = first ? p : Vector3::Max(hi, p);
            first = false;
        }
    }
    if (!first) stats.bounds = Bounds::FromMinMax(lo, hi);
    return stats;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    // Cleared before any check, so a failed query never leaves an earlier hit behind.
    hit = NavMeshHit{};
    if (!IsFinite(source) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
        Log::Error(NavText("NavMesh.SamplePosition: bad query (point %g, %g, %g; radius %g); no result.",
                           static_cast<double>(source.x), static_cast<double>(source.y), static_cast<double>(source.z),
                           static_cast<double>(maxDistance)));
        return false;
    }
    NavMeshImpl& impl = *_impl;
    if (!impl.query) return false;
    impl.UseAreaMask(areaMask);
    float center[3];
    ToFloats(source, center);
    // A radius of 0 is allowed, and the small minimum keeps the search box from collapsing to a
    // point.
    const float reach = std::max(maxDistance, 1.0e-4f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl.query->findNearestPoly(center, extents, &impl.filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    const Vector3 position = FromFloats(nearest);
    const float distance = Vector3::Distance(source, position);
    // The search covers a box, but the promise is a sphere. With a radius of 1, a point offset by
    // (0.9, 0, 0.9) is inside the box yet about 1.27 m away, and is rejected here.
    if (distance > maxDistance + 1.0e-4f) return false;
    unsigned char area = 0;
    impl.mesh->getPolyArea(ref, &area);
    hit.hit = true;
    hit.position = position;
    hit.distance = distance;
    // One bit per area number: area 3 gives mask 8.
    hit.mask = 1 << area;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, int areaMask) const {
    // Cleared first, so every failing return below leaves no old corners. On an empty mesh the
    // method returns before the finite check and logs nothing.
    path.Clear();
    NavMeshImpl& impl = *_impl;
    if (!impl.query) return false;
    if (!IsFinite(from) || !IsFinite(to)) {
        Log::Error("NavMesh.CalculatePath: a path end is not a finite point; no path.");
        return false;
    }
    impl.UseAreaMask(areaMask);
    float start[3], end[3], startOnMesh[3], endOnMesh[3];
    ToFloats(from, start);
    ToFloats(to, end);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    impl.query->findNearestPoly(start, impl.extents, &impl.filter, &startRef, startOnMesh);
    // The reference, not the returned status, decides: a search that finds no polygon leaves it at
    // 0.
    if (startRef == 0) return false;
    impl.query->findNearestPoly(end, impl.extents, &impl.filter, &endRef, endOnMesh);
    if (endRef == 0) return false;

    int polygonCount = 0;
    const dtStatus status = impl.query->findPath(startRef, endRef, startOnMesh, endOnMesh, &impl.filter,
                                                 impl.polygons.data(), &polygonCount, kNavMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return false;
    // When the end cannot be reached, Detour returns a route to the closest polygon it found; a
    // last polygon other than endRef shows the same thing.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || impl.polygons[polygonCount - 1] != endRef;
    if (partial) {
        // Aim at the point of the last reachable polygon nearest to the wanted end.
        float closest[3];
        if (dtStatusSucceed(
                impl.query->closestPointOnPoly(impl.polygons[polygonCount - 1], endOnMesh, closest, nullptr))) {
            dtVcopy(endOnMesh, closest);
        }
    }
    // Room for both ends and a turn at each shared edge, with some to spare: 5 polygons share 4
    // edges, which makes 6 corners at most against 9 slots.
    const int maxCorners = polygonCount + 4;
    impl.straight.resize(static_cast<std::size_t>(maxCorners) * 3);
    impl.straightFlags.resize(static_cast<std::size_t>(maxCorners));
    impl.straightRefs.resize(static_cast<std::size_t>(maxCorners));
    int cornerCount = 0;
    const dtStatus straightStatus =
        impl.query->findStraightPath(startOnMesh, endOnMesh, impl.polygons.data(), polygonCount, impl.straight.data(),
                                     impl.straightFlags.data(), impl.straightRefs.data(), &cornerCount, maxCorners, 0);
    if (dtStatusFailed(straightStatus) || cornerCount == 0) return false;
    path.corners.resize(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners[static_cast<std::size_t>(i)] = FromFloats(&impl.straight[i * 3]);
    // A corner list cut short by a full buffer does not reach the end either, so it is reported as
    // partial.
    path.status = partial || dtStatusDetail(straightStatus, DT_BUFFER_TOO_SMALL) ? NavMeshPathStatus::Partial
                                                                                 : NavMeshPathStatus::Complete;
    return true;
}

std::string NavMesh::DebugDump() const {
    const NavMeshImpl& impl = *_impl;
    const NavMeshBuildSettings& s = impl.settings;
    std::string out = NavText(
        "NavMesh %016llx: %s\n", static_cast<unsigned long long>(impl.key),
        !impl.mesh ? "empty (every query answers with no result)" : (impl.fromCache ? "loaded from cache" : "baked"));
    out += NavText(
        "  settings: cell %.2f x %.2f m, tile %d cells, agent radius %.2f m, height %.2f m, climb %.2f m, "
        "slope %.1f deg\n",
        static_cast<double>(s.cellSize), static_cast<double>(s.cellHeight), s.tileSize,
        static_cast<double>(s.agentRadius), static_cast<double>(s.agentHeight), static_cast<double>(s.agentMaxClimb),
        static_cast<double>(s.agentMaxSlope));
    // An empty mesh stops after its settings, as it has no tiles to describe.
    if (!impl.mesh) return out;
    const NavMeshStats stats = Stats();
    const Vector3 lo = stats.bounds.Min();
    const Vector3 hi = stats.bounds.Max();
    out += NavText("  tiles %d, polygons %d, vertices %d, data %zu bytes\n", stats.tileCount, stats.polygonCount,
                   stats.vertexCount, stats.dataBytes);
    out += NavText("  bounds (%.2f, %.2f, %.2f) .. (%.2f, %.2f, %.2f)\n", static_cast<double>(lo.x),
                   static_cast<double>(lo.y), static_cast<double>(lo.z), static_cast<double>(hi.x),
                   static_cast<double>(hi.y), static_cast<double>(hi.z));
    const dtNavMesh& mesh = *impl.mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        const dtMeshHeader& h = *tile->header;
        out += NavText("  tile %d,%d: polygons %d, vertices %d, detail triangles %d, %d bytes\n", h.x, h.y, h.polyCount,
                       h.vertCount, h.detailTriCount, tile->dataSize);
    }
    return out;
}

}  // namespace engine
