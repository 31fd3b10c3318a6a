// The generated art as the desktop sees it: a mesh becomes the renderer's mesh data unchanged (one slot per
// part, its bounds), the characters' skeleton is the one the desktop's poser drives, bone for bone, and a
// skinned body bends with the game's bones as one skin.
#if defined(SNIPER_DESKTOP_TESTS)

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "app/art/ArtPaths.h"
#include "app/desktop/ArtMeshes.h"
#include "app/desktop/FrameCollector.h"
#include "app/desktop/HumanoidPose.h"
#include "app/desktop/Skinning.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace desktop {
namespace {

// A failure to open is recorded with EXPECT, because the ASSERT macros need a function returning
// void. The caller then gets an empty library and stops at its own null check on the mesh it asks
// for.
art::ArtLibrary OpenBuiltArt() {
    std::string error;
    auto library = art::ArtLibrary::Open(SNIPER_ART_DIR, error);
    EXPECT_TRUE(library) << error;
    return library ? std::move(*library) : art::ArtLibrary{};
}

// Vertices and indices must pass through untouched, so the converted arrays are held against the
// source. Material slots and bounds are held against the manifest instead, which also ties the
// mesh data to what the manifest says about it.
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
        // Compared as ordered lists: slot i has to name the material of part i, or a part would be
        // drawn in another part's look.
        ASSERT_EQ(converted.materials, library.manifest().meshes.at(name).parts);
        for (std::size_t i = 0; i < source->parts.size(); ++i)
            EXPECT_EQ(converted.mesh.subMeshes[i].indexCount, source->parts[i].indexCount);
        // bounds[0] is the lowest corner and bounds[1] the highest, each indexed x, y, z.
        const auto& bounds = library.manifest().meshes.at(name).bounds;
        EXPECT_NEAR(converted.mesh.bounds.Min().y, bounds[0][1], 0.001f);
        EXPECT_NEAR(converted.mesh.bounds.Max().x, bounds[1][0], 0.001f);
        EXPECT_EQ(converted.mesh.vertices[7].normal[2], source->vertices[7].normal[2]);
    }
}

// Order matters as much as names, because a bone is looked up in the mesh's list by the enum's
// integer value. Two swapped bones would still resolve by name but would pick up each other's
// joints.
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

// A character in the bind pose built from the mesh's own skeleton: a SkinnedMeshRenderer over bone objects
// named as the mesh's bones, each at its joint. The frame collector reads the mesh from `shape`.
class SkinnedBodyTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT, so a missing mesh is recorded and the constructor returns
    // with `body` still null. Tests on this fixture have to check `body` before they use it.
    SkinnedBodyTest() {
        std::string error;
        const art::MeshData* source = library.Mesh("character_enemy", error);
        EXPECT_NE(source, nullptr) << error;
        if (source == nullptr) return;
        mesh = FromArtMesh(*source).mesh;
        // The loop reads a data member of the temporary directly, which keeps the whole temporary
        // alive until the loop ends.
        for (const std::string& material : FromArtMesh(*source).materials) parts.push_back({material});
        engine::GameObject& root = engine::GameObject::Create("Soldier");
        std::vector<engine::Transform*> bones;
        for (const art::MeshBone& bone : source->bones) {
            // Indexing `bones` here relies on each parent standing before its children in the
            // mesh's list. A negative parent marks a top bone, which hangs on the root object.
            engine::Transform& parent = bone.parent < 0 ? root.transform() : *bones[bone.parent];
            const engine::Vector3 joint{bone.joint[0], bone.joint[1], bone.joint[2]};
            // Joints are given in mesh space but objects take a position relative to their parent,
            // so the parent's joint is subtracted. With a parent joint at height 1.0 and its
            // child's at 1.2, the child gets a local height of 0.2. The bones get no rotation, so
            // plain subtraction is enough.
            const engine::Vector3 parentJoint =
                bone.parent < 0 ? engine::Vector3::Zero() : mesh.binding.joints[bone.parent];
            bones.push_back(
                &engine::GameObject::Create(
                     engine::GameObjectDef{.name = bone.name, .parent = &parent, .localPosition = joint - parentJoint})
                     .transform());
        }
        engine::GameObject& figure =
            engine::GameObject::Create(engine::GameObjectDef{.name = "Body", .parent = &root.transform()});
        // This name must equal the one the collector's lambda compares with, or the lambda hands
        // back an empty shape.
        body = &figure.AddComponent<engine::SkinnedMeshRenderer>(engine::MeshRef::Named("character_enemy"));
        auto vest = engine::Material::Create("Vest");
        vest->SetColor("_Color", engine::Color::Red());
        vest->texture = "vest";
        body->SetSharedMaterials({vest});
        // Filled in the mesh's bone order, since the skin weights refer to bones by index.
        for (engine::Transform* bone : bones) body->bones.emplace_back(*bone);
    }

    // The vertices that weigh at least `weight` on `bone`.
    std::vector<std::size_t> VerticesOf(HumanBone bone, float weight) const {
        // Each vertex has four bone slots. At the 0.99 the test asks for, only vertices that
        // practically follow a single bone are listed, so their expected position is a plain rigid
        // move.
        std::vector<std::size_t> out;
        for (std::size_t v = 0; v < mesh.skin.size(); ++v)
            for (int k = 0; k < 4; ++k)
                if (static_cast<int>(mesh.skin[v].bones[k]) == static_cast<int>(bone) &&
                    mesh.skin[v].weights[k] >= weight)
                    out.push_back(v);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // constructor body creates objects and outlives the other members.
    engine::Engine engine;
    art::ArtLibrary library = OpenBuiltArt();
    MeshData mesh;
    std::vector<ArtPartLook> parts;
    engine::SkinnedMeshRenderer* body = nullptr;
    // The returned shape points at the fixture's own `mesh.binding`, so `mesh` must stay in place
    // while the collector is in use.
    FrameCollector collector{[this](const engine::MeshRef& ref) {
        return ref.asset == "character_enemy" ? AssetShape{mesh.bounds, parts, &mesh.binding} : AssetShape{};
    }};
    RenderFrame frame;
};

