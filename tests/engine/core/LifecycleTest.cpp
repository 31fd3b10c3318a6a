// The lifecycle rules of Behaviour.h as a table: each case acts on a fresh Engine and states the exact
// sequence of hooks, with "|" marks where the test stepped or checked.
#include <functional>
#include <string>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Each row pairs an action with the exact hook trace it must leave, and one parameterised test
// runs the action and compares the joined log. Recorder and Frame write hooks and marks into that
// same HookLog, so the trace shows how test steps and engine hooks interleave. The rows work
// through Engine::Current() and static calls, so the fixture's Engine must exist before an action
// runs. The separate tests at the end cover creation during shutdown and immediate destruction
// from inside a hook, using the captured log and Ref handles.
struct LifecycleCase {
    // Becomes part of the gtest name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::function<void(HookLog& log)> act;
    const char* expected;
};

// The component is added after the object exists, so on an active object Awake and OnEnable have
// already run when this returns. An onHook set by the caller misses those two; a case that needs
// to act in them starts from an inactive object or parent.
RecordingBehaviour& Recorder(HookLog& log, const std::string& name, bool active = true, Transform* parent = nullptr) {
    GameObjectDef def;
    def.name = name;
    def.active = active;
    def.parent = parent;
    // Fixed steps would only add noise here; their order is covered by the frame test.
    return GameObject::Create(def).AddComponent<RecordingBehaviour>(log, name,
                                                                    FrameHooks::Update | FrameHooks::LateUpdate);
}

// One frame with a mark first, so every line of `expected` says which frame a hook belongs to.
void Frame(HookLog& log, const char* mark) {
    log.Add(mark);
    Engine::Current().Step();
}

