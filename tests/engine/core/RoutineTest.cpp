// Timed routines: clocks, ownership, stopping, and where in the frame they resume.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// A bare owner for routines. It asks for no frame hooks, so the tests also show that routines
// resume without the owner being on a frame list.
class Host : public Behaviour {
public:
    Host() : Behaviour(FrameHooks::None) {}
};

// Used as a local inside a routine, it counts how often a routine's frame is destroyed. It exists
// only once the body has started, so a refused routine leaves the count alone.
struct CountOnExit {
    int* count;
    ~CountOnExit() { ++*count; }
};

// The auto parameter accepts any kind of wait. It is taken by value so that the coroutine frame
// holds its own copy; a reference to the caller's temporary would dangle after the first
// suspension.
Routine FrameOf(auto wait, std::int64_t* frame) {
    co_await wait;
    *frame = Time::frameCount();
}

// The loop has no exit, so the guard can only run when the routine is stopped from outside and its
// frame is destroyed.
Routine CountFrames(int* resumes, int* cleanups) {
    CountOnExit guard{cleanups};
    while (true) {
        co_await NextFrame{};
        ++*resumes;
    }
}

class RoutineTest : public EngineFixture {
protected:
    // Members are initialised after the base class, so the fixture's engine is already there when
    // this object is made.
    Host& host = MakeObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    std::int64_t gameFrame = -1, realFrame = -1;
    host.StartRoutine(FrameOf(WaitGameSeconds{0.5f}, &gameFrame));
    host.StartRoutine(FrameOf(WaitRealSeconds{0.5f}, &realFrame));
    Time::SetTimeScale(0.0f);
    StepFrames(60);
    EXPECT_EQ(realFrame, 30) << "real time: 30 frames of 1/60 s";
    EXPECT_EQ(gameFrame, -1) << "game time stood still";
    Time::SetTimeScale(1.0f);
    // Game time has moved by 29/60 s, about 0.483, which is still short of 0.5. The next step is
    // frame 60 + 30 = 90.
    StepFrames(29);
    EXPECT_EQ(gameFrame, -1);
    StepFrames(1);
    EXPECT_EQ(gameFrame, 90);
}

TEST_F(RoutineTest, DeactivationStopsDisablingDoesNotAndAStoppedRoutineNeverResumes) {
    int resumes = 0, cleanups = 0;
    const RoutineHandle handle = host.StartRoutine(CountFrames(&resumes, &cleanups));
    host.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(resumes, 2) << "a disabled behaviour's routines go on";
    // Unlike SetEnabled(false), this ends the routine within the call, before another frame runs.
    // Activating the object again does not bring it back, so the count stays at 2.
    host.gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(cleanups, 1) << "the frame is destroyed at once, so locals are cleaned up";
    host.gameObject().SetActive(true);
    host.SetEnabled(true);
    StepFrames(3);
    EXPECT_EQ(resumes, 2);

    // The same through a parent, and through destruction.
    GameObject& parent = MakeObject("parent");
    Host& child = MakeObject("child", true, &parent.transform()).AddComponent<Host>();
    const RoutineHandle viaParent = child.StartRoutine(CountFrames(&resumes, &cleanups));
    parent.SetActive(false);
    EXPECT_FALSE(viaParent.IsRunning());
    parent.SetActive(true);
    const RoutineHandle viaDestroy = child.StartRoutine(CountFrames(&resumes, &cleanups));
    Destroy(&parent);
    StepFrames(1);
    EXPECT_FALSE(viaDestroy.IsRunning());
    // One cleanup each for the host's own deactivation, the parent's deactivation and the
    // destruction.
    EXPECT_EQ(cleanups, 3);
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside) {
    int resumes = 0, cleanups = 0;
    const RoutineHandle handle = host.StartRoutine(CountFrames(&resumes, &cleanups));
    StepFrames(1);
    handle.Stop();
    handle.Stop();  // harmless
    StepFrames(3);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(cleanups, 1);

    // A routine that stops itself runs on to its next wait and is never resumed from it.
    std::vector<std::string> trace;
    // The state comes in as parameters, which are copied into the coroutine frame. Captures would
    // stay in the closure object and be lost if it died before the routine.
    auto self = [](std::vector<std::string>* out, RoutineHandle* me) -> Routine {
        co_await NextFrame{};
        me->Stop();
        out->push_back("after stop");
        co_await NextFrame{};
        out->push_back("resumed");
    };
    RoutineHandle me;
    // The body runs up to its first wait inside StartRoutine, before the result is assigned to me.
    // Only the wait in front of Stop makes sure that the handle is filled in when it is used.
    me = host.StartRoutine(self(&trace, &me));
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"after stop"});
    EXPECT_FALSE(me.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    int resumes = 0, cleanups = 0;
    Host& sleeping = MakeObject("sleeping", false).AddComponent<Host>();
    const RoutineHandle handle = sleeping.StartRoutine(CountFrames(&resumes, &cleanups));
    EXPECT_FALSE(handle.IsRunning());
    // An id of 0 marks a handle that belongs to no routine.
    EXPECT_EQ(handle.id(), 0u);
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "sleeping"));
    StepFrames(2);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(cleanups, 0) << "the routine never started, so its body never ran";
}

