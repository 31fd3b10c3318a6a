// The frame: the order of its steps, the clocks, and subsystems.
#include <string>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Subsystem hooks, behaviour hooks and routines all write into the fixture's one HookLog, so a
// single joined string shows how they interleave within a frame. The tests step the Engine by
// hand, which keeps the number of fixed steps per frame predictable. Two tests replace the Engine
// through ResetEngine, one to get longer frames and one to watch the old Engine being torn down.
class RecordingSubsystem : public EngineSubsystem {
public:
    RecordingSubsystem(HookLog& log, std::string label, int order)
        : _log(log), _label(std::move(label)), _order(order) {}
    int tickOrder() const override { return _order; }
    void OnPlatformEvents() override { Add("platform"); }
    void OnFixedStep(float dt) override { Add("fixed(" + std::to_string(static_cast<int>(dt * 1000)) + "ms)"); }
    void OnInputDispatch() override { Add("input"); }
    void OnAfterRoutines() override { Add("afterRoutines"); }
    void OnAdvance() override { Add("advance"); }
    void OnCameraBrain() override { Add("camera"); }
    void OnDraw() override { Add("draw"); }
    void OnEndOfFrame() override { Add("endOfFrame"); }

private:
    void Add(const std::string& what) { _log.Add(_label + "." + what); }
    HookLog& _log;
    std::string _label;
    int _order;
};

using FrameTest = EngineFixture;

TEST_F(FrameTest, StepsRunInTheDocumentedOrderAndSubsystemsByTickOrder) {
    engine().AddSubsystem<RecordingSubsystem>(hookLog, "s", 0);
    RecordingBehaviour& b = MakeRecorder("b");
    // Destroying b in frame 1 still lets its LateUpdate and its routine's end-of-frame wait run,
    // and leaves frame 2 with entries from s alone.
    b.onHook = [](RecordingBehaviour& self, std::string_view hook) {
        if (hook == "Update") Destroy(&self.gameObject());
    };
    // The log is a parameter because a coroutine copies its parameters into its own frame, while
    // captures stay in the lambda object and are lost with it.
    auto routine = [](HookLog* log) -> Routine {
        co_await NextFrame{};
        log->Add("routine");
        co_await WaitEndOfFrame{};
        log->Add("endOfFrameWait");
    };
    b.StartRoutine(routine(&hookLog));
    // Drops the Awake and OnEnable entries written while b was made; Start waits for the first
    // stepped frame.
    hookLog.Clear();
    StepFrames(2);  // frame 2 has the first fixed step (0.033 s >= 0.02 s)
    EXPECT_EQ(hookLog.Joined(),
              "s.platform b.Start s.input b.Update routine s.afterRoutines s.advance b.LateUpdate s.camera s.draw "
              "endOfFrameWait s.endOfFrame b.OnDisable b.OnDestroy "
              "s.platform s.fixed(20ms) s.input s.afterRoutines s.advance s.camera s.draw s.endOfFrame")
        << "Destroy from Update takes effect after the end-of-frame waits and subsystems";
    hookLog.Clear();

    RecordingBehaviour& c = MakeRecorder("c");
    c.StartRoutine(routine(&hookLog));
    // A subsystem type can exist once per Engine, so this call and the next keep s, and neither
    // "first" nor "dup" shows up in frame 3.
    engine().AddSubsystem<RecordingSubsystem>(hookLog, "first", -1);
    EXPECT_EQ(&engine().AddSubsystem<RecordingSubsystem>(hookLog, "dup", 5),
              engine().GetSubsystem<RecordingSubsystem>());
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "already exists"));
    hookLog.Clear();
    // Frame 2 left about 0.013 s of fixed time; adding 0.017 s gives 0.03 s, enough for one step
    // of 0.02 s.
    StepFrames(1);  // frame 3: one fixed step
    EXPECT_EQ(hookLog.Joined(),
              "s.platform c.Start c.FixedUpdate s.fixed(20ms) s.input c.Update routine s.afterRoutines s.advance "
              "c.LateUpdate s.camera s.draw endOfFrameWait s.endOfFrame");
}

TEST_F(FrameTest, ClocksScaleCapAndStepFixedTime) {
    ResetEngine({.frameDeltaTime = 0.1});
    float deltaInFixed = 0.0f;
    struct Probe : Behaviour {
        float* seen;
        explicit Probe(float* s) : Behaviour(FrameHooks::FixedUpdate), seen(s) {}
        // During a fixed step deltaTime() reads 0.02, not the frame's 0.1.
        void FixedUpdate() override { *seen = Time::deltaTime(); }
    };
    MakeObject("probe").AddComponent<Probe>(&deltaInFixed);
    StepFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(Time::time(), 0.3f, 1e-5f);
    EXPECT_NEAR(Time::fixedTime(), 0.3f, 1e-4f) << "15 fixed steps of 0.02 s";
    EXPECT_FLOAT_EQ(deltaInFixed, 0.02f);

    Time::SetTimeScale(0.5f);
    engine().Step();
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);

    const auto wallBefore = Time::utcNow();
    // The delta is capped at 1/3 s and then scaled by 0.5 to 1/6 s, while real time counts in
    // full: four frames of 0.1 s plus 5 s make 5.4 s.
    engine().StepWithRealDelta(5.0);  // a long stall
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f) << "frame deltas are capped";
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.4f, 1e-4f) << "real time since start-up is not";
    EXPECT_NEAR(std::chrono::duration<double>(Time::utcNow() - wallBefore).count(), 5.0, 1e-3);

    // Each refused value logs one error and leaves the earlier setting in place.
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 2u);
}

TEST_F(FrameTest, SubsystemsOutliveEveryObjectOfTheirEngine) {
    struct World : EngineSubsystem {
        int bodies = 0;
    };
    struct Body : Behaviour {
        Body() : Behaviour(FrameHooks::None) {}
        void OnEnable() override { ++Engine::Current().GetSubsystem<World>()->bodies; }
        // Uses the subsystem without a null check, so World must still be registered when teardown
        // disables the objects.
        void OnDisable() override { --Engine::Current().GetSubsystem<World>()->bodies; }
    };
    World& world = engine().AddSubsystem<World>();
    GameObject& keeper = MakeObject("keeper");
    keeper.AddComponent<Body>();
    DontDestroyOnLoad(&keeper);
    MakeObject("plain").AddComponent<Body>();
    EXPECT_EQ(world.bodies, 2);
    // The old Engine goes before the new one is made, which leaves world dangling, so the check
    // below asks the new Engine instead.
    ResetEngine({});  // must not touch a destroyed subsystem while tearing the objects down
    EXPECT_EQ(engine().GetSubsystem<World>(), nullptr);
}

}  // namespace
}  // namespace engine::test