// Joined() puts one space between entries, so an expected text split over several literals needs
// its space at the seam.
const LifecycleCase kCases[] = {
    {"AwakeAtFirstActivationOfObjectCreatedInactive",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a", false);
         Frame(log, "|1");
         log.Add("|activate");
         a.gameObject().SetActive(true);
         log.Add("|deactivate");
         a.gameObject().SetActive(false);
         log.Add("|again");
         a.gameObject().SetActive(true);
     },
     "|1 |activate a.Awake a.OnEnable |deactivate a.OnDisable |again a.OnEnable"},

    {"AwakeRunsForDisabledBehaviourStartWaitsForEnable",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a", false);
         // Switched off while the object is still inactive, so activation finds a disabled
         // behaviour: Awake follows the object's state, while OnEnable and Start also need the
         // enabled flag.
         a.SetEnabled(false);
         a.gameObject().SetActive(true);
         Frame(log, "|1");
         log.Add("|enable");
         a.SetEnabled(true);
         Frame(log, "|2");
     },
     "a.Awake |1 |enable a.OnEnable |2 a.Start a.Update a.LateUpdate"},

    {"EnableAndDisableAreSynchronous",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a");
         log.Add("|off");
         a.SetEnabled(false);
         a.SetEnabled(false);  // no change, no hook
         log.Add("|on");
         a.SetEnabled(true);
         log.Add("|parent");
         GameObject& parent = GameObject::Create("parent");
         // Moving under an active parent logs nothing. The OnDisable after "|parent" comes from
         // deactivating the parent, although a's own active flag is never changed.
         a.transform().SetParent(&parent.transform());
         parent.SetActive(false);
     },
     "a.Awake a.OnEnable |off a.OnDisable |on a.OnEnable |parent a.OnDisable"},

    {"StartBeforeFirstUpdateNeverInTheCreatingFrame",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a");
         a.onHook = [&log](RecordingBehaviour&, std::string_view hook) {
             // The frameCount test limits this to one b; without it frame 2 would create another.
             // b wakes inside a's Update, yet gets no LateUpdate in that frame.
             if (hook == "Update" && Time::frameCount() == 1) Recorder(log, "b");
         };
         Frame(log, "|1");
         Frame(log, "|2");
     },
     "a.Awake a.OnEnable |1 a.Start a.Update b.Awake b.OnEnable a.LateUpdate "
     "|2 b.Start a.Update b.Update a.LateUpdate b.LateUpdate"},

    {"DestroyAtEndOfFrameWithDisableBeforeDestroy",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a");
         a.onHook = [](RecordingBehaviour& self, std::string_view hook) {
             // Destroy is deferred, so a still gets its LateUpdate; the bare "|2" shows nothing is
             // left to update.
             if (hook == "Update") Destroy(&self.gameObject());
         };
         Frame(log, "|1");
         Frame(log, "|2");
     },
     "a.Awake a.OnEnable |1 a.Start a.Update a.LateUpdate a.OnDisable a.OnDestroy |2"},

    {"OnDestroyOnlyIfAwakeRanOnDisableOnlyIfEnabled",
     [](HookLog& log) {
         RecordingBehaviour& never = Recorder(log, "never", false);
         RecordingBehaviour& off = Recorder(log, "off");
         // Disabling here uses up off's OnDisable, so its destruction logs OnDestroy alone.
         off.SetEnabled(false);
         log.Add("|destroy");
         DestroyImmediate(&never.gameObject());
         DestroyImmediate(&off.gameObject());
     },
     "off.Awake off.OnEnable off.OnDisable |destroy off.OnDestroy"},

    {"UpdateOrderIsAwakeOrderNotCreationOrder",
     [](HookLog& log) {
         // Created first but awakened second, which puts it behind early in Start, Update and
         // LateUpdate.
         RecordingBehaviour& late = Recorder(log, "late", false);
         Recorder(log, "early");
         late.gameObject().SetActive(true);
         Frame(log, "|1");
     },
     "early.Awake early.OnEnable late.Awake late.OnEnable |1 early.Start late.Start early.Update late.Update "
     "early.LateUpdate late.LateUpdate"},

    {"HierarchyActivatesParentFirstThenChildrenInOrder",
     [](HookLog& log) {
         RecordingBehaviour& p = Recorder(log, "p", false);
         Recorder(log, "c1", true, &p.transform());
         RecordingBehaviour& c2 = Recorder(log, "c2", true, &p.transform());
         Recorder(log, "g", true, &c2.transform());
         // Created last but moved to the front, so c0 waking before c1 proves that sibling order
         // counts, not creation order. g, the child of c2, follows its own parent.
         Recorder(log, "c0", true, &p.transform()).transform().SetAsFirstSibling();
         log.Add("|activate");
         p.gameObject().SetActive(true);
     },
     "|activate p.Awake p.OnEnable c0.Awake c0.OnEnable c1.Awake c1.OnEnable c2.Awake c2.OnEnable g.Awake "
     "g.OnEnable"},

    {"TemplateAwakensInHierarchyOrderAfterTheBuilder",
     [](HookLog& log) {
         // Nothing wakes while the builder runs: the child gets its behaviour first, yet
         // root.Awake comes first, and only after "|builder-done".
         Templates::Register({"T", true, [&log](GameObject& root) {
                                  GameObjectDef child;
                                  child.name = "child";
                                  child.parent = &root.transform();
                                  GameObject& c = GameObject::Create(child);
                                  c.AddComponent<RecordingBehaviour>(log, "child");
                                  log.Add("|child-added");
                                  root.AddComponent<RecordingBehaviour>(log, "root");
                                  log.Add("|builder-done");
                              }});
         Instantiate("T", Vector3{1, 2, 3}, Quaternion::Identity());
         Templates::Register(
             {"Off", false, [&log](GameObject& root) { root.AddComponent<RecordingBehaviour>(log, "off"); }});
         log.Add("|inactive-template");
         GameObject* off = Instantiate("Off");
         log.Add("|activate");
         off->SetActive(true);
     },
     "|child-added |builder-done root.Awake root.OnEnable child.Awake child.OnEnable |inactive-template "
     "|activate off.Awake off.OnEnable"},

    {"HookThatDestroysItsObjectDuringActivation",
     [](HookLog& log) {
         RecordingBehaviour& p = Recorder(log, "p", false);
         RecordingBehaviour& c = Recorder(log, "c", true, &p.transform());
         // Set while p is inactive, so c's OnEnable is not missed. The hook removes p, and c with
         // it, in the middle of p's activation. Both OnDisable calls precede both OnDestroy calls,
         // and no Start follows in frame 1.
         c.onHook = [](RecordingBehaviour& self, std::string_view hook) {
             if (hook == "OnEnable") DestroyImmediate(&self.transform().parent()->gameObject());
         };
         p.gameObject().SetActive(true);
         Frame(log, "|1");
     },
     "p.Awake p.OnEnable c.Awake c.OnEnable p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy |1"},

    {"ComponentDestroyedAloneGetsItsHooksObjectLives",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a");
         RecordingBehaviour& b = a.gameObject().AddComponent<RecordingBehaviour>(log, "b");
         // Removes only the component, at the end of the frame: b still runs all of frame 1, and a
         // carries on alone in frame 2.
         Destroy(&b);
         Frame(log, "|1");
         Frame(log, "|2");
     },
     "a.Awake a.OnEnable b.Awake b.OnEnable |1 a.Start b.Start a.Update b.Update a.LateUpdate b.LateUpdate "
     "b.OnDisable b.OnDestroy |2 a.Update a.LateUpdate"},
};

