// Bodies under the simulation: force modes, a kinematic body following its transform, a ragdoll settling on
// the ground, and bad shapes and poses that must be reported once and kept out of harm's way.
#include <cmath>
#include <limits>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // m/s after one fixed step of 0.02 s, for a push of 10 on a 2 kg body
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    Physics::SetGravity({0, 0, 0});
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SphereCollider& ball = Sphere("Ball", {x, 0, 0}, 0.5f);
        x += 10.0f;
        auto& body = ball.gameObject().AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        body.AddForce({10, 0, 0}, c.mode);
        world.OnFixedStep(0.02f);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_GT(ball.transform().position().x, x - 10.0f);  // the pose was written back
    }
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndCarriesADynamicOne) {
    BoxCollider& platform = Box("Platform", {0, 0, 0}, {4, 0.5f, 4});
    auto& lift = platform.gameObject().AddComponent<Rigidbody>();
    lift.SetIsKinematic(true);
    SphereCollider& ball = Sphere("Ball", {0, 0.75f, 0}, 0.5f);
    ball.gameObject().AddComponent<Rigidbody>();
    StepFrames(30);

    // Raise the platform by hand, in small steps as an animation would: it goes exactly where it is put, and
    // the ball rides on it.
    for (int i = 1; i <= 60; ++i) {
        platform.transform().SetPosition({0, i * 0.02f, 0});
        StepFrames(1);
        EXPECT_NEAR(platform.transform().position().y, i * 0.02f, 1e-6f);  // physics never moves it
    }
    EXPECT_NEAR(lift.position().y, 1.2f, 1e-5f);
    StepFrames(60);  // the ball, tossed a little by the uneven steps, settles back
    EXPECT_NEAR(ball.transform().position().y, 1.2f + 0.25f + 0.5f, 0.05f);

    // Queries see it where it was put last, before any step.
    platform.transform().SetPosition({10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 5, 0}, Vector3::Down()), hit, 10.0f));
    EXPECT_EQ(NameOf(hit.collider), "Platform");
    EXPECT_NEAR(hit.distance, 5.0f - 0.25f, 1e-3f);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

// An 11-part humanoid: pelvis, chest, head, upper and lower arms, upper and lower legs; ball joints at the
// spine, neck, shoulders and hips, hinges at the elbows and knees. Dropped from 1.5 m on a ground box, it must
// come to rest on the ground: no part below it, no part still moving, nothing flung away.
TEST_F(BodyTest, RagdollDroppedOnTheGroundComesToRest) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Ground);
    struct Part {
        const char* name;
        int parent;  // index of the part it hangs from, -1 for the pelvis
        Vector3 position;
        float radius, height;
        int direction;
        bool hinge;
    };
    const float y = 2.5f;  // pelvis height
    const Part parts[] = {
        {"Pelvis", -1, {0, y, 0}, 0.15f, 0.4f, 0, false},
        {"Chest", 0, {0, y + 0.45f, 0}, 0.17f, 0.5f, 1, false},
        {"Head", 1, {0, y + 0.95f, 0}, 0.12f, 0.24f, 1, false},
        {"UpperArmL", 1, {-0.45f, y + 0.6f, 0}, 0.06f, 0.3f, 0, false},
        {"LowerArmL", 3, {-0.8f, y + 0.6f, 0}, 0.05f, 0.3f, 0, true},
        {"UpperArmR", 1, {0.45f, y + 0.6f, 0}, 0.06f, 0.3f, 0, false},
        {"LowerArmR", 5, {0.8f, y + 0.6f, 0}, 0.05f, 0.3f, 0, true},
        {"UpperLegL", 0, {-0.12f, y - 0.4f, 0}, 0.08f, 0.4f, 1, false},
        {"LowerLegL", 7, {-0.12f, y - 0.85f, 0}, 0.07f, 0.4f, 1, true},
        {"UpperLegR", 0, {0.12f, y - 0.4f, 0}, 0.08f, 0.4f, 1, false},
        {"LowerLegR", 9, {0.12f, y - 0.85f, 0}, 0.07f, 0.4f, 1, true},
    };
    std::vector<Rigidbody*> bodies;
    for (const Part& part : parts) {
        GameObject& object = Place(part.name, part.position, Layers::Ragdoll);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(part.radius);
        capsule.SetHeight(part.height);
        capsule.SetDirection(part.direction);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(part.radius * 40.0f);
        body.SetIsKinematic(true);  // animated until death, like the game's enemies
        bodies.push_back(&body);
    }
    for (std::size_t i = 1; i < std::size(parts); ++i) {
        const Part& part = parts[i];
        GameObject& object = bodies[i]->gameObject();
        const Vector3 toParent = parts[part.parent].position - part.position;
        // The joint sits at the end of this part nearest its parent.
        const Vector3 offset = toParent.Normalized() * (part.height * 0.5f);
        if (part.hinge) {
            auto& hinge = object.AddComponent<HingeJoint>();
            hinge.SetConnectedBody(bodies[static_cast<std::size_t>(part.parent)]);
            hinge.SetAnchor(offset);
            hinge.SetAxis(Vector3::Right());
            hinge.SetLimits(-120.0f, 0.0f);
        } else {
            auto& joint = object.AddComponent<CharacterJoint>();
            joint.SetConnectedBody(bodies[static_cast<std::size_t>(part.parent)]);
            joint.SetAnchor(offset);
            joint.SetAxis(toParent.Normalized());
            joint.SetTwistLimit(20.0f);
            joint.SetSwing1Limit(45.0f);
            joint.SetSwing2Limit(30.0f);
        }
    }
    StepFrames(2);
    // Death: every part turns dynamic with gravity and no velocity, as the ragdoll switch does.
    for (Rigidbody* body : bodies) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    bodies[1]->AddForce({1.5f, 0, 0.5f}, ForceMode::VelocityChange);  // a push so it does not land on its feet
    StepFrames(8 * 60);

    EXPECT_EQ(world.jointCount(), 10u);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(parts[i].name);
        const Vector3 p = bodies[i]->transform().position();
        // The part's lowest point: the closest point to a point far below it.
        const float lowest = bodies[i]->GetComponent<Collider>()->ClosestPoint(p + Vector3{0, -100, 0}).y;
        EXPECT_GT(lowest, -0.03f) << "sank into the ground";
        EXPECT_LT(lowest, 0.6f) << "not lying on the ground";
        EXPECT_LT(std::abs(p.x) + std::abs(p.z), 4.0f) << "flung away";
        EXPECT_LT(bodies[i]->velocity().Magnitude(), 0.05f) << "still moving";
    }
    // The joints held: both parts still put the joint's anchor at one point.
    for (std::size_t i = 1; i < std::size(parts); ++i) {
        const Part& part = parts[i];
        const Vector3 restAnchor =
            part.position + (parts[part.parent].position - part.position).Normalized() * (part.height * 0.5f);
        const Vector3 fromChild = bodies[i]->transform().TransformPoint(restAnchor - part.position);
        const Vector3 fromParent = bodies[static_cast<std::size_t>(part.parent)]->transform().TransformPoint(
            restAnchor - parts[part.parent].position);
        EXPECT_LT(Vector3::Distance(fromChild, fromParent), 0.05f) << part.name;
    }
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

