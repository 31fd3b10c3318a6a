// Bake, queries and cache of the navigation mesh on small hand-made worlds.

#include "NavTestWorlds.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// True when segment a-b (seen from above) passes through the rectangle [minX, maxX] x [minZ, maxZ].
bool SegmentCrossesRect(Vector3 a, Vector3 b, float minX, float maxX, float minZ, float maxZ) {
    // Clips the segment, as a range from 0 to 1, against x and then z; it crosses if something of
    // the range is left. From (0, -5) to (0, 5) against the wall, x does not change and is inside,
    // and z gives 0.45 to 0.55, so it crosses. Height is ignored.
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.z - a.z};
    const float p[2] = {a.x, a.z};
    const float lo[2] = {minX, minZ};
    const float hi[2] = {maxX, maxZ};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to these two sides would divide by zero. It lies either within them
        // for its whole length or not at all.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - p[axis]) / d[axis];
        float tb = (hi[axis] - p[axis]) / d[axis];
        // When the segment runs towards smaller coordinates it meets the high side first, so entry
        // and exit have to be swapped.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // The segment leaves one pair of sides before it enters the other. The strict comparison
        // means that just touching the rectangle still counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(NavMeshTest, PathGoesAroundTheObstacle) {
    const NavMesh mesh = NavMesh::Bake(FloorWithWall());
    ASSERT_FALSE(mesh.Empty());

    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A straight path has two corners, its ends; any bend needs a third.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5.0f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.2f);
    // No leg crosses the wall, and the way round is clearly longer than the 10 m straight line.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(SegmentCrossesRect(path.corners[i - 1], path.corners[i], -6.0f, 6.0f, -0.5f, 0.5f)) << "leg " << i;
    }
    EXPECT_GT(path.Length(), 14.0f);
    // The wall's top is not walkable (it was tagged as an obstacle).
    NavMeshHit hit;
    // With the floor 2 m below and a radius of 0.5, only the wall's top could answer here.
    EXPECT_FALSE(mesh.SamplePosition({0, 2.0f, 0}, hit, 0.5f));
}