// gtest finds this by argument-dependent lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class LifecycleTable : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTable, HooksRunInTheDocumentedOrder) {
    GetParam().act(hookLog);
    // Compared while the Engine is still alive, so the OnDisable and OnDestroy calls of the
    // fixture's teardown stay out of the trace.
    EXPECT_EQ(hookLog.Joined(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& p) { return p.param.name; });

// A subsystem that counts the behaviours registered with it, and such a behaviour: it keeps a raw pointer to
// its subsystem from Awake to its destructor, as colliders and agents do.
struct UserCount : EngineSubsystem {
    int users = 0;
};
class SubsystemUser : public Behaviour {
public:
    SubsystemUser() : Behaviour(FrameHooks::None) {}
    // _count is null if Awake never ran or found no UserCount, and then there is nothing to undo.
    // Otherwise the subsystem must outlive this behaviour, or the decrement writes to freed
    // memory.
    ~SubsystemUser() override {
        if (_count != nullptr) --_count->users;
    }
    void Awake() override {
        _count = Engine::Current().GetSubsystem<UserCount>();
        if (_count != nullptr) ++_count->users;
    }

private:
    UserCount* _count = nullptr;
};

class LifecycleFaults : public EngineFixture {};

// Objects made by hooks while the Engine goes away would be awakened after their scene was emptied and deleted
// after the subsystems: creation is refused instead, and the object handed back never wakes.
TEST_F(LifecycleFaults, ObjectsCreatedWhileTheEngineShutsDownAreRefused) {
    engine().AddSubsystem<UserCount>();
    RecordingBehaviour& keeper = MakeRecorder("keeper", true, nullptr, FrameHooks::None);
    DontDestroyOnLoad(&keeper.gameObject());  // destroyed last, after the active scene
    keeper.onHook = [](RecordingBehaviour&, std::string_view hook) {
        if (hook != "OnDestroy") return;
        GameObject& late = GameObject::Create("late");
        late.AddComponent<SubsystemUser>();
        EXPECT_FALSE(late.activeInHierarchy());
    };
    // Destroys the old Engine before building the next, so keeper's OnDestroy, and the creation
    // inside it, run during the shutdown.
    ResetEngine({});
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "'late' cannot be created: the Engine is shutting down"));
    // Proves the hook ran, so the check inside it was not skipped.
    EXPECT_EQ(hookLog.Count("keeper.OnDestroy"), 1u);
}

// A hook that destroys its own object at once: refused in debug builds, where the hook would go on running on
// freed memory; release builds destroy it (the engine itself stays sound either way).
TEST_F(LifecycleFaults, AHookThatDestroysItsOwnObjectAtOnce) {
    RecordingBehaviour& self = MakeRecorder("self", true, nullptr, FrameHooks::Update);
    // Taken before the step because self may dangle afterwards, while the handle reads empty once
    // the object is gone.
    const Ref<GameObject> object(self.gameObject());
    self.onHook = [](RecordingBehaviour& me, std::string_view hook) {
        if (hook == "Update") DestroyImmediate(&me.gameObject());
    };
    StepFrames(1);
#ifdef NDEBUG
    EXPECT_FALSE(object);
#else
    EXPECT_TRUE(object);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "DestroyImmediate of 'self' refused"));
    // The frame has ended by now, so the refused call was dropped and not turned into a deferred
    // Destroy.
    EXPECT_EQ(hookLog.Count("self.OnDestroy"), 0u);
    // Its component alone is refused as well; another object is not.
    self.onHook = [](RecordingBehaviour& me, std::string_view hook) {
        if (hook == "Update") DestroyImmediate(&me);
    };
    StepFrames(1);
    EXPECT_TRUE(object);
    GameObject& other = MakeObject("other");
    const Ref<GameObject> otherRef(other);
    self.onHook = [&other](RecordingBehaviour&, std::string_view hook) {
        if (hook == "Update") DestroyImmediate(&other);
    };
    // One step only: the hook holds a reference to other, which dangles after this Update.
    StepFrames(1);
    EXPECT_FALSE(otherRef);
#endif
}

}  // namespace
}  // namespace engine::test
