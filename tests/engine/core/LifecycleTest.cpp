// The lifecycle rules of Behaviour.h as a table: each case acts on a fresh Engine and states the exact
// sequence of hooks, with "|" marks where the test stepped or checked.
#include <functional>
#include <string>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// The table test calls act with the fixture's log and then compares the joined log with expected
// as one string, so a missing, extra or reordered hook fails the case. The name doubles as the
// gtest parameter name, so it has to be unique in the table and hold only characters that gtest
// accepts in test names.
struct LifecycleCase {
    const char* name;
    std::function<void(HookLog& log)> act;
    const char* expected;
};

// The active flag and the parent are set in the def, before the component is added. With an active
// object under no inactive parent, Awake and OnEnable are therefore already in the log when this
// returns; otherwise nothing is logged until activation. The engine owns the result, so the
// reference must not be used after the object is destroyed.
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

// Adjacent string literals are joined into one, so the blank at the end of a broken expected line
// is part of the text and must stay.
const LifecycleCase kCases[] = {
    {"AwakeAtFirstActivationOfObjectCreatedInactive",
     [](HookLog& log) {
         // The object is inactive through frame 1, so nothing is logged between the first two
         // marks. The second activation gives OnEnable alone, because Awake runs once per
         // behaviour.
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
         // The behaviour is disabled while its object is still inactive. Disabling it after
         // activation would put an OnEnable and an OnDisable in the log first.
         a.SetEnabled(false);
         a.gameObject().SetActive(true);
         Frame(log, "|1");
         log.Add("|enable");
         // OnEnable is logged inside this call, while Start waits for frame 2 and comes there
         // before the first Update.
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
         // The parent carries no recorder, so the last a.OnDisable can only come from the parent's
         // state reaching the child. Re-parenting under an active object logs nothing itself.
         GameObject& parent = GameObject::Create("parent");
         a.transform().SetParent(&parent.transform());
         parent.SetActive(false);
     },
     "a.Awake a.OnEnable |off a.OnDisable |on a.OnEnable |parent a.OnDisable"},

    {"StartBeforeFirstUpdateNeverInTheCreatingFrame",
     [](HookLog& log) {
         RecordingBehaviour& a = Recorder(log, "a");
         // The callback runs after its hook is logged, so b appears right behind a.Update. In
         // frame 1, b gets Awake and OnEnable at once but neither Start nor LateUpdate. The
         // frameCount check keeps frame 2 from adding another b.
         a.onHook = [&log](RecordingBehaviour&, std::string_view hook) {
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
             // Destroy only marks the object here: a.LateUpdate still follows in the same frame,
             // then OnDisable and OnDestroy, all before the "|2" mark.
             if (hook == "Update") Destroy(&self.gameObject());
         };
         Frame(log, "|1");
         Frame(log, "|2");
     },
     "a.Awake a.OnEnable |1 a.Start a.Update a.LateUpdate a.OnDisable a.OnDestroy |2"},

    {"OnDestroyOnlyIfAwakeRanOnDisableOnlyIfEnabled",
     [](HookLog& log) {
         // This object is never activated, so its Awake never runs and its destruction leaves no
         // entry at all.
         RecordingBehaviour& never = Recorder(log, "never", false);
         RecordingBehaviour& off = Recorder(log, "off");
         // OnDisable is logged here, which is why the later destruction adds only OnDestroy and no
         // second OnDisable.
         off.SetEnabled(false);
         log.Add("|destroy");
         DestroyImmediate(&never.gameObject());
         DestroyImmediate(&off.gameObject());
     },
     "off.Awake off.OnEnable off.OnDisable |destroy off.OnDestroy"},

    {"UpdateOrderIsAwakeOrderNotCreationOrder",
     [](HookLog& log) {
         // Created first but woken second. Start, Update and LateUpdate then all run early before
         // late, following the order of Awake.
         RecordingBehaviour& late = Recorder(log, "late", false);
         Recorder(log, "early");
         late.gameObject().SetActive(true);
         Frame(log, "|1");
     },
     "early.Awake early.OnEnable late.Awake late.OnEnable |1 early.Start late.Start early.Update late.Update "
     "early.LateUpdate late.LateUpdate"},

    {"HierarchyActivatesParentFirstThenChildrenInOrder",
     [](HookLog& log) {
         // The root starts inactive so that the whole tree can be built silently, although each
         // child has its own active flag set.
         RecordingBehaviour& p = Recorder(log, "p", false);
         Recorder(log, "c1", true, &p.transform());
         RecordingBehaviour& c2 = Recorder(log, "c2", true, &p.transform());
         Recorder(log, "g", true, &c2.transform());
         // Created last but moved to the front, so c0 waking before c1 shows that sibling order
         // counts and not creation order. Each object gets both Awake and OnEnable before the next
         // one starts.
         Recorder(log, "c0", true, &p.transform()).transform().SetAsFirstSibling();
         log.Add("|activate");
         p.gameObject().SetActive(true);
     },
     "|activate p.Awake p.OnEnable c0.Awake c0.OnEnable c1.Awake c1.OnEnable c2.Awake c2.OnEnable g.Awake "
     "g.OnEnable"},

    {"TemplateAwakensInHierarchyOrderAfterTheBuilder",
     [](HookLog& log) {
         // The builder adds the child's component before the root's, yet no hook is logged until
         // it has returned, and then the root comes first. A builder can thus finish wiring its
         // objects before any Awake sees them.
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
         // With false as the second field the instance stays inactive after its builder, so
         // nothing is logged until SetActive.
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
         // The parent is inactive so that the callback on c is in place before c wakes.
         RecordingBehaviour& p = Recorder(log, "p", false);
         RecordingBehaviour& c = Recorder(log, "c", true, &p.transform());
         c.onHook = [](RecordingBehaviour& self, std::string_view hook) {
             // This destroys the root of the tree while its activation is still under way. Both
             // behaviours have been enabled by then, so both get OnDisable, parent first, and only
             // then both get OnDestroy. The empty frame afterwards shows that nothing is left to
             // run.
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
         // Only the component is passed, not its object. It still gets Start, Update and
         // LateUpdate in frame 1 and goes at the end of that frame, while a runs on in frame 2.
         Destroy(&b);
         Frame(log, "|1");
         Frame(log, "|2");
     },
     "a.Awake a.OnEnable b.Awake b.OnEnable |1 a.Start b.Start a.Update b.Update a.LateUpdate b.LateUpdate "
     "b.OnDisable b.OnDestroy |2 a.Update a.LateUpdate"},
};

// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// LifecycleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// EngineFixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LifecycleTable : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTable, HooksRunInTheDocumentedOrder) {
    GetParam().act(hookLog);
    EXPECT_EQ(hookLog.Joined(), GetParam().expected);
}

// The last argument replaces the default numeric suffix, so a case can be filtered by name, as in
// Lifecycle/LifecycleTable.HooksRunInTheDocumentedOrder/EnableAndDisableAreSynchronous.
INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& p) { return p.param.name; });

}  // namespace
}  // namespace engine::test
