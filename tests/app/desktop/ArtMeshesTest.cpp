// The generated art as the desktop sees it: a mesh becomes the renderer's mesh data unchanged (one slot per
// part, its bounds), and the characters' skeleton is the one the desktop's poser drives, bone for bone.
#if defined(SNIPER_DESKTOP_TESTS)

#include <gtest/gtest.h>

#include <string>

#include "app/art/ArtLibrary.h"
#include "app/art/ArtPaths.h"
#include "app/desktop/ArtMeshes.h"
#include "app/desktop/HumanoidPose.h"

namespace desktop {
namespace {

art::ArtLibrary OpenBuiltArt() {
    std::string error;
    auto library = art::ArtLibrary::Open(SNIPER_ART_DIR, error);
    EXPECT_TRUE(library) << error;
    return library ? std::move(*library) : art::ArtLibrary{};
}

TEST(ArtMeshesTest, AGeneratedMeshBecomesRendererMeshDataWithASlotPerPart) {
    art::ArtLibrary library = OpenBuiltArt();
    for (const char* name : {"building_apartment", "prop_crate", "rifle_m24"}) {
        SCOPED_TRACE(name);
        std::string error;
        const art::MeshData* source = library.Mesh(name, error);
        ASSERT_NE(source, nullptr) << error;
        const ArtMesh converted = FromArtMesh(*source);
        ASSERT_EQ(converted.mesh.vertices.size(), source->vertices.size());
        EXPECT_EQ(converted.mesh.indices, source->indices);
        ASSERT_EQ(converted.mesh.subMeshes.size(), source->parts.size());
        ASSERT_EQ(converted.materials, library.manifest().meshes.at(name).parts);
        for (std::size_t i = 0; i < source->parts.size(); ++i)
            EXPECT_EQ(converted.mesh.subMeshes[i].indexCount, source->parts[i].indexCount);
        const auto& bounds = library.manifest().meshes.at(name).bounds;
        EXPECT_NEAR(converted.mesh.bounds.Min().y, bounds[0][1], 0.001f);
        EXPECT_NEAR(converted.mesh.bounds.Max().x, bounds[1][0], 0.001f);
        EXPECT_EQ(converted.mesh.vertices[7].normal[2], source->vertices[7].normal[2]);
    }
}

TEST(ArtMeshesTest, TheCharactersBonesAreThePosersBonesInItsOrder) {
    art::ArtLibrary library = OpenBuiltArt();
    std::string error;
    const art::MeshData* enemy = library.Mesh("character_enemy", error);
    ASSERT_NE(enemy, nullptr) << error;
    ASSERT_EQ(static_cast<int>(enemy->bones.size()), kHumanBoneCount);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = HumanBoneFromName(enemy->bones[static_cast<std::size_t>(i)].name);
        ASSERT_TRUE(bone) << enemy->bones[static_cast<std::size_t>(i)].name;
        EXPECT_EQ(static_cast<int>(*bone), i) << enemy->bones[static_cast<std::size_t>(i)].name;
    }
    // Left is -X and right +X, as the poser turns them.
    EXPECT_LT(enemy->bones[static_cast<int>(HumanBone::UpperArmLeft)].joint[0], 0.0f);
    EXPECT_GT(enemy->bones[static_cast<int>(HumanBone::UpperLegRight)].joint[0], 0.0f);
}

}  // namespace
}  // namespace desktop

#endif
