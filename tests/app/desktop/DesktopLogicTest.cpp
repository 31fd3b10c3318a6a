// The desktop renderer's CPU side: how characters are posed, which particles an effect shows, how the UI's
// draw list becomes batches, how rendering data is read, the primitive meshes and the frame-time figures.
// No window or GPU is needed.
#if defined(SNIPER_DESKTOP_TESTS)

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/FrameCollector.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/HumanoidPose.h"
#include "app/desktop/MeshBuilder.h"
#include "app/desktop/ParticleField.h"
#include "app/desktop/UiBatcher.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "tests/app/desktop/StandInLevel.h"

namespace desktop {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// ---- poses ---------------------------------------------------------------------------------------------

TEST(HumanoidPoseTest, BoneNamesInTheSpellingsRigsUse) {
    // Each row pairs one spelling with the bone it must map to, and nullopt marks a name that must
    // be refused. The accepted rows put the side before or after the limb, as a word or a single
    // letter, joined by nothing, an underscore, a dot or a space, in differing case.
    struct Case {
        const char* name;
        std::optional<HumanBone> bone;
    };
    const Case cases[] = {
        {"Hips", HumanBone::Hips},
        {"pelvis", HumanBone::Hips},
        {"Spine", HumanBone::Chest},
        {"Head", HumanBone::Head},
        {"LeftUpperArm", HumanBone::UpperArmLeft},
        {"RightForearm", HumanBone::LowerArmRight},
        {"UpperArm_L", HumanBone::UpperArmLeft},
        {"l_forearm", HumanBone::LowerArmLeft},
        {"thigh.R", HumanBone::UpperLegRight},
        {"RightLowerLeg", HumanBone::LowerLegRight},
        {"Left Calf", HumanBone::LowerLegLeft},
        {"Head Mesh", std::nullopt},  // the segment hanging from a bone is no bone
        {"UpperArm", std::nullopt},   // a limb needs its side
        {"Rifle", std::nullopt},
        {"", std::nullopt},
    };
    // The streamed name tells which row failed, since EXPECT_EQ carries on through the remaining
    // rows.
    for (const Case& c : cases) EXPECT_EQ(HumanBoneFromName(c.name), c.bone) << c.name;
}

// The state names hold more than the pose word, so the match must find it inside a longer name:
// RunToCover gives Run although it also names cover, and CrouchInCover gives Crouch.
TEST(HumanoidPoseTest, StateNamesChooseThePose) {
    EXPECT_EQ(PoseKindFromState("Walk"), PoseKind::Walk);
    EXPECT_EQ(PoseKindFromState("Patrolling"), PoseKind::Walk);
    EXPECT_EQ(PoseKindFromState("RunToCover"), PoseKind::Run);
    EXPECT_EQ(PoseKindFromState("CrouchInCover"), PoseKind::Crouch);
    EXPECT_EQ(PoseKindFromState("AimUpperBody"), PoseKind::Aim);
    EXPECT_EQ(PoseKindFromState("Shoot"), PoseKind::Shoot);
    EXPECT_EQ(PoseKindFromState("BodyHit"), PoseKind::Hit);
    EXPECT_EQ(PoseKindFromState("KnockDown_Backward"), PoseKind::Death);
    EXPECT_EQ(PoseKindFromState("StandUp"), PoseKind::Idle);
    EXPECT_EQ(PoseKindFromState("Default"), PoseKind::Idle);
    // No pose is a different answer from Idle: StandUp and Default still pose the body, while None
    // and an empty name yield no kind at all.
    EXPECT_EQ(PoseKindFromState("None"), std::nullopt);
    EXPECT_EQ(PoseKindFromState(""), std::nullopt);
}

// Where a hanging limb's tip points once the bone's pose rotation is applied.
Vector3 Tip(const HumanoidPose& pose, HumanBone bone) {
    // Limbs rest hanging along -Y, so rotating Down gives the limb's direction as a unit vector,
    // with +z ahead and +y up. Only this bone's own rotation is used, not that of its parents.
    return pose[bone].rotation * Vector3::Down();
}

TEST(HumanoidPoseTest, WalkSwingsTheLegsInTurnAndAimRaisesTheArmsForward) {
    // The two samples lie half a unit of the walk's time argument apart and must show the left leg
    // at opposite ends of its swing.
    const HumanoidPose quarter = SamplePose(PoseKind::Walk, 0.25f), threeQuarters = SamplePose(PoseKind::Walk, 0.75f);
    EXPECT_GT(Tip(quarter, HumanBone::UpperLegLeft).z, 0.2f);  // left foot ahead
    EXPECT_LT(Tip(quarter, HumanBone::UpperLegRight).z, -0.2f);
    EXPECT_LT(Tip(threeQuarters, HumanBone::UpperLegLeft).z, -0.2f);  // then behind
    EXPECT_LT(Tip(quarter, HumanBone::UpperArmLeft).z, 0.0f);         // arms swing against the legs

    const HumanoidPose aim = SamplePose(PoseKind::Aim, 0.0f);
    const Vector3 arm = Tip(aim, HumanBone::UpperArmRight);
    // The tip is a unit vector, so a z above 0.95 keeps the arm within about 18 degrees of
    // straight ahead, and the bound on y narrows the up or down tilt to about 9 degrees.
    EXPECT_GT(arm.z, 0.95f);  // pointing ahead, about level
    EXPECT_NEAR(arm.y, 0.0f, 0.15f);

    // At 1.0 the death pose has come to rest: the hips must sit below 30% of their standing
    // height, where standing is a heightScale of 1.
    const HumanoidPose dead = SamplePose(PoseKind::Death, 1.0f);
    EXPECT_LT(dead[HumanBone::Hips].heightScale, 0.3f);
    // Lying on its back: the torso's up points backwards.
    EXPECT_LT((dead[HumanBone::Hips].rotation * Vector3::Up()).z, -0.9f);
}

TEST(HumanoidPoseTest, BlendingMovesHalfwayAndCanSpareTheLegs) {
    const HumanoidPose idle = SamplePose(PoseKind::Idle, 0.0f), crouch = SamplePose(PoseKind::Crouch, 0.0f);
    const HumanoidPose half = BlendPoses(idle, crouch, 0.5f);
    // Idle stands at a heightScale of 1, so the middle is the mean of 1 and the crouch's scale; a
    // crouch at 0.6, say, would have to give 0.8.
    EXPECT_NEAR(half[HumanBone::Hips].heightScale, (1.0f + crouch[HumanBone::Hips].heightScale) / 2, 1e-5f);
    // The angle between the two end poses is measured rather than written down, so retuning the
    // crouch does not break the test; the blended leg must then lie half that angle from idle.
    const float full =
        Quaternion::Angle(idle[HumanBone::UpperLegLeft].rotation, crouch[HumanBone::UpperLegLeft].rotation);
    EXPECT_NEAR(Quaternion::Angle(idle[HumanBone::UpperLegLeft].rotation, half[HumanBone::UpperLegLeft].rotation),
                full / 2, 0.5f);
    // With the last argument set, a full weight of 1 still leaves the hips at idle's height while
    // the chest goes all the way to the crouch. This is how an upper-body pose can lie over
    // walking legs.
    const HumanoidPose upper = BlendPoses(idle, crouch, 1.0f, true);
    EXPECT_FLOAT_EQ(upper[HumanBone::Hips].heightScale, 1.0f);
    EXPECT_LT(Quaternion::Angle(upper[HumanBone::Chest].rotation, crouch[HumanBone::Chest].rotation), 0.01f);
}

// ---- rendering data --------------------------------------------------------------------------------------

class CollectorTest : public ::testing::Test {
protected:
    // The switch is static and outlives the fixture, so TearDown must turn it back on or later
    // tests in the same process would log nothing to stderr. GoogleTest runs TearDown even after a
    // failed ASSERT in the test body.
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // Looks the object up by name, then matches its instance id against the collected items and
    // returns the first hit. Null means either no such object or an object that draws nothing. The
    // pointer reaches into frame.items, so look it up again after another Collect instead of
    // keeping it.
    const DrawItem* ItemOf(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        if (object == nullptr) return nullptr;
        for (const DrawItem& item : frame.items) {
            if (item.objectId == static_cast<std::uint64_t>(object->instanceId())) return &item;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the frame and the collector go before the engine
    // they were filled from. GoogleTest builds a new fixture for each test, so no scene carries
    // over.
    engine::Engine engine;
    FrameCollector collector;
    RenderFrame frame;
};

TEST_F(CollectorTest, LooksResolveFromMaterialsBlocksAndShaders) {
    // Several objects share this one material. The block set on one of them must change that
    // object alone, which the check on Plain confirms.
    auto red = testing::Paint(Color::Red());
    testing::Solid("Plain", engine::MeshKind::Box, {}, Vector3::One(), red);
    auto& blocked = testing::Solid("Blocked", engine::MeshKind::Box, {}, Vector3::One(), red);
    engine::MaterialPropertyBlock block;
    // Red has no green, so a green of 1 in the result can only come from the block, and the alpha
    // of 0.5 is what must turn the renderer transparent.
    block.SetColor("_Color", Color{0, 1, 0, 0.5f});
    blocked.GetComponent<engine::MeshRenderer>()->SetPropertyBlock(block);
    auto glow = testing::Paint(Color::White(), "Unlit/Color");
    glow->SetColor("_EmissionColor", Color{1, 0.5f, 0, 1});  // off without the keyword
    testing::Solid("Unlit", engine::MeshKind::Box, {}, Vector3::One(), glow);
    auto lit = testing::Paint(Color::White());
    lit->SetColor("_EmissionColor", Color{1, 0.5f, 0, 1});
    // The keyword is what switches emission on. The same emission colour is set on the Unlit
    // object's material without it and must come out as zero there.
    lit->EnableKeyword("_EMISSION");
    testing::Solid("Glowing", engine::MeshKind::Box, {}, Vector3::One(), lit);
    testing::Solid("Decal", engine::MeshKind::Plane, {}, Vector3::One(),
                   testing::Paint(Color::Black(), "Sniper/Decal"));
    // This renderer never gets a material list, unlike Hollow below, whose list has one slot
    // holding null. The first must still be drawn, the second must not.
    engine::GameObject::Create("Bare").AddComponent<engine::MeshRenderer>(
        engine::MeshRef::Primitive(engine::MeshKind::Box));
    auto& hollow = testing::Solid("Hollow", engine::MeshKind::Box, {}, Vector3::One(), red);
    hollow.GetComponent<engine::MeshRenderer>()->SetSharedMaterials({nullptr});
    auto& hidden = testing::Solid("Hidden", engine::MeshKind::Box, {}, Vector3::One(), red);
    hidden.GetComponent<engine::MeshRenderer>()->SetEnabled(false);

    // One pass over the whole scene serves all the checks below, so every object has to be set up
    // before this call.
    collector.Collect(engine, frame);
    ASSERT_NE(ItemOf("Plain"), nullptr);
    EXPECT_EQ(ItemOf("Plain")->look.color.r, 1.0f);
    EXPECT_FALSE(ItemOf("Plain")->look.transparent);
    ASSERT_NE(ItemOf("Blocked"), nullptr);
    EXPECT_EQ(ItemOf("Blocked")->look.color.g, 1.0f);  // the block beats the material
    EXPECT_TRUE(ItemOf("Blocked")->look.transparent);  // and its alpha fades the renderer
    EXPECT_TRUE(ItemOf("Unlit")->look.unlit);
    EXPECT_EQ(ItemOf("Unlit")->look.emission.r, 0.0f);
    EXPECT_EQ(ItemOf("Glowing")->look.emission.g, 0.5f);
    EXPECT_TRUE(ItemOf("Decal")->look.decal);
    EXPECT_TRUE(ItemOf("Decal")->look.transparent);
    ASSERT_NE(ItemOf("Bare"), nullptr);  // no slots at all: the default grey
    EXPECT_EQ(ItemOf("Hollow"), nullptr);
    EXPECT_EQ(ItemOf("Hidden"), nullptr);
}

TEST_F(CollectorTest, BonesOfAnimatedCharactersArePosedAndRagdollsAreNot) {
    engine::GameObject& walker = testing::StandInSoldier("Walker", {0, 0, 0}, "Death", Color::Gray());
    engine.Step(60);  // well past the fall
    collector.Collect(engine, frame);
    const DrawItem* head = ItemOf("Head Mesh");
    ASSERT_NE(head, nullptr);
    // Read from the game's transform, not from the draw item. The pose is applied only to the
    // item's model matrix, so after the fall the transform still stands above 1.5 while the drawn
    // head is below 0.6.
    const float restHeight = engine::GameObject::Find("Head Mesh")->transform().position().y;
    EXPECT_GT(restHeight, 1.5f);
    EXPECT_LT(head->model.GetPosition().y, 0.6f);  // the dead body lies on the ground
    // The body falls backwards, towards -z, from a start at the origin, so the head may lie behind
    // it but no further than 2 units away.
    EXPECT_GT(head->model.GetPosition().z, -2.0f);
    // The game's own transforms never move.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Head Mesh")->transform().position().y, restHeight);

    // A ragdoll switches the animator off; the bones are drawn where physics put them.
    walker.GetComponent<engine::Animator>()->SetEnabled(false);
    // With the animator off the item must take the transform as it is, so the drawn height returns
    // to the rest height. The item is looked up afresh because this call refills the frame.
    collector.Collect(engine, frame);
    EXPECT_FLOAT_EQ(ItemOf("Head Mesh")->model.GetPosition().y, restHeight);
}

TEST_F(CollectorTest, CamerasInDepthOrderAndTheVolumeForTheMainOne) {
    auto camera = [](const char* name, float depth, bool main) -> engine::Camera& {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (main) object.tag = engine::Camera::kMainCameraTag;
        engine::Camera& c = object.AddComponent<engine::Camera>();
        c.depth = depth;
        return c;
    };
    // The scope camera is created first but has the greater depth, so finding the main camera at
    // index 0 proves that views are sorted by rising depth and not by creation.
    camera("Scope", 5, false);
    camera("Main", 0, true);
    auto profile = engine::PostProcessProfile::Create();
    auto dof = profile->Add<engine::DepthOfField>();
    dof->aperture = 99.0f;  // out of range: clamped
    dof->focusDistance = 20.0f;
    engine::GameObject::Create("Volume").AddComponent<engine::PostProcessVolume>(profile);
    // This volume has the higher priority and an aperture of 1, so if it were applied from 500
    // units away the aperture check below would see 1 instead of 32.
    engine::GameObject& far = engine::GameObject::Create("Far Volume");
    far.transform().SetPosition({0, 0, 500});
    auto& local = far.AddComponent<engine::PostProcessVolume>(engine::PostProcessProfile::Create());
    local.isGlobal = false;
    local.priority = 10;
    local.profile->Add<engine::DepthOfField>()->aperture = 1.0f;

    collector.Collect(engine, frame);
    ASSERT_EQ(frame.views.size(), 2u);
    EXPECT_TRUE(frame.views[0].isMain);
    EXPECT_FALSE(frame.views[1].isMain);
    ASSERT_TRUE(frame.depthOfField.enabled);  // the far local volume does not hold the camera
    // The profile asks for 99 and the frame gets the upper limit of 32, while the focus distance
    // of 20 passes through unchanged.
    EXPECT_FLOAT_EQ(frame.depthOfField.aperture, 32.0f);
    EXPECT_FLOAT_EQ(frame.depthOfField.focusDistance, 20.0f);
    // The edit goes through the pointer kept from Add and must reach the next Collect, so settings
    // are read from the profile on each pass. Zero has to switch the effect off and not be clamped
    // up to some smallest aperture.
    dof->aperture = 0.0f;  // a zero aperture blurs nothing
    collector.Collect(engine, frame);
    EXPECT_FALSE(frame.depthOfField.enabled);
}

// ---- particles ---------------------------------------------------------------------------------------

EmitterState Emitter(float rate, int burst, float lifetime, float duration, bool loop) {
    // Builds an emitter that is playing and alive; rate is in particles per second, lifetime and
    // duration in seconds. Fields not set here keep their defaults.
    EmitterState e;
    // Every emitter made here carries the same id, so the replay test below compares two fields
    // fed with an identical emitter.
    e.id = 7;
    e.emission.rate = rate;
    e.emission.burstCount = burst;
    e.emission.lifetime = lifetime;
    e.duration = duration;
    e.loop = loop;
    e.playing = e.alive = true;
    return e;
}

TEST(ParticleFieldTest, BirthTimesFollowBurstRateLifetimeAndStop) {
    // time is the moment looked at, stop the moment playback was halted, and alive the number of
    // particles that must exist at time.
    struct Case {
        const char* what;
        EmitterState emitter;
        float time;
        float stop;
        std::size_t alive;
    };
    // A stop time far beyond any time in the table stands for an effect that was not stopped.
    const float never = 1e9f;
    // A particle counts if it was born within one lifetime before time, while emission was still
    // running. At 10 per second with a lifetime of 1, looking at 2.5 after a duration of 2 leaves
    // births from 1.5 to 2, so 5. A looped burst of 4 each second with a lifetime of 3 has fired
    // at 0, 1 and 2 by 2.5, so 12.
    const Case cases[] = {
        {"burst at the start", Emitter(0, 12, 1.0f, 0.5f, false), 0.2f, never, 12},
        {"burst has lived out", Emitter(0, 12, 1.0f, 0.5f, false), 1.1f, never, 0},
        {"steady rate, one lifetime's worth", Emitter(10, 0, 1.0f, 5.0f, false), 3.0f, never, 10},
        {"emission ended after the duration", Emitter(10, 0, 1.0f, 2.0f, false), 2.5f, never, 5},
        {"loops keep emitting", Emitter(10, 0, 1.0f, 2.0f, true), 7.0f, never, 10},
        {"a loop's burst comes each cycle", Emitter(0, 4, 3.0f, 1.0f, true), 2.5f, never, 12},
        {"nothing after a stop is born", Emitter(10, 0, 1.0f, 5.0f, false), 3.5f, 3.0f, 5},
        {"zero lifetime shows nothing", Emitter(10, 5, 0.0f, 5.0f, false), 1.0f, never, 0},
    };
    // One vector serves all rows, so BirthTimes must replace its contents: the second row expects
    // 0 right after the first left 12.
    std::vector<float> births;
    for (const Case& c : cases) {
        ParticleField::BirthTimes(c.emitter, c.time, c.stop, births);
        EXPECT_EQ(births.size(), c.alive) << c.what;
        for (float b : births) EXPECT_LE(b, c.time) << c.what;
    }
    // A million a second for 5 seconds, with none yet dead, would be five million births; the
    // result must stop at the cap.
    ParticleField::BirthTimes(Emitter(1e6f, 0, 10.0f, 10.0f, false), 5.0f, never, births);
    EXPECT_EQ(births.size(), static_cast<std::size_t>(ParticleField::kMaxPerEffect));  // capped
}

TEST(ParticleFieldTest, LingeringParticlesFlyOnAfterAStopAndRepeatExactly) {
    EmitterState e = Emitter(20, 0, 2.0f, 5.0f, false);
    e.emission.speed = 4.0f;
    // At 20 per second for 1 second with a lifetime of 2, 20 particles have been born and none has
    // died, which gives the count checked below.
    e.time = 1.0f;
    ParticleField field;
    std::vector<ParticleSprite> playing, stopped, later;
    field.Collect(e, 1.0f / 60, playing);
    EXPECT_EQ(playing.size(), 20u);
    e.playing = false;  // stopped: the engine's clock stands still, particles linger
    field.Collect(e, 1.0f / 60, stopped);
    // e.time stays at 1, so the field has to age the particles by the frame time passed in. Some
    // 1.5 seconds on, those born in about the first half second have outlived their 2 seconds and
    // the rest are still flying.
    field.Collect(e, 1.5f, later);
    ASSERT_FALSE(later.empty());
    EXPECT_LT(later.size(), stopped.size());  // the oldest have died
    // Compares the farthest sprite from the emitter at both moments. The survivors are by then
    // older than any particle was at the stop, so the spread must not shrink even though the
    // earliest ones are gone.
    float before = 0, after = 0;
    for (const auto& p : stopped) before = std::max(before, (p.position - e.position).Magnitude());
    for (const auto& p : later) after = std::max(after, (p.position - e.position).Magnitude());
    EXPECT_GT(after, before - 1e-3f);

    // A new field with no history, given the same emitter state and frame time, must put each
    // particle in the same place, so positions may not depend on what a field drew before.
    ParticleField again;
    std::vector<ParticleSprite> replay;
    e.playing = true;
    again.Collect(e, 1.0f / 60, replay);
    ASSERT_EQ(replay.size(), playing.size());
    for (std::size_t i = 0; i < replay.size(); ++i) EXPECT_EQ(replay[i].position, playing[i].position);
    // Clearing alive removes the particles at once, whereas clearing playing alone, as above, lets
    // them finish their flight.
    e.alive = e.playing = false;
    std::vector<ParticleSprite> cleared;
    again.Collect(e, 1.0f / 60, cleared);
    EXPECT_TRUE(cleared.empty());
}

// ---- UI batches --------------------------------------------------------------------------------------

engine::UiDrawQuad Quad(float x, float y, float w, float h, std::string sprite = {}) {
    // Corners run bottom-left, top-left, top-right, bottom-right with y pointing up. The batcher's
    // vertices keep this order, so vertex 1 of a quad is its top-left. An empty sprite name makes
    // a plain quad.
    engine::UiDrawQuad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x, y + h};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x + w, y};
    q.sprite = std::move(sprite);
    return q;
}

TEST(UiBatcherTest, QuadsShareBatchesUntilTheTextureChanges) {
    engine::UiDrawList list;
    auto add = [&](engine::UiDrawQuad q) {
        // The command stores the quad's index, so the size must be read before the quad is pushed.
        list.commands.push_back({engine::UiDrawCommand::Kind::Quad, static_cast<std::uint32_t>(list.quads.size())});
        list.quads.push_back(std::move(q));
    };
    add(Quad(0, 0, 10, 10));           // plain
    add(Quad(0, 0, 10, 10, "panel"));  // texture A
    add(Quad(0, 0, 10, 10));           // plain: joins A's batch
    add(Quad(0, 0, 10, 10, "panel"));  // A again
    add(Quad(0, 0, 10, 10, "icon"));   // texture B: a new batch
    engine::UiDrawQuad clipped = Quad(0, 0, 10, 10, "icon");
    // The rectangle is given as x, y, width and height. The batcher carries the clip on each
    // vertex, which is why a clipped quad can stay in its neighbours' batch.
    clipped.clip = {true, engine::Rect{2, 3, 4, 5}};
    add(clipped);                        // clipping never splits
    add(Quad(0, 0, 10, 10, "unknown"));  // unreadable texture: plain
    // Only the addresses of these two integers matter: they serve as distinct texture identities
    // and their values are not read.
    int a = 1, b = 2;
    UiBatcher batcher;
    batcher.Build(list,
                  [&](std::string_view name) {
                      // For any other name the reference stays as constructed, without a texture,
                      // and the quad must then be drawn plain.
                      UiSpriteRef ref;
                      if (name == "panel") ref.texture = {UiTexture::Kind::Sprite, &a, -1};
                      if (name == "icon") ref.texture = {UiTexture::Kind::Sprite, &b, -1};
                      return ref;
                  },
                  {});
    // Seven quads make two batches. The leading plain quad, both panels and the plain one between
    // them form the first; the two icons and the unknown sprite form the second. Each quad adds
    // four vertices and six indices.
    ASSERT_EQ(batcher.batches().size(), 2u);
    EXPECT_EQ(batcher.batches()[0].texture.sprite, &a);
    EXPECT_EQ(batcher.batches()[0].indexCount, 4u * 6u);
    EXPECT_EQ(batcher.batches()[1].texture.sprite, &b);
    EXPECT_EQ(batcher.batches()[1].indexCount, 3u * 6u);
    // First vertex of the sixth quad, the clipped one. The clip is stored as minimum and maximum
    // corners, so its last value is 3 + 5 = 8, not the height of 5.
    const UiVertex& v = batcher.vertices()[5 * 4];
    EXPECT_FLOAT_EQ(v.clip[0], 2.0f);
    EXPECT_FLOAT_EQ(v.clip[3], 8.0f);
    EXPECT_EQ(batcher.vertices()[6 * 4].mode, 0.0f);
}

TEST(UiBatcherTest, RadialFillsStartAtTheirOriginAndSweepTheirShare) {
    // RadialFill writes four floats: the pivot as a fraction of the quad, then the start angle and
    // the signed sweep.
    struct Case {
        engine::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float pivot[2];
        float start;  // radians, counter-clockwise from +x
        float sweep;  // signed: negative clockwise
    };
    const float pi = 3.14159265f;
    // The sweep is the amount times the method's full angle, negative when clockwise: a quarter of
    // Radial360 gives pi/2, half of Radial90 gives pi/4. The first row starts at the bottom, at
    // -pi/2, and turns clockwise through the left side to the top.
    const Case cases[] = {
        {engine::FillMethod::Radial360, 0, true, 0.5f, {0.5f, 0.5f}, -pi / 2, -pi},
        {engine::FillMethod::Radial360, 1, false, 0.25f, {0.5f, 0.5f}, 0.0f, pi / 2},
        {engine::FillMethod::Radial180, 0, true, 1.0f, {0.5f, 0.0f}, pi, -pi},
        {engine::FillMethod::Radial90, 0, true, 1.0f, {0.0f, 0.0f}, pi / 2, -pi / 2},
        {engine::FillMethod::Radial90, 2, false, 0.5f, {1.0f, 1.0f}, -pi, pi / 4},
    };
    for (const Case& c : cases) {
        engine::UiDrawQuad q = Quad(0, 0, 10, 10);
        q.type = engine::ImageType::Filled;
        q.fillMethod = c.method;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        q.fillAmount = c.amount;
        float fill[4];
        UiBatcher::RadialFill(q, fill);
        EXPECT_FLOAT_EQ(fill[0], c.pivot[0]);
        EXPECT_FLOAT_EQ(fill[1], c.pivot[1]);
        // The remainder drops whole turns, so a start of pi also matches an expected -pi. The
        // sweep is compared directly, because there the sign carries the direction.
        EXPECT_NEAR(std::remainder(fill[2] - c.start, 2 * pi), 0.0f, 1e-5f) << static_cast<int>(c.method) << c.origin;
        EXPECT_NEAR(fill[3], c.sweep, 1e-5f);
    }
    engine::UiDrawQuad linear = Quad(0, 0, 10, 10);
    linear.type = engine::ImageType::Filled;
    linear.fillMethod = engine::FillMethod::Horizontal;  // already cut by the layout
    float fill[4];
    UiBatcher::RadialFill(linear, fill);
    // The radial pivots above lie between 0 and 1, so a pivot below -1 marks a quad that gets no
    // radial cut.
    EXPECT_LT(fill[0], -1.0f);
}

TEST(UiBatcherTest, GlyphsArePlacedFromThePenAndKeepTheirColours) {
    engine::UiDrawList list;
    engine::UiDrawText text;
    text.fontPath = "font";
    text.fontSize = 20;
    engine::UiDrawGlyph a;
    a.pen = {100, 50};
    a.color = Color::Red();
    engine::UiDrawGlyph b = a;
    b.pen = {112, 50};
    b.color = Color::Green();
    text.glyphs = {a, b};
    text.rotation = 90.0f;
    list.texts.push_back(text);
    list.commands.push_back({engine::UiDrawCommand::Kind::Text, 0});
    // The offset runs from the pen to the bitmap's top-left corner: with a height of 10 and an
    // offset of 9, the bitmap reaches 1 below the pen.
    AtlasGlyph glyph;
    glyph.page = 0;
    glyph.width = 8;
    glyph.height = 10;
    glyph.offsetX = 1;
    glyph.offsetY = 9;
    UiBatcher batcher;
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // batcher would not be handed the glyph that lives in this test.
    batcher.Build(list, {}, [&](const std::string&, float, char32_t) -> const AtlasGlyph& { return glyph; });
    ASSERT_EQ(batcher.vertices().size(), 8u);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].texture.kind, UiTexture::Kind::GlyphPage);
    // Turned a quarter counter-clockwise about the pen: the bitmap's top-left (1, 9) lands at (-9, 1).
    const UiVertex& topLeft = batcher.vertices()[1];
    EXPECT_NEAR(topLeft.position[0], 100 - 9, 1e-4f);
    EXPECT_NEAR(topLeft.position[1], 50 + 1, 1e-4f);
    // Vertex 0 belongs to the first glyph and vertex 4 to the second, so red and green show that
    // each glyph keeps its own colour within one batch.
    EXPECT_EQ(batcher.vertices()[0].color[0], 1.0f);
    EXPECT_EQ(batcher.vertices()[4].color[1], 1.0f);
    // Glyph vertices carry mode 2, where the plain quad in the batching test carries 0.
    EXPECT_EQ(batcher.vertices()[4].mode, 2.0f);
}

