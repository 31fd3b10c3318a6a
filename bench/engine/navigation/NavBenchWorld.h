#pragma once
// The benchmark world: a flat 200 m x 200 m ground with 300 boxes (1-4 m wide, 0.8-3 m tall, turned at random)
// placed from a fixed seed, and fixed pairs of points on its mesh.

#include "engine/navigation/NavMesh.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A tiny deterministic generator, so the world never changes between runs or machines.
class BenchRandom {
public:
    explicit BenchRandom(std::uint64_t seed) : _state(seed) {}
    float Range(float min, float max) {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        const float unit = static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
        return min + (max - min) * unit;
    }

private:
    std::uint64_t _state;
};

inline const NavMeshGeometry& BenchMap() {
    static const NavMeshGeometry geometry = [] {
        NavMeshGeometry g;
        g.AddQuad({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100});
        BenchRandom random(12345);
        for (int i = 0; i < 300; ++i) {
            const Vector3 size{random.Range(1, 4), random.Range(0.8f, 3), random.Range(1, 4)};
            const Vector3 center{random.Range(-95, 95), size.y * 0.5f, random.Range(-95, 95)};
            g.AddBox(center, size, random.Range(0, 90));
        }
        return g;
    }();
    return geometry;
}

inline NavMeshBuildSettings BenchSettings() {
    NavMeshBuildSettings settings;  // cell 0.3 m, tiles of 128 cells
    return settings;
}

// Pairs of points on the ground, far apart (40 m and more), snapped onto the mesh.
inline std::vector<std::pair<Vector3, Vector3>> BenchPathPairs(const NavMesh& mesh, int count) {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    BenchRandom random(777);
    while (static_cast<int>(pairs.size()) < count) {
        const Vector3 a{random.Range(-95, 95), 0, random.Range(-95, 95)};
        const Vector3 b{random.Range(-95, 95), 0, random.Range(-95, 95)};
        if (Vector3::Distance(a, b) < 40.0f) continue;
        NavMeshHit ha, hb;
        if (!mesh.SamplePosition(a, ha, 0.5f) || !mesh.SamplePosition(b, hb, 0.5f)) continue;
        pairs.emplace_back(ha.position, hb.position);
    }
    return pairs;
}

}  // namespace engine
