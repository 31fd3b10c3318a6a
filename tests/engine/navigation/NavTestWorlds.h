#pragma once
// Small worlds and helpers shared by the navigation tests.

#include "engine/navigation/NavMeshGeometry.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// A 20 m x 20 m floor (top at y = 0) centred on the origin with a wall across its middle (x -6..6 at z = 0,
// 1 m thick, 2 m tall): the straight line from z = -5 to z = +5 is blocked.
inline NavMeshGeometry FloorWithWall() {
    NavMeshGeometry geometry;
    geometry.AddBox({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    geometry.AddBox({0.0f, 1.0f, 0.0f}, {12.0f, 2.0f, 1.0f}, 0.0f, NavMeshArea::NotWalkable);
    return geometry;
}

// Two floors at y = 0 with a 5 m gap: the main one x -10..0, z -5..5, and an island x 5..10, z -5..5.
inline NavMeshGeometry FloorAndIsland() {
    NavMeshGeometry geometry;
    geometry.AddQuad({-10, 0, -5}, {-10, 0, 5}, {0, 0, 5}, {0, 0, -5});
    geometry.AddQuad({5, 0, -5}, {5, 0, 5}, {10, 0, 5}, {10, 0, -5});
    return geometry;
}

// A scratch folder per test process (several test programs may run at once).
inline std::string NavTestFolder(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("sniper-nav-test-" + std::to_string(static_cast<long>(getpid())) + "-" + name))
        .string();
}

inline std::string NavCacheFileName(std::uint64_t key) {
    char name[64];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return name;
}

}  // namespace engine
