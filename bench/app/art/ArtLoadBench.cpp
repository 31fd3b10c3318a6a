// Loading the generated art as the desktop does at start: the manifest, then every mesh, then every texture
// with its mip chain. The figures bound what the art adds to the time to the first frame.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/art/ArtLibrary.h"

namespace {

art::ArtLibrary Open() {
    std::string error;
    auto library = art::ArtLibrary::Open(SNIPER_ART_DIR, error);
    if (!library) throw std::runtime_error(error);
    return std::move(*library);
}

void BM_ArtManifest(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Open());
}
BENCHMARK(BM_ArtManifest)->Unit(benchmark::kMillisecond);

void BM_ArtAllMeshes(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        art::ArtLibrary library = Open();
        std::string error;
        triangles = 0;
        for (const auto& [name, entry] : library.manifest().meshes) {
            const art::MeshData* mesh = library.Mesh(name, error);
            if (mesh == nullptr)
                state.SkipWithError(error.c_str());
            else
                triangles += mesh->triangleCount();
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ArtAllMeshes)->Unit(benchmark::kMillisecond);

void BM_ArtAllTexturesWithMips(benchmark::State& state) {
    for (auto _ : state) {
        art::ArtLibrary library = Open();
        std::string error;
        for (const auto& [name, entry] : library.manifest().textures) {
            if (library.Texture(name, error) == nullptr) state.SkipWithError(error.c_str());
        }
    }
}
BENCHMARK(BM_ArtAllTexturesWithMips)->Unit(benchmark::kMillisecond);

}  // namespace
