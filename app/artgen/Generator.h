#pragma once
// Makes the whole art set into one folder: textures/<name>_colour.png and _normal.png for every texture
// recipe, meshes/<name>.mesh for every model recipe (the format in app/art/MeshFile.h), and art.json, the
// manifest (app/art/ArtManifest.h), written last so its presence means the set is complete. Recipes run
// on a few threads; each depends only on the seed and its own name, so the same seed gives the same bytes.

#include <cstdint>
#include <filesystem>
#include <string>

namespace artgen {

struct GenerateDef {
    std::filesystem::path outDir;  // created when missing
    std::uint64_t seed = 1;
    unsigned threads = 4;  // at most; the build machine is shared
};

struct GenerateReport {
    bool ok = false;
    std::string error;  // the first failure, when !ok
    int textures = 0;
    int meshes = 0;
    std::uint64_t triangles = 0;
    std::uint64_t bytes = 0;  // every file written, the manifest included
};

GenerateReport Generate(const GenerateDef& def);

}  // namespace artgen
