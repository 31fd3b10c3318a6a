// Checked handles, object identity, lookups, and the per-frame cost rules of behaviours.
#include <set>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// This interface has no tie to Behaviour, so handles and lookups by it must work from the concrete
// component. As a second base of Enemy it also sits at another address than the Behaviour part,
// which the conversions have to allow for.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual int health() const = 0;
};

// Passing FrameHooks::None keeps it off the per-frame lists, which the frame cost test counts on.
// The static handle is set in Awake, so it is filled during AddComponent on an active object and
// stays as it was on an inactive one.
class Enemy : public Behaviour, public Damageable {
public:
    static inline Ref<Enemy> instance;
    Enemy() : Behaviour(FrameHooks::None) {}
    int health() const override { return 7; }
    void Awake() override { instance = this; }
};

using RefTest = EngineFixture;

TEST_F(RefTest, ReadsEmptyOnceTheTargetIsDestroyedAndNeverMatchesAReusedSlot) {
    GameObject& object = MakeObject("enemy");
    Enemy& enemy = object.AddComponent<Enemy>();
    const Ref<GameObject> objectRef = object;
    const Ref<Enemy> enemyRef = enemy;
    // Handles to a base or an interface can be made from the object or from another handle, and
    // all of them must go empty together with the one target.
    const Ref<Damageable> viaInterface = enemy;
    const Ref<Behaviour> viaBase = enemyRef;
    ASSERT_EQ(viaInterface->health(), 7);
    ASSERT_EQ(Enemy::instance.Get(), &enemy);

    Destroy(&object);
    EXPECT_TRUE(objectRef) << "Destroy takes effect at the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(enemyRef.Get(), nullptr);
    EXPECT_EQ(viaInterface.Get(), nullptr);
    EXPECT_EQ(viaBase, nullptr);
    EXPECT_FALSE(Enemy::instance) << "static instances are handles too";

    // New objects take the freed slots; the old handles must still read empty.
    for (int i = 0; i < 100; ++i) MakeObject("filler");
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(enemyRef);
}

TEST_F(RefTest, CallingThroughAnEmptyHandleIsACatchableAssertionNotACrash) {
    GameObject& object = MakeObject("gone");
    const Ref<GameObject> ref = object;
    DestroyImmediate(&object);
    // While this object lives, a failed assertion throws AssertionFailure, so the test can go on
    // after each bad access.
    ScopedAssertCapture capture(ScopedAssertCapture::Mode::Throw);
    EXPECT_THROW(static_cast<void>(ref->name), AssertionFailure);
    // A default-constructed handle has had no target at all and must fail in the same way as one
    // whose target is gone.
    EXPECT_THROW(static_cast<void>(*Ref<Enemy>()), AssertionFailure);
    EXPECT_EQ(capture.count(), 2u);
}

TEST_F(RefTest, HandlesOfAnEngineReadEmptyAfterItIsGone) {
    const Ref<GameObject> ref = MakeObject("old");
    // The id is copied out now, since the handle can no longer be dereferenced after the reset.
    const InstanceId oldId = ref->instanceId();
    ResetEngine({});
    EXPECT_FALSE(ref);
    EXPECT_GT(MakeObject("new").instanceId(), oldId) << "instance ids are never reused, even across Engines";
}

// A plain TEST without the fixture, because the loop builds its own engines. The set and the last
// id live outside the loop, so the checks span all three engines.
TEST(ObjectIds, UniqueAndIncreasingForTheWholeRun) {
    // This switch is global and outlives the test, so it is turned back on at the end.
    Log::SetStderrEnabled(false);
    std::set<InstanceId> seen;
    InstanceId last = 0;
    for (int round = 0; round < 3; ++round) {
        Engine engine;
        for (int i = 0; i < 50; ++i) {
            GameObject& object = GameObject::Create("o");
            // The object's id is taken before its component's, so within one pass the order is
            // last, object, component. The component's id then becomes the bound for the next
            // object.
            const InstanceId id = object.AddComponent<Enemy>().instanceId();
            EXPECT_GT(object.instanceId(), last);
            EXPECT_GT(id, object.instanceId());
            last = id;
            EXPECT_TRUE(seen.insert(object.instanceId()).second);
            EXPECT_TRUE(seen.insert(id).second);
            // Every second object is destroyed at once, so ids must keep rising while the engine
            // has freed objects as well as live ones.
            if (i % 2 == 0) DestroyImmediate(&object);
        }
    }
    Log::SetStderrEnabled(true);
}

