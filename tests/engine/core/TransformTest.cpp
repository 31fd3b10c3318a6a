// Hierarchy maths, re-parenting, and the change stamps the physics sync relies on.
#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

using TransformTest = EngineFixture;

// The tolerance is needed because rotations made from angles carry float rounding; a quarter turn
// does not give an exact 0. A failure is reported at the lines in here, not at the calling test,
// so the values have to tell which check it was.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesThroughTheParentChain) {
    Transform& parent = MakeObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));  // +Z now points along +X
    parent.SetLocalScale({2, 2, 2});
    Transform& child = MakeObject("child", true, &parent).transform();
    // The local point is scaled first, to (0,0,2), then turned to (2,0,0), then moved by the
    // parent's position to (12,0,0).
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only turned, so it keeps its length of 1. A vector is scaled as well and
    // comes out as (2,0,0), and neither takes the parent's position.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // The world offset from the parent is (0,4,0). The turn about Y leaves it alone, and dividing
    // by the scale of 2 gives (0,2,0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});

    Transform& target = MakeObject("target").transform();
    // Straight behind the looker's default forward, so LookAt has to make an exact half turn.
    target.SetPosition({0, 0, -5});
    Transform& looker = MakeObject("looker").transform();
    looker.LookAt(target);
    ExpectNear(looker.forward(), {0, 0, -1});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPoseAndRefusesCycles) {
    Transform& a = MakeObject("a").transform();
    a.SetPosition({5, 0, 0});
    a.SetLocalScale({2, 2, 2});
    Transform& b = MakeObject("b").transform();
    b.SetPosition({1, 1, 1});

    // Keeping the world pose means solving for the local one: (1,1,1) minus (5,0,0) is (-4,1,1),
    // and half of that is (-2,0.5,0.5). The local scale has to become 0.5 for the world scale to
    // stay 1.
    ASSERT_TRUE(b.SetParent(&a, true));
    ExpectNear(b.position(), {1, 1, 1});
    ExpectNear(b.localPosition(), {-2, 0.5f, 0.5f});
    ExpectNear(b.lossyScale(), {1, 1, 1});

    ASSERT_TRUE(b.SetParent(nullptr, false));
    ExpectNear(b.position(), {-2, 0.5f, 0.5f});  // without worldPositionStays the local pose is kept
    // Puts b back under a, so that the next call really would close a cycle.
    ASSERT_TRUE(b.SetParent(&a, false));

    EXPECT_FALSE(a.SetParent(&b)) << "a parent cannot go under its own child";
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 2u);
}

TEST_F(TransformTest, SiblingOrderIsKeptAndEditable) {
    Transform& root = MakeObject("root").transform();
    Transform& x = MakeObject("x", true, &root).transform();
    Transform& y = MakeObject("y", true, &root).transform();
    Transform& z = MakeObject("z", true, &root).transform();
    // Moving z to the front shifts the others back and gives z, x, y. Sending x to the end then
    // gives z, y, x.
    z.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &z);
    EXPECT_EQ(root.GetChild(1), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 2u);
    x.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &x);
    // An index past the end returns null and logs the one error counted below.
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 1u);
}

TEST_F(TransformTest, ChangeStampMovesWithAnyAncestorAndOnlyThen) {
    Transform& root = MakeObject("root").transform();
    Transform& mid = MakeObject("mid", true, &root).transform();
    Transform& leaf = MakeObject("leaf", true, &mid).transform();
    Transform& other = MakeObject("other").transform();

    // A reader keeps only this one number. Whatever has a higher changeStamp later has moved
    // since, and anything at or below it can be skipped.
    std::uint64_t synced = Transform::CurrentStamp();
    EXPECT_LE(leaf.changeStamp(), synced);
    other.SetPosition({1, 0, 0});
    EXPECT_LE(leaf.changeStamp(), synced) << "an unrelated move does not flag the leaf";
    EXPECT_GT(other.changeStamp(), synced);

    synced = Transform::CurrentStamp();
    root.SetRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_GT(leaf.changeStamp(), synced) << "an ancestor's move flags every descendant";

    synced = Transform::CurrentStamp();
    static_cast<void>(leaf.position());  // reading changes nothing
    EXPECT_LE(leaf.changeStamp(), synced);
    // The leaf's own local pose is untouched and its direct parent stays the same, yet it must be
    // flagged because the chain above it has changed.
    mid.SetParent(&other);
    EXPECT_GT(leaf.changeStamp(), synced) << "re-parenting counts as a move";
}

}  // namespace
}  // namespace engine::test
