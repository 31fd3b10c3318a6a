// The art the build made: the manifest lists every texture and model the game asks for, every mesh loads and
// is well formed, every texture tiles without a seam and keeps its normals through the mips, and the
// characters are one continuous skin on the enemy template's eleven bones.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/art/ArtLibrary.h"
#include "app/art/ArtPaths.h"
#include "content/enemies/EnemyTemplates.h"

namespace {

namespace fs = std::filesystem;

class BuiltArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto opened = art::ArtLibrary::Open(SNIPER_ART_DIR, error);
        ASSERT_TRUE(opened) << error;
        library = std::make_unique<art::ArtLibrary>(std::move(*opened));
    }
    static void TearDownTestSuite() { library.reset(); }

    static const art::MeshData& Mesh(const std::string& name) {
        std::string error;
        const art::MeshData* mesh = library->Mesh(name, error);
        EXPECT_NE(mesh, nullptr) << error;
        static const art::MeshData empty;
        return mesh ? *mesh : empty;
    }

    static inline std::unique_ptr<art::ArtLibrary> library;
};

TEST_F(BuiltArt, TheManifestListsEveryTextureAndModelKind) {
    ASSERT_TRUE(library);
    const art::ArtManifest& m = library->manifest();
    for (const char* texture : {"plaster", "brick", "concrete", "asphalt", "snow", "sand", "rock", "metal_painted",
                                "metal_rusted", "wood", "glass", "canvas", "camouflage", "uniform"}) {
        ASSERT_TRUE(m.textures.contains(texture)) << texture;
        EXPECT_TRUE(fs::is_regular_file(library->folder() / m.textures.at(texture).colour)) << texture;
        EXPECT_TRUE(fs::is_regular_file(library->folder() / m.textures.at(texture).normal)) << texture;
    }
    std::map<std::string, int> categories;
    for (const auto& [name, entry] : m.meshes) ++categories[entry.category];
    EXPECT_GE(categories["building"], 5);
    EXPECT_GE(categories["vehicle"], 3);
    EXPECT_GE(categories["prop"], 15);
    EXPECT_EQ(categories["rifle"], 5);  // one per rifle of the arsenal
    EXPECT_GE(categories["character"], 2);
    for (const char* name : {"vehicle_car_red",  "vehicle_truck",   "vehicle_van",
                             "prop_barrel_blue", "prop_gas_tank",   "prop_crate",
                             "prop_sandbags",    "prop_fence_wood", "prop_barrier_concrete",
                             "prop_lamp_post",   "prop_bench",      "prop_tent",
                             "prop_rock_large",  "prop_tree",       "prop_palm",
                             "rifle_kar98",      "rifle_m24",       "rifle_awm",
                             "rifle_dragunov",   "rifle_barrett",   "character_enemy"})
        EXPECT_TRUE(m.meshes.contains(name)) << name;
    // ArtPaths finds this build's folder when nothing else is set.
    if (std::getenv("SNIPER_ART") == nullptr) {
        EXPECT_EQ(art::FindArtFolder({}), fs::path(SNIPER_ART_DIR));
    }
}

TEST_F(BuiltArt, EveryMeshLoadsWellFormedAndMatchesItsEntry) {
    ASSERT_TRUE(library);
    for (const auto& [name, entry] : library->manifest().meshes) {
        SCOPED_TRACE(name);
        const art::MeshData& mesh = Mesh(name);
        EXPECT_EQ(art::CheckMesh(mesh), "");
        EXPECT_EQ(static_cast<int>(mesh.vertices.size()), entry.vertices);
        EXPECT_EQ(static_cast<int>(mesh.triangleCount()), entry.triangles);
        std::vector<std::string> parts;
        for (const art::MeshPart& part : mesh.parts) parts.push_back(part.material);
        EXPECT_EQ(parts, entry.parts);
        for (const art::Vertex& v : mesh.vertices) {
            for (int i = 0; i < 3; ++i) {
                ASSERT_GE(v.position[i], entry.bounds[0][i] - 0.001f);
                ASSERT_LE(v.position[i], entry.bounds[1][i] + 0.001f);
            }
        }
        // Models stand on the ground at their origin (a rock may sink a little into it; rifles are held).
        if (entry.category != "rifle") {
            EXPECT_LE(entry.bounds[0][1], 0.05f);
            EXPECT_GE(entry.bounds[0][1], -0.6f);
        }
    }
}

// The mean step between two columns (or rows) of one channel, over the whole image.
double Step(const art::MipLevel& image, int a, int b, bool columns) {
    const int n = columns ? image.height : image.width;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) {
            auto at = [&](int line) {
                const int x = columns ? line : i, y = columns ? i : line;
                return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                   static_cast<std::size_t>(x)) *
                                      4 +
                                  static_cast<std::size_t>(c)];
            };
            sum += std::abs(int(at(a)) - int(at(b)));
        }
    }
    return sum / (3.0 * n);
}