TEST_F(BodyTest, BadShapesAndPosesAreReportedOnceAndNeverHit) {
    BoxCollider& flat = Box("Flat", {0, 0, 5}, {0, 1, 1});
    SphereCollider& ball = Sphere("Ball", {0, 0, 10}, 0.5f);
    ball.gameObject().AddComponent<Rigidbody>().SetUseGravity(false);
    auto& capsule = Place("Capsule", {0, 0, 15}).AddComponent<CapsuleCollider>();
    capsule.SetRadius(-1.0f);
    auto& mesh = Place("Mesh", {0, 0, 20}).AddComponent<MeshCollider>();
    auto bad = std::make_shared<CollisionMesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}};
    bad->indices = {0, 1, 2};
    mesh.SetMesh(bad);

    std::vector<RaycastHit> hits;
    for (int i = 0; i < 3; ++i) {
        StepFrames(1);
        hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward()), 30.0f);
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(NameOf(hits[0].collider), "Ball");
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 3u);  // box, capsule, mesh: once each
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "Box collider on 'Flat'"));
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "Mesh collider on 'Mesh'"));
    EXPECT_EQ(flat.bounds().Size(), Vector3::Zero());
    EXPECT_EQ(flat.ClosestPoint({3, 3, 3}), (Vector3{3, 3, 3}));

    // A pose that is not finite: one error, the body leaves the world, queries go on; a good pose brings it back.
    logCapture.Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ball.transform().SetPosition({nan, 0, 10});
    for (int i = 0; i < 3; ++i) {
        StepFrames(1);
        EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward()), 30.0f).empty());
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 2.0f).empty());
    }
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 1u);
    ball.transform().SetPosition({0, 0, 10});
    flat.SetSize({1, 1, 1});
    hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::Forward()), 30.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0].collider), "Flat");
    EXPECT_EQ(NameOf(hits[1].collider), "Ball");
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 1u);
}

// Switching colliders off and destroying jointed bodies mid-simulation: queries stop seeing what is gone, and
// nothing left behind points at freed memory (the sanitizer build runs this too).
TEST_F(BodyTest, DisablingAndDestroyingLeaveNothingBehind) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& upper = Place("Upper", {0, 3, 0});
    upper.AddComponent<BoxCollider>().SetSize({0.5f, 1, 0.5f});
    auto& upperBody = upper.AddComponent<Rigidbody>();
    GameObject& lower = Place("Lower", {0, 1.8f, 0});
    auto& lowerBox = lower.AddComponent<BoxCollider>();
    lowerBox.SetSize({0.5f, 1, 0.5f});
    lower.AddComponent<Rigidbody>();
    auto& joint = lower.AddComponent<HingeJoint>();
    joint.SetConnectedBody(&upperBody);
    joint.SetAnchor({0, 0.6f, 0});
    GameObject& handle = Place("Handle", {0.5f, 0, 0}, Layers::Default, &lower.transform());
    handle.AddComponent<SphereCollider>().SetRadius(0.2f);
    StepFrames(10);
    EXPECT_TRUE(joint.isConnected());

    const Ray across({-5, 1.8f, 0}, Vector3::Right());
    const auto names = [&] {
        std::vector<std::string> out;
        for (const RaycastHit& hit : Physics::RaycastAll(across, 20.0f)) out.push_back(NameOf(hit.collider));
        return out;
    };
    lower.transform().SetPosition({0, 1.8f, 0});
    lower.transform().SetRotation(Quaternion::Identity());
    EXPECT_EQ(names(), (std::vector<std::string>{"Lower", "Handle"}));
    lowerBox.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Handle"}));
    handle.SetActive(false);
    EXPECT_TRUE(names().empty());
    lowerBox.SetEnabled(true);
    handle.SetActive(true);
    EXPECT_EQ(names().size(), 2u);

    Destroy(&upper);  // the joint's other body goes at the end of the frame
    StepFrames(5);
    EXPECT_FALSE(joint.connectedBody());
    DestroyImmediate(&lower);  // body, joint and the child's collider at once
    StepFrames(5);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.colliderCount(), 1u);  // the ground
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::test