// An outline draws eight dark copies of every glyph around it before any glyph itself, so no outline covers a
// neighbouring letter; a shadow draws one copy down and to the right. Both fade with the glyph.
TEST(UiBatcherTest, OutlinesAndShadowsGoUnderEveryGlyph) {
    engine::UiDrawText text;
    text.fontPath = "font";
    text.fontSize = 20;
    engine::UiDrawGlyph a;
    a.pen = {100, 50};
    // Half-transparent on purpose: the outline's own alpha of 0.8 times 0.5 must give 0.4 on each
    // copy.
    a.color = Color{1, 1, 1, 0.5f};
    engine::UiDrawGlyph b = a;
    b.pen = {112, 50};
    text.glyphs = {a, b};
    text.effect = {engine::TextEffectKind::Outline, Color{0, 0, 0, 0.8f}, 2.0f};
    AtlasGlyph glyph;
    glyph.page = 0;
    glyph.width = 8;
    glyph.height = 10;
    glyph.offsetX = 1;
    glyph.offsetY = 9;
    // The draw list exists only inside this helper, so the checks use just the vertices and
    // batches kept in the returned batcher.
    auto build = [&](const engine::UiDrawText& run) {
        engine::UiDrawList list;
        list.texts.push_back(run);
        list.commands.push_back({engine::UiDrawCommand::Kind::Text, 0});
        UiBatcher batcher;
        batcher.Build(list, {}, [&](const std::string&, float, char32_t) -> const AtlasGlyph& { return glyph; });
        return batcher;
    };
    const UiBatcher outlined = build(text);
    // Two glyphs with eight copies each, plus the glyphs themselves, make 18 quads or 72 vertices.
    // Quads 0 to 15 are the copies, 16 and 17 the letters.
    ASSERT_EQ(outlined.vertices().size(), (8u * 2u + 2u) * 4u);
    EXPECT_EQ(outlined.batches().size(), 1u);
    for (std::size_t quad = 0; quad < 16; ++quad) {
        const UiVertex& v = outlined.vertices()[quad * 4];
        EXPECT_EQ(v.color[0], 0.0f) << "outline copy " << quad;
        EXPECT_NEAR(v.color[3], 0.4f, 1e-5f) << "outline alpha times the glyph's";
    }
    EXPECT_EQ(outlined.vertices()[16 * 4].color[0], 1.0f) << "the glyphs come last";
    // Vertex 0 is a bottom-left corner: pen 100, glyph offset 1 and outline distance 2 give 103.
    EXPECT_NEAR(outlined.vertices()[0].position[0], 100 + 1 + 2, 1e-4f) << "the first copy sits 2 px right";

    text.effect.kind = engine::TextEffectKind::Shadow;
    const UiBatcher shadowed = build(text);
    ASSERT_EQ(shadowed.vertices().size(), (2u + 2u) * 4u);
    // Vertex 1 is the top-left corner of the first shadow. With y pointing up, down means
    // subtracting, so it lies at 50 + 9 - 2 = 57.
    const UiVertex& shadowTopLeft = shadowed.vertices()[1];
    EXPECT_NEAR(shadowTopLeft.position[0], 100 + 1 + 2, 1e-4f);
    EXPECT_NEAR(shadowTopLeft.position[1], 50 + 9 - 2, 1e-4f);

    text.effect.distance = 0.0f;
    EXPECT_EQ(build(text).vertices().size(), 2u * 4u) << "no distance, no copies";
}