TEST_F(BuiltArt, EveryTextureTilesWithoutASeamAndKeepsUnitNormalsDownItsMips) {
    ASSERT_TRUE(library);
    for (const auto& [name, entry] : library->manifest().textures) {
        SCOPED_TRACE(name);
        std::string error;
        const art::LoadedTexture* texture = library->Texture(name, error);
        ASSERT_NE(texture, nullptr) << error;
        for (const art::TextureImage* image : {&texture->colour, &texture->normal}) {
            const art::MipLevel& base = image->levels.front();
            ASSERT_EQ(base.width, entry.size);
            ASSERT_EQ(base.height, entry.size);
            EXPECT_EQ(image->levels.size(), static_cast<std::size_t>(std::log2(entry.size)) + 1);
            EXPECT_EQ(image->levels.back().width, 1);
            const int last = base.width - 1;
            for (bool columns : {true, false}) {
                // Across the wrap, the step is no bigger than between neighbours inside the image.
                double inside = 0.0;
                for (int line = 0; line < last; ++line) inside = std::max(inside, Step(base, line, line + 1, columns));
                EXPECT_LE(Step(base, last, 0, columns), inside * 1.25 + 1.0) << (columns ? "columns" : "rows");
            }
        }
        for (const art::MipLevel& level : texture->normal.levels) {
            for (std::size_t i = 0; i < level.rgba.size(); i += 4 * 97) {
                double length = 0.0;
                for (int c = 0; c < 3; ++c)
                    length += std::pow(level.rgba[i + static_cast<std::size_t>(c)] / 127.5 - 1.0, 2.0);
                ASSERT_NEAR(std::sqrt(length), 1.0, 0.03) << level.width;
                ASSERT_GT(level.rgba[i + 2], 128) << "a normal facing into the surface";
            }
        }
    }
}

TEST_F(BuiltArt, CharactersAreOneSkinOnTheEnemyTemplatesBones) {
    ASSERT_TRUE(library);
    std::set<std::string> templateBones(content::kEnemyBoneNames.begin(), content::kEnemyBoneNames.end());
    for (const auto& [name, entry] : library->manifest().meshes) {
        if (entry.category != "character") continue;
        SCOPED_TRACE(name);
        const art::MeshData& mesh = Mesh(name);
        ASSERT_TRUE(mesh.skinned());
        std::set<std::string> bones;
        for (const art::MeshBone& bone : mesh.bones) bones.insert(bone.name);
        EXPECT_EQ(bones, templateBones);
        EXPECT_EQ(mesh.bones.size(), 11u);
        // Stands 1.8 m tall (headgear included).
        EXPECT_NEAR(entry.bounds[1][1], 1.8f, 0.04f);
        // Every bone leads some of the skin, and some vertices are shared between bones at the joints.
        std::vector<int> leads(mesh.bones.size(), 0);
        int blended = 0;
        for (const art::VertexWeights& w : mesh.weights) {
            ++leads[w.bones[0]];
            if (w.weights[1] > 0.2f) ++blended;
        }
        for (std::size_t b = 0; b < leads.size(); ++b) EXPECT_GT(leads[b], 20) << mesh.bones[b].name;
        EXPECT_GT(blended, 100);
        // The body (everything but the rifle) is a single connected surface.
        std::vector<std::uint32_t> parent(mesh.vertices.size());
        std::iota(parent.begin(), parent.end(), 0u);
        auto find = [&](std::uint32_t v) {
            while (parent[v] != v) v = parent[v] = parent[parent[v]];
            return v;
        };
        std::set<std::uint32_t> body;
        for (const art::MeshPart& part : mesh.parts) {
            if (part.material.starts_with("rifle") || part.material.starts_with("scope")) continue;
            for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; i += 3) {
                for (int k = 0; k < 3; ++k) body.insert(mesh.indices[i + static_cast<std::uint32_t>(k)]);
                parent[find(mesh.indices[i])] = find(mesh.indices[i + 1]);
                parent[find(mesh.indices[i + 1])] = find(mesh.indices[i + 2]);
            }
        }
        // Vertices a whole texture turn apart at a seam, or split by material, sit at the same place: they
        // join by position too.
        std::map<std::array<float, 3>, std::uint32_t> byPosition;
        for (std::uint32_t v : body) {
            auto [it, fresh] = byPosition.emplace(mesh.vertices[v].position, v);
            if (!fresh) parent[find(v)] = find(it->second);
        }
        std::set<std::uint32_t> pieces;
        for (std::uint32_t v : body) pieces.insert(find(v));
        EXPECT_EQ(pieces.size(), 1u);
    }
}

}  // namespace