TEST_F(SkinnedBodyTest, ABentElbowMovesTheForearmsSkinAndNotTheChests) {
    ASSERT_NE(body, nullptr);
    // A ragdoll (or a pose) bends the right elbow by 90 degrees, forearm forward, and lifts the body 1 m.
    body->transform().parent()->SetPosition({0.0f, 1.0f, 0.0f});
    // Turning by -90 degrees about X carries down to forward: a point 0.3 m below the elbow, (0,
    // -0.3, 0), ends at (0, 0, 0.3) from it.
    engine::GameObject::Find("RightForearm")
        ->transform()
        .SetLocalRotation(engine::Quaternion::AngleAxis(-90.0f, engine::Vector3::Right()));
    collector.Collect(engine, frame);
    ASSERT_FALSE(frame.items.empty());
    const DrawItem& item = frame.items.front();
    ASSERT_GE(item.boneBase, 0);
    // Each bone takes 12 floats and `boneBase` counts bones, so a base of 2 starts at float 24.
    // The check above keeps a negative base from becoming a huge offset in the cast.
    const std::span<const float> palette =
        std::span<const float>(frame.bones)
            .subspan(static_cast<std::size_t>(item.boneBase) * 12, mesh.binding.joints.size() * 12);
    EXPECT_EQ(frame.items.size(), parts.size()) << "one item per part";
    for (const DrawItem& part : frame.items) {
        const bool vest = part.look.texture == "vest";
        EXPECT_EQ(part.look.color == engine::Color::Red(), vest)
            << part.look.texture << ": only the vest takes the vest's slot";
    }

    const auto forearm = VerticesOf(HumanBone::LowerArmRight, 0.99f);
    const auto chest = VerticesOf(HumanBone::Chest, 0.99f);
    // Without a minimum count, the loops below could pass by checking no vertices.
    ASSERT_GT(forearm.size(), 20u);
    ASSERT_GT(chest.size(), 20u);
    const engine::Vector3 elbow = mesh.binding.joints[static_cast<int>(HumanBone::LowerArmRight)];
    for (std::size_t v : chest) {
        const engine::Vector3 bind{mesh.vertices[v].position[0], mesh.vertices[v].position[1],
                                   mesh.vertices[v].position[2]};
        // The skinned point is still in the body's space; the model matrix adds the 1 m lift. The
        // chest is not below the elbow in the skeleton, so the lift is all that may move it.
        const engine::Vector3 world = item.model.MultiplyPoint3x4(SkinPoint(palette, mesh.skin[v], bind));
        ASSERT_NEAR(engine::Vector3::Distance(world, bind + engine::Vector3{0, 1, 0}), 0.0f, 1e-4f)
            << "chest vertex " << v;
    }
    for (std::size_t v : forearm) {
        const engine::Vector3 bind{mesh.vertices[v].position[0], mesh.vertices[v].position[1],
                                   mesh.vertices[v].position[2]};
        // Left in the body's space, without the model matrix, so it can be compared with the
        // bind-pose elbow. Turning the forearm about its own joint leaves that joint where it was.
        const engine::Vector3 posed = SkinPoint(palette, mesh.skin[v], bind);
        // The hand hung below the elbow; now it points forward from it, as far away as before.
        ASSERT_NEAR(engine::Vector3::Distance(posed, elbow), engine::Vector3::Distance(bind, elbow), 1e-3f);
        // The turn swaps the two offsets: a vertex 0.2 m below and 0.05 m in front of the elbow
        // ends 0.2 m in front and 0.05 m above. The 0.15 limit thus leaves room over the 0.1
        // expected forward, and the narrow z range keeps the final height near the elbow's.
        if (bind.y < elbow.y - 0.15f && std::abs(bind.z) < 0.08f) {  // the hand, not the rifle's length
            EXPECT_GT(posed.z - elbow.z, 0.1f) << "forearm vertex " << v;
            EXPECT_NEAR(posed.y, elbow.y, 0.09f) << "forearm vertex " << v;
        }
    }
}

}  // namespace
}  // namespace desktop

#endif