using LookupTest = EngineFixture;

TEST_F(LookupTest, FindByPathNameAndTagAcrossScenesSkippingInactive) {
    GameObject& canvas = MakeObject("Canvas");
    GameObject& menu = MakeObject("Menu", true, &canvas.transform());
    // Created before its active namesake so that it comes first among the siblings. A search that
    // failed to skip inactive objects would return this one.
    GameObject& hiddenPlay = MakeObject("Play", false, &menu.transform());
    GameObject& play = MakeObject("Play", true, &menu.transform());
    play.tag = "Button";
    GameObject& keeper = MakeObject("Keeper");
    // Keeper moves to the persistent scene, and Inner, created under it next, lets the name and
    // tag searches be checked there too.
    DontDestroyOnLoad(&keeper);
    MakeObject("Inner", true, &keeper.transform()).tag = "Button";

    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play"), &play) << "the inactive sibling of the same name is skipped";
    EXPECT_EQ(GameObject::Find("/Canvas/Menu/Play"), &play);
    // With true, inactive objects count as well, so the first sibling of that name wins.
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play", true), &hiddenPlay);
    // A bare name matches at any depth, while a path with a slash has to start at a root, which is
    // why "Menu/Play" finds nothing below.
    EXPECT_EQ(GameObject::Find("Play"), &play);
    EXPECT_EQ(GameObject::Find("Keeper/Inner")->name, "Inner") << "the persistent scene is searched too";
    EXPECT_EQ(GameObject::Find("Menu/Play"), nullptr) << "paths start at a root";
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Button"), &play);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Button").size(), 2u);
    EXPECT_EQ(canvas.transform().Find("Menu/Play"), &hiddenPlay.transform()) << "Transform::Find sees inactive";

    // Play keeps its own active flag but is now inactive through its parent, and that is enough
    // for the search to skip it.
    menu.SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/Menu/Play"), nullptr);
}

TEST_F(LookupTest, ComponentLookupsByTypeAndInterfaceWithInactiveRule) {
    GameObject& root = MakeObject("root");
    GameObject& child = MakeObject("child", false, &root.transform());
    Enemy& enemy = child.AddComponent<Enemy>();
    EXPECT_EQ(root.GetComponentInChildren<Enemy>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Damageable>(true), &enemy);
    // The upward search starts at the behaviour's own object, so the child's Transform is found
    // before the root's.
    EXPECT_EQ(enemy.GetComponentInParent<Transform>(true), &child.transform());
    child.SetActive(true);
    EXPECT_EQ(root.transform().GetComponentInChildren<Damageable>(), &enemy);
    EXPECT_EQ(enemy.GetComponentInParent<Damageable>(), &enemy);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 2u);
    EXPECT_EQ(child.GetComponent<Damageable>(), &enemy);
    // The two components are the Transform that the object came with and the Enemy.
    EXPECT_EQ(child.GetComponents<Component>().size(), 2u);
}

// Names no hooks, so it starts on all three frame lists although it overrides Update alone.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

using FrameCostTest = EngineFixture;

TEST_F(FrameCostTest, OnlyBehavioursThatUpdateStayOnTheFrameLists) {
    MakeObject("quiet").AddComponent<Enemy>();  // FrameHooks::None
    UpdateOnly& updater = MakeObject("updater").AddComponent<UpdateOnly>();
    // Each list holds one entry, the updater's. The quiet Enemy adds none.
    EXPECT_EQ(engine().updateListCount(), 1u);
    EXPECT_EQ(engine().lateUpdateListCount(), 1u);
    EXPECT_EQ(engine().fixedUpdateListCount(), 1u);
    // Unused entries go during these frames and not at creation. The overridden Update keeps its
    // place on the list.
    StepFrames(3);
    EXPECT_EQ(updater.updates, 3);
    EXPECT_EQ(engine().updateListCount(), 1u);
    EXPECT_EQ(engine().lateUpdateListCount(), 0u) << "the base LateUpdate takes the behaviour off its list";
    EXPECT_EQ(engine().fixedUpdateListCount(), 0u);
}

}  // namespace
}  // namespace engine::test