// ---- meshes and figures ----------------------------------------------------------------------------------

TEST(MeshBuilderTest, PrimitivesMatchTheirBoundsAndFaceOutwards) {
    for (engine::MeshKind kind : {engine::MeshKind::Box, engine::MeshKind::Sphere, engine::MeshKind::Capsule,
                                  engine::MeshKind::Cylinder, engine::MeshKind::Plane}) {
        const MeshData mesh = BuildPrimitive(kind);
        ASSERT_FALSE(mesh.Empty());
        const engine::Bounds expected = engine::MeshRef::Primitive(kind).LocalBounds();
        // Inside the box the engine reports, and filling it but for the corners a low-poly round cuts off.
        for (int axis = 0; axis < 3; ++axis) {
            const float got =
                axis == 0 ? mesh.bounds.extents.x : (axis == 1 ? mesh.bounds.extents.y : mesh.bounds.extents.z);
            const float want = axis == 0 ? expected.extents.x : (axis == 1 ? expected.extents.y : expected.extents.z);
            EXPECT_LE(got, want + 1e-4f) << engine::MeshKindName(kind);
            EXPECT_GE(got, want * 0.9f) << engine::MeshKindName(kind);
        }
        EXPECT_NEAR(mesh.bounds.center.Magnitude(), 0.0f, 1e-4f);
        // Every three indices form a triangle, and the helper below fetches its corners in index
        // order.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            auto at = [&](std::size_t k) {
                const float* p = mesh.vertices[mesh.indices[i + k]].position;
                return Vector3{p[0], p[1], p[2]};
            };
            const float* n = mesh.vertices[mesh.indices[i]].normal;
            // The cross product of two edges points to the side the winding faces and must agree
            // with the stored normal. A collapsed triangle has a zero cross product and fails too,
            // so the meshes may hold none, not even at a sphere's poles.
            const Vector3 cross = Vector3::Cross(at(1) - at(0), at(2) - at(0));
            ASSERT_GT(Vector3::Dot(cross, Vector3{n[0], n[1], n[2]}), 0.0f) << engine::MeshKindName(kind) << " " << i;
        }
    }
}