// Where each wait resumes within the frame, next to the hooks of a recording behaviour.
TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    RecordingBehaviour& rec = MakeRecorder("b", true, nullptr, FrameHooks::Update | FrameHooks::LateUpdate);
    // This frame uses up Start, so that only Update and LateUpdate remain as reference points once
    // the log is cleared.
    StepFrames(1);
    hookLog.Clear();
    bool gate = false;
    auto script = [](HookLog* log, bool* open) -> Routine {
        log->Add("r.begin");
        co_await NextFrame{};
        log->Add("r.nextFrame");
        co_await WaitEndOfFrame{};
        log->Add("r.endOfFrame");
        const WaitFrames two{2};  // a prepared wait, awaited twice
        co_await two;
        log->Add("r.two");
        co_await two;
        log->Add("r.two");
        co_await WaitUntil{[open] { return *open; }};
        log->Add("r.until");
    };
    // The child is passed by value and moved into the await, so the outer routine owns it. It
    // resumes in the same frame in which the child ends.
    auto parent = [](HookLog* log, Routine child) -> Routine {
        co_await std::move(child);
        log->Add("p.childDone");
    };
    rec.StartRoutine(parent(&hookLog, script(&hookLog, &gate)));
    EXPECT_EQ(hookLog.Take(), "r.begin") << "runs synchronously up to its first wait";
    StepFrames(1);
    EXPECT_EQ(hookLog.Take(), "b.Update r.nextFrame b.LateUpdate r.endOfFrame");
    // The wait began at the end of frame 2, so it resumes in frame 4, between Update and
    // LateUpdate. The second await of the same object runs from frame 4 to frame 6, which shows
    // that waiting does not use it up.
    StepFrames(2);
    EXPECT_EQ(hookLog.Take(), "b.Update b.LateUpdate b.Update r.two b.LateUpdate");
    StepFrames(2);
    EXPECT_EQ(hookLog.Take(), "b.Update b.LateUpdate b.Update r.two b.LateUpdate");
    // The log is not taken here, so the last comparison covers these two frames with the gate
    // closed as well as the third with it open.
    StepFrames(2);
    gate = true;
    StepFrames(1);
    EXPECT_EQ(hookLog.Take(), "b.Update b.LateUpdate b.Update b.LateUpdate b.Update r.until p.childDone b.LateUpdate");
}

TEST_F(RoutineTest, WaitingForAnotherRoutineEndsWhenItEndsOrIsStopped) {
    int resumes = 0, cleanups = 0;
    const RoutineHandle endless = host.StartRoutine(CountFrames(&resumes, &cleanups));
    std::int64_t woke = -1;
    auto waiter = [](RoutineHandle other, std::int64_t* frame) -> Routine {
        co_await other;
        *frame = Time::frameCount();
    };
    host.StartRoutine(waiter(endless, &woke));
    StepFrames(3);
    EXPECT_EQ(woke, -1);
    endless.Stop();
    StepFrames(1);
    // Three frames had passed when the other routine was stopped. The 4 shows that the waiter
    // wakes in the next frame and not inside Stop, where it would have stored 3.
    EXPECT_EQ(woke, 4);
}

// A routine that destroys its own object at once between two waits. Debug builds refuse (one of the
// object's routines is running); release builds destroy it, and the routine ends at its next wait without
// touching the freed behaviour that owned it.
TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectAtOnce) {
    std::vector<std::string> trace;
    auto script = [](Host* self, std::vector<std::string>* out) -> Routine {
        co_await NextFrame{};
        DestroyImmediate(&self->gameObject());
        out->push_back("destroy asked");
        co_await NextFrame{};
        out->push_back("resumed");
    };
    const Ref<GameObject> object(host.gameObject());
    const RoutineHandle handle = host.StartRoutine(script(&host, &trace));
    StepFrames(3);
#ifdef NDEBUG
    EXPECT_FALSE(object);
    EXPECT_EQ(trace, std::vector<std::string>{"destroy asked"});
#else
    EXPECT_TRUE(object) << "refused while its routine runs";
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "DestroyImmediate of 'host' refused"));
    EXPECT_EQ(trace, (std::vector<std::string>{"destroy asked", "resumed"}));
#endif
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

// Owners that go away while one of their routines runs: the routine is unlinked from its owner at once, ends
// at its next wait, and its locals are cleaned up (AddressSanitizer catches any write to the freed owner).
TEST_F(RoutineTest, AnOwnerDestroyedUnderItsRunningRoutineIsNeverTouchedAgain) {
    std::vector<std::string> trace;
    int cleanups = 0;
    auto script = [](std::function<void()> act, std::vector<std::string>* out, int* cleanupCount) -> Routine {
        CountOnExit guard{cleanupCount};
        co_await NextFrame{};
        act();
        out->push_back("owner gone");
        co_await NextFrame{};
        out->push_back("resumed");
    };

    // A behaviour whose parent object is destroyed at once by the behaviour's own routine.
    GameObject& parent = MakeObject("parent");
    Host& child = MakeObject("child", true, &parent.transform()).AddComponent<Host>();
    const Ref<Host> childRef(child);
    const RoutineHandle byParent =
        child.StartRoutine(script([&parent] { DestroyImmediate(&parent); }, &trace, &cleanups));
    StepFrames(3);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(byParent.IsRunning());
    EXPECT_EQ(trace, std::vector<std::string>{"owner gone"});
    EXPECT_EQ(cleanups, 1);

    // A scene whose own routine unloads it while it runs (between frames the unload happens at once).
    trace.clear();
    SceneManager::RegisterScene("Level", [](Scene&) {});
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    auto unloadFirst = [](std::vector<std::string>* out, int* cleanupCount) -> Routine {
        CountOnExit guard{cleanupCount};
        SceneManager::UnloadSceneAsync("Level");
        out->push_back("scene gone");
        co_await NextFrame{};
        out->push_back("resumed");
    };
    const RoutineHandle byScene = SceneManager::GetSceneByName("Level")->StartRoutine(unloadFirst(&trace, &cleanups));
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Level"));
    StepFrames(2);
    EXPECT_FALSE(byScene.IsRunning());
    EXPECT_EQ(trace, std::vector<std::string>{"scene gone"});
    EXPECT_EQ(cleanups, 2);
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace engine::test