TEST_F(NavMeshTest, DisconnectedIslandGivesPartialPathToNearestReachablePoint) {
    const NavMesh mesh = NavMesh::Bake(FloorAndIsland());
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, 0}, {7, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // Ends on the main floor's edge facing the island (the edge is eroded by the agent radius).
    EXPECT_NEAR(path.corners.back().x, -0.5f, 0.5f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.5f);

    // Within one floor the path is complete.
    ASSERT_TRUE(mesh.CalculatePath({6, 0, -2}, {9, 0, 3}, path));
    // The path object still held the partial result from before, so this also shows that a query
    // overwrites it.
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, PathEndsOffTheMeshAreInvalid) {
    const NavMesh mesh = NavMesh::Bake(FloorAndIsland());
    NavMeshPath path;
    // The goal hangs 30 m above the floor; in the second call it is the start that has no mesh
    // nearby. Either end is enough to make the path invalid, which differs from a partial path,
    // where both ends are on the mesh.
    EXPECT_FALSE(mesh.CalculatePath({-5, 0, 0}, {-5, 30, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh.CalculatePath({40, 0, 0}, {-5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshTest, SamplePositionFindsNearestPointOnlyWithinRadius) {
    const NavMesh mesh = NavMesh::Bake(FloorAndIsland());
    struct Case {
        const char* name;
        Vector3 source;
        float radius;
        bool found;
        Vector3 expected;
    };
    // The main floor is eroded by the 0.5 m agent radius (and up to a cell more): walkable about x -9.5..-0.5,
    // z -4.5..4.5.
    const Case cases[] = {
        {"on the floor", {-5, 0, 1}, 0.2f, true, {-5, 0, 1}},
        {"above, in reach", {-5, 1.5f, 1}, 2.0f, true, {-5, 0, 1}},
        {"above, out of reach", {-5, 1.5f, 1}, 1.0f, false, {}},
        {"beside the edge, in reach", {-5, 0, 6.5f}, 2.5f, true, {-5, 0, 4.5f}},
        {"beside the edge, out of reach", {-5, 0, 6.5f}, 1.5f, false, {}},
        {"far away", {50, 0, 50}, 10.0f, false, {}},
    };
    // The radius decides between the paired rows: from z 6.5 to the eroded edge at 4.5 is 2 m,
    // found with 2.5 and missed with 1.5. Likewise 1.5 m above the floor is found with 2 and
    // missed with 1.
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(mesh.SamplePosition(c.source, hit, c.radius), c.found) << c.name;
        EXPECT_EQ(hit.hit, c.found) << c.name;
        // A miss has no expected position to compare.
        if (!c.found) continue;
        // Sideways the result may be off by about a cell because the eroded edge follows the grid;
        // height is held much tighter.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.5f) << c.name;
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.11f) << c.name;
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.5f) << c.name;
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-3f) << c.name;
        EXPECT_LE(hit.distance, c.radius) << c.name;
        EXPECT_EQ(hit.mask, 1) << c.name;
    }

    // Started only now, so nothing logged by the table above is counted. A negative radius and a
    // NaN position are each reported as an error besides returning false.
    LogCapture log;
    NavMeshHit hit;
    EXPECT_FALSE(mesh.SamplePosition({-5, 0, 0}, hit, -1.0f));
    EXPECT_FALSE(mesh.SamplePosition({NAN, 0, 0}, hit, 1.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(NavMeshTest, EmptyOrUnwalkableGeometryErrorsOnceAndAnswersNothing) {
    NavMeshGeometry wallsOnly;
    wallsOnly.AddBox({0, 1, 0}, {4, 2, 4}, 0.0f, NavMeshArea::NotWalkable);
    NavMeshGeometry upright;  // a single vertical face: too steep to stand on
    upright.AddQuad({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0});
    NavMeshGeometry continent;  // walkable, but far too large for the grid
    // The square is 20,000 km wide. At the 0.3 m cells used by default that is about 67 million
    // cells along each side, whose product no 32-bit count can hold.
    continent.AddQuad({-1e7f, 0, -1e7f}, {-1e7f, 0, 1e7f}, {1e7f, 0, 1e7f}, {1e7f, 0, -1e7f});
    const NavMeshGeometry inputs[] = {NavMeshGeometry{}, wallsOnly, upright, continent};
    for (const NavMeshGeometry& geometry : inputs) {
        LogCapture log;
        const NavMesh mesh = NavMesh::Bake(geometry, {}, {.cacheFolder = NavTestFolder("empty")});
        EXPECT_TRUE(mesh.Empty());
        // The bake reports the problem once, for any of the four reasons; the second count below
        // shows that the queries add nothing to it.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "every query answers with no result"));

        NavMeshHit hit;
        NavMeshPath path;
        EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 100.0f));
        EXPECT_FALSE(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
        EXPECT_EQ(mesh.Stats().polygonCount, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "queries on an empty mesh stay quiet";
        EXPECT_NE(mesh.DebugDump().find("empty"), std::string::npos);
    }
    std::filesystem::remove_all(NavTestFolder("empty"));
}

TEST_F(NavMeshTest, BadTrianglesAndSettingsAreReportedAndSkipped) {
    NavMeshGeometry geometry = FloorWithWall();
    // The area list runs parallel to the triangles, one entry for every three indices, so the
    // hand-made triangle needs its own entry on the next line. Index 999 points past the vertices.
    geometry.indices.insert(geometry.indices.end(), {0, 1, 999});
    geometry.areas.push_back(NavMeshArea::Walkable);
    geometry.AddTriangle({NAN, 0, 0}, {1, 0, 0}, {0, 0, 1});
    NavMeshBuildSettings settings;
    // Neither value is usable. Each is reported by name and the bake goes on, with the cell size
    // back at its default as checked below.
    settings.cellSize = -1.0f;
    settings.tileSize = 3;

    LogCapture log;
    const NavMesh mesh = NavMesh::Bake(geometry, settings);
    EXPECT_FALSE(mesh.Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cellSize"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tileSize"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "skipped 1 triangles with an index out of range and 1 with a "
                             "non-finite corner"));
    EXPECT_FLOAT_EQ(mesh.Settings().cellSize, NavMeshBuildSettings{}.cellSize);
    NavMeshPath path;
    // The good triangles still make a complete mesh, so one bad triangle does not cost the whole
    // level.
    EXPECT_TRUE(mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
}

TEST_F(NavMeshTest, LargeMapIsTiledAndPathsCrossTiles) {
    NavMeshGeometry geometry;
    geometry.AddQuad({-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60});
    // Nine boxes stand at x -48 to 48, 12 m apart, each 2 m wide and reaching from z -15 to 15.
    // The straight line along z 0 between the two path ends runs into all of them.
    for (int i = -4; i <= 4; ++i) geometry.AddBox({i * 12.0f, 1.0f, 0.0f}, {2, 2, 30}, 0.0f);
    NavMeshBuildSettings settings;
    settings.tileSize = 64;  // 19.2 m tiles: 7 x 7
    const NavMesh mesh = NavMesh::Bake(geometry, settings);
    const NavMeshStats stats = mesh.Stats();
    // 120 m over 19.2 m is 6.25, rounded up to 7 tiles each way and 49 in all.
    EXPECT_EQ(stats.tileCount, 49);
    EXPECT_NEAR(stats.bounds.Min().x, -60.0f, 1.0f);
    EXPECT_NEAR(stats.bounds.Max().z, 60.0f, 1.0f);

    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-55, 0, 0}, {55, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().x, 55.0f, 0.1f);
    // Around every 30 m long box: the path swings out past z = 15.
    float widest = 0.0f;
    // Either way round is allowed, so the distance from the middle line is taken without its sign.
    for (const Vector3& corner : path.corners) widest = std::max(widest, std::fabs(corner.z));
    EXPECT_GT(widest, 15.0f);

    const std::string dump = mesh.DebugDump();
    EXPECT_NE(dump.find("tiles 49"), std::string::npos) << dump;
    // Tiles are numbered from 0, so 6,6 is the last one, in the far corner.
    EXPECT_NE(dump.find("tile 6,6:"), std::string::npos) << dump;
}

TEST_F(NavMeshTest, CacheHitLoadsTheSameMeshAndBadFilesAreRebaked) {
    const std::string folder = NavTestFolder("cache");
    // Without this a file from an earlier run would make the very first bake a hit.
    std::filesystem::remove_all(folder);
    const NavMeshGeometry geometry = FloorWithWall();

    const NavMesh baked = NavMesh::Bake(geometry, {}, {.cacheFolder = folder});
    EXPECT_FALSE(baked.LoadedFromCache());
    // The file name follows from the key alone, which is why another key's content can be planted
    // under it further down.
    const std::string file = folder + "/" + NavCacheFileName(baked.Key());
    ASSERT_TRUE(std::filesystem::exists(file));

    const NavMesh cached = NavMesh::Bake(geometry, {}, {.cacheFolder = folder});
    EXPECT_TRUE(cached.LoadedFromCache());
    EXPECT_EQ(cached.Key(), baked.Key());
    EXPECT_EQ(cached.Stats().polygonCount, baked.Stats().polygonCount);
    EXPECT_EQ(cached.Stats().dataBytes, baked.Stats().dataBytes);
    NavMeshPath a, b;
    ASSERT_TRUE(baked.CalculatePath({0, 0, -5}, {0, 0, 5}, a));
    ASSERT_TRUE(cached.CalculatePath({0, 0, -5}, {0, 0, 5}, b));
    ASSERT_EQ(a.corners.size(), b.corners.size());
    // Compared exactly, without tolerance: the same mesh data and the same query must give
    // identical corners.
    for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);

    // Other settings: another key, another file.
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.8f;
    // The radius changes how far the walkable area is eroded. If it were left out of the key, a
    // mesh built for a thinner agent would be loaded for a wider one.
    EXPECT_NE(NavMesh::CacheKey(geometry, wider), baked.Key());

    // A damaged byte in the middle, a truncated file, and another key's file under this name.
    std::vector<char> original;
    {
        // Binary mode keeps the bytes as they are, and the block closes the stream before the file
        // is written again below.
        std::ifstream in(file, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto damaged = original;
    // XOR with a non-zero value is sure to change the byte, and the length stays the same, so only
    // a check of the content can notice it.
    damaged[damaged.size() / 2] ^= 0x5a;
    auto truncated = std::vector<char>(original.begin(), original.begin() + 40);
    NavMeshGeometry otherGeometry = geometry;
    otherGeometry.AddBox({5, 0.5f, 5}, {1, 1, 1});
    // This bake writes a perfectly valid file for different geometry. Put under the first name, it
    // can be told apart only by a key stored inside it.
    const NavMesh other = NavMesh::Bake(otherGeometry, {}, {.cacheFolder = folder});
    std::vector<char> otherKey;
    {
        std::ifstream in(folder + "/" + NavCacheFileName(other.Key()), std::ios::binary);
        otherKey.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct BadFile {
        const char* name;
        std::vector<char> bytes;
        // Text the warning must contain, so that a file rejected for the wrong reason fails the
        // test too.
        const char* reason;
    };
    const BadFile badFiles[] = {
        {"damaged", damaged, "damaged"},
        {"truncated", truncated, "too short"},
        {"other key", otherKey, "other geometry or settings"},
    };
    for (const BadFile& bad : badFiles) {
        {
            // The block closes the stream, which flushes it; otherwise the bake could read a file
            // that is only partly written.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bad.bytes.data(), static_cast<std::streamsize>(bad.bytes.size()));
        }
        LogCapture log;
        const NavMesh rebaked = NavMesh::Bake(geometry, {}, {.cacheFolder = folder});
        EXPECT_FALSE(rebaked.LoadedFromCache()) << bad.name;
        EXPECT_FALSE(rebaked.Empty()) << bad.name;
        // A bad cache file costs just one warning, since baking again gives the full result.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << bad.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, bad.reason)) << bad.name;
        EXPECT_EQ(rebaked.Stats().polygonCount, baked.Stats().polygonCount) << bad.name;
        // The rebake rewrote the file: the next load is a clean hit.
        LogCapture quiet;
        // A separate capture opened after the rebake leaves out its warning. This load also proves
        // that the next round starts from a good file.
        EXPECT_TRUE(NavMesh::Bake(geometry, {}, {.cacheFolder = folder}).LoadedFromCache()) << bad.name;
        EXPECT_EQ(quiet.Count(), 0u) << bad.name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