TEST(MeshBuilderTest, ObjFacesSubMeshesAndErrors) {
    // Negative indices count back from the latest vertex, so with four vertices -4 -3 -2 means 1 2
    // 3. The last two lines are bad on purpose: corner 9 does not exist and the coordinates are
    // not numbers.
    const char* text =
        "# two quads\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vn 0 0 -1\n"
        "usemtl a\n"
        "f 1//1 2//1 3//1 4//1\n"
        "usemtl b\n"
        "f -4 -3 -2\n"
        "f 1 2 9\n"
        "v x y z\n";
    ObjParseResult parsed = ParseObj(text, "test.obj");
    // Bad lines are reported and skipped rather than fatal, so a mesh still comes back and the
    // second sub-mesh holds only its one good triangle.
    ASSERT_TRUE(parsed.mesh);
    ASSERT_EQ(parsed.mesh->subMeshes.size(), 2u);
    EXPECT_EQ(parsed.mesh->subMeshes[0].indexCount, 6u);  // a quad becomes a fan of two triangles
    EXPECT_EQ(parsed.mesh->subMeshes[1].indexCount, 3u);
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_NE(parsed.errors[0].find("test.obj:11"), std::string::npos);  // a corner beyond the vertices
    EXPECT_NE(parsed.errors[1].find("test.obj:12"), std::string::npos);
    // Vertices without a single face give no mesh.
    EXPECT_FALSE(ParseObj("v 0 0 0\n", "empty.obj").mesh);
}

TEST(FrameTimesTest, MedianAndQuantiles) {
    FrameTimes times;
    // With no frames recorded the median must be 0 rather than a read from an empty list.
    EXPECT_EQ(times.Median(), 0.0);
    // Added out of order, so the figures must come from sorted times: the median is midway between
    // 0.020 and 0.030.
    for (double t : {0.010, 0.030, 0.020, 0.040}) times.Add(t);
    times.Add(-1.0);  // ignored
    EXPECT_DOUBLE_EQ(times.Median(), 0.025);
    EXPECT_DOUBLE_EQ(times.Quantile(1.0), 0.040);
    // Quantiles interpolate between neighbours: 0.95 of the way across four values is position
    // 2.85, so 30 + 0.85 * 10 = 38.5 ms. The count of 4 confirms that the negative time was
    // dropped.
    EXPECT_EQ(times.Summary(), "4 frames, median 25.0 ms, 95th percentile 38.5 ms");
}

}  // namespace
}  // namespace desktop

#endif  // SNIPER_DESKTOP_TESTS
