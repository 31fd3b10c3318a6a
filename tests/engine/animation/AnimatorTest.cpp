/*
 * Drives animators through a small state graph frame by frame and checks which state they report,
 * how far it has played and what gets logged. A graph becomes a shared controller by parsing JSON
 * text, loading an asset file or building a description in code, and the fixture then attaches an
 * Animator holding it to a new game object. Parameters set between frames take effect on the graph
 * when the engine steps, so tests set them, step, then read the state back. Expected times follow
 * from 1/60 s frames and the durations in the graph. Log counts are part of the contract: bad
 * input must be reported, and reported once.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimationSubsystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A character graph in the shape the enemies use: idle, walk on a speed, a shot on a trigger that plays
// once and returns on its exit time, a reload trigger only idle accepts, death from any state.
constexpr const char* kCharacterGraph = R"({
  "name": "Character",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "IsDead", "type": "bool"},
    {"name": "Shoot", "type": "trigger"},
    {"name": "Reload", "type": "trigger"},
    {"name": "Weapon", "type": "int", "default": 1}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "duration": 2},
       {"name": "Walk", "duration": 1},
       {"name": "Shoot", "duration": 0.25, "loop": false},
       {"name": "Reload", "duration": 1, "loop": false},
       {"name": "Death", "duration": 1.5, "loop": false}
     ],
     "transitions": [
       {"from": "Any State", "to": "Death", "conditions": [{"parameter": "IsDead", "mode": "if"}]},
       {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]},
       {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "Reload"}, {"parameter": "Weapon", "mode": "equals", "value": 1}]},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.1}]},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.1}]},
       {"from": "Shoot", "to": "Idle", "exitTime": 1},
       {"from": "Reload", "to": "Idle", "exitTime": 1}
     ]},
    {"name": "Aim", "weight": 0,
     "states": [{"name": "Lowered"}]}
  ]
})";

// Members are built in declaration order, so the engine exists before the log capture and outlives
// it. Every test gets a new pair, which lets the log counts start from zero.
class AnimatorTest : public ::testing::Test {
protected:
    // The switch is set through a static call and outlives the fixture, so TearDown has to turn it
    // back on for whatever runs next in the process.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Takes the controller by value and moves it on, so a caller can pass a temporary or keep its
    // own pointer and hand the same graph to several animators.
    Animator& MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        GameObject& object = GameObject::Create("Enemy");
        return object.AddComponent<Animator>(std::move(controller));
    }
    // Copies the name into a string of its own, so the result does not depend on the state info,
    // which is a temporary here.
    static std::string StateOf(const Animator& animator, int layer = 0) {
        return std::string(animator.GetCurrentAnimatorStateInfo(layer).name);
    }

    Engine engine;  // 1/60 s frames
    LogCapture log;
};

// Follows one trigger through its whole life: set, consumed by the transition, played out and
// returned to idle by the exit time.
TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndTheStateIsReported) {
    Animator& animator = MakeAnimator(AnimatorController::Parse(kCharacterGraph, "character.json"));
    ASSERT_TRUE(animator.hasController());
    EXPECT_EQ(StateOf(animator), "Idle");

    animator.SetTrigger("Shoot");
    // GetBool also reads triggers. Setting one changes no state by itself; the transition is taken
    // in the step below.
    EXPECT_TRUE(animator.GetBool("Shoot"));
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Shoot");
    EXPECT_FALSE(animator.GetBool("Shoot")) << "taking the transition consumes the trigger";
    // The frame that takes the transition does not advance the new state, so the frames stepped
    // from here on count from exactly zero.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // Half the shot: 0.125 s of a 0.25 s state.
    engine.Step(7);
    const AnimatorStateInfo halfway = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(halfway.IsName("Shoot"));
    // Seven frames are 0.1167 s, and divided by the 0.25 s duration that is 0.4667 of the pass.
    // Within the first pass the pose time equals the normalized time.
    EXPECT_NEAR(halfway.normalizedTime, 7.0f / 60.0f / 0.25f, 1e-4f);
    EXPECT_NEAR(halfway.PoseTime(), halfway.normalizedTime, 1e-6f);

    // The exit time returns it to idle once the pass is over.
    engine.Step(9);
    // Sixteen frames in all make 0.267 s, just past the 0.25 s pass. Fifteen would land exactly on
    // the exit time, where rounding could decide the result.
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

// A trigger is a latch, not a one-frame pulse: it waits through states that have no use for it.
TEST_F(AnimatorTest, TriggerNoTransitionTakesStaysSetUntilOneDoesOrItIsReset) {
    Animator& animator = MakeAnimator(AnimatorController::Parse(kCharacterGraph, "character.json"));
    animator.SetTrigger("Shoot");
    engine.Step();
    ASSERT_EQ(StateOf(animator), "Shoot");

    animator.SetTrigger("Reload");  // only idle accepts it
    // Five frames are 0.083 s, a third of the shot, so the state is still playing and has no
    // transition that reads Reload.
    engine.Step(5);
    EXPECT_EQ(StateOf(animator), "Shoot");
    EXPECT_TRUE(animator.GetBool("Reload"));
    // Seventeen frames after the shot began: the 0.25 s pass needs fifteen, and idle needs a
    // further step to take the waiting trigger. Reload lasts 1 s, so it is still playing here. Its
    // second condition holds because Weapon defaults to 1.
    engine.Step(12);  // the shot ends; the next step idle takes the waiting trigger
    EXPECT_EQ(StateOf(animator), "Reload");
    EXPECT_FALSE(animator.GetBool("Reload"));

    // Play leaves Reload without a transition. Both trigger calls come before the step, so the
    // reset wins and idle finds nothing to react to.
    animator.Play("Idle");
    animator.SetTrigger("Shoot");
    animator.ResetTrigger("Shoot");
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnFloatsIntsAndBoolsAndAnyStateTransitions) {
    Animator& animator = MakeAnimator(AnimatorController::Parse(kCharacterGraph, "character.json"));
    // Speed 0.5 passes the "greater than 0.1" test and 0 passes "less than 0.1". Speed then stays
    // at 0, which keeps idle from walking off during the checks below.
    animator.SetFloat("Speed", 0.5f);
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Walk");
    animator.SetFloat("Speed", 0.0f);
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Idle");

    animator.SetInteger("Weapon", 2);  // reload needs weapon 1
    // All conditions of a transition must hold together. The trigger is set but Weapon is 2, so
    // the transition is refused, and a refused transition does not consume the trigger.
    animator.SetTrigger("Reload");
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Reload"));

    animator.SetBool("IsDead", true);
    engine.Step();
    EXPECT_EQ(StateOf(animator), "Death");
    engine.Step(200);  // the any-state transition does not restart the state it leads to
    // 200 frames are 3.33 s, about 2.2 passes of the 1.5 s state. Normalized time keeps counting
    // past 1 while the pose time stops there. IsDead is still true throughout, so a restart on
    // each frame would hold normalized time near 0.
    const AnimatorStateInfo death = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(death.IsName("Death"));
    EXPECT_GT(death.normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(death.PoseTime(), 1.0f) << "a non-looping state holds its last pose";
}

// Three animators share one controller, yet each keeps its own playback position, speed and update
// mode.
TEST_F(AnimatorTest, AdvancesOnGameTimeWithItsSpeedAndFreezesWhileDisabled) {
    auto controller = AnimatorController::Parse(kCharacterGraph, "character.json");
    Animator& scaled = MakeAnimator(controller);
    Animator& unscaled = MakeAnimator(controller);
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& slow = MakeAnimator(controller);
    slow.SetSpeed(0.5f);

    engine.Step(60);  // 1 s of a 2 s looping idle
    // One second is half of the 2 s idle. At speed 0.5 the same second counts as half a second, a
    // quarter of the state.
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(slow.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);

    Time::SetTimeScale(0.0f);
    engine.Step(60);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // The unscaled animator has now played 2 s, one full pass. Normalized time is not wrapped for
    // a looping state, so it reads 1 and not 0.
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    // Must come before the disabled check: with game time stopped, the animator would stand still
    // for the wrong reason.
    Time::SetTimeScale(1.0f);

    slow.SetSpeed(-1.0f);  // refused
    // A refused speed leaves the previous value in place, and the refusal is logged as an error.
    EXPECT_FLOAT_EQ(slow.speed(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    scaled.SetEnabled(false);
    // Half a second would add 0.25 to an enabled animator, so an unchanged 0.5 shows the freeze.
    engine.Step(30);
    EXPECT_NEAR(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    scaled.SetEnabled(true);  // starts over from the defaults
    // The restart happens in SetEnabled itself; no step is needed before the state reads zero.
    EXPECT_FLOAT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(scaled.GetInteger("Weapon"), 1);
}

// Setters tolerate bad names, types and layer indices: the call is ignored and the log gets one
// warning, however often it is repeated.
TEST_F(AnimatorTest, UnknownNamesAndWrongTypesWarnOncePerNameAndChangeNothing) {
    Animator& animator = MakeAnimator(AnimatorController::Parse(kCharacterGraph, "character.json"));
    animator.SetBool("IsDaed", true);
    animator.SetBool("IsDaed", true);
    animator.SetFloat("IsDead", 1.0f);  // a bool, not a float
    animator.SetFloat("IsDead", 2.0f);
    animator.SetTrigger(Animator::StringToHash("Jump"));
    animator.SetLayerWeight(5, 1.0f);
    animator.SetLayerWeight(5, 1.0f);
    // Seven calls, four warnings: one each for the misspelt name, the wrong type, the unknown
    // trigger and layer 5.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'IsDaed'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'IsDead' is a bool, not a float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Jump'")) << "ids from StringToHash keep their names";
    EXPECT_FALSE(animator.GetBool("IsDead"));

    const int aim = animator.GetLayerIndex("Aim");
    ASSERT_EQ(aim, 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(aim), 0.0f);
    // A weight above the range is clamped to 1, unlike a bad layer index, which changes nothing.
    animator.SetLayerWeight(aim, 1.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(aim), 1.0f);
    // Layers run their own states. This one names no default state and still starts in its only
    // one.
    EXPECT_EQ(StateOf(animator, aim), "Lowered");
}

// Each malformed graph gives exactly one error naming the source and the field, and an animator that
// plays the fallback's single state.
TEST_F(AnimatorTest, MalformedGraphLogsOneErrorAndFallsBackToASafeState) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each text is broken in one place only, so the single expected error can be tied to its
    // field. The paths count array entries from zero.
    const Case cases[] = {
        {R"({"layers": [)", "not valid JSON"},
        {R"({"parameters": []})", "layers: missing"},
        {R"({"layers": [{"name": "Base", "states": []}]})", "layers[0].states"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "duration": 0}]}]})",
         "layers[0].states[0].duration"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "loop": "yes"}]}]})", "layers[0].states[0].loop"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}],
             "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]}]})",
         "layers[0].transitions[0].to: unknown state 'Run'"},
        {R"({"parameters": [{"name": "Hit", "type": "trigger"}],
             "layers": [{"name": "Base", "states": [{"name": "Idle"}],
             "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Hit", "mode": "ifNot"}]}]}]})",
         "layers[0].transitions[0].conditions[0].mode"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Walk"}],
             "transitions": [{"from": "Idle", "to": "Walk"}]}]})",
         "layers[0].transitions[0]: needs conditions or an exit time"},
        {R"({"parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "float"}],
             "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
         "parameters[1].name: duplicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture lives for the whole test, so it is emptied per case; otherwise the count of
        // one would fail from the second case on.
        log.Clear();
        Animator& animator = MakeAnimator(AnimatorController::Parse(c.json, "broken.json"));
        // An assertion and not an expectation, because the failure message below reads the first
        // record and needs one to exist.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << log.Records().front().text;
        // The fallback does not count as a controller, yet the animator can still be stepped and
        // queried. Stepping it adds no further error.
        EXPECT_FALSE(animator.hasController());
        engine.Step();
        EXPECT_EQ(StateOf(animator), "Default");
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

// Controllers under the asset root are read once and shared, broken ones too, so a template instantiated
// many times reports its broken graph once. Unknown keys only warn.
TEST_F(AnimatorTest, AssetFilesAreReadOnceAndSharedAndUnknownKeysWarn) {
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("h-anim-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "animation");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(root / "animation" / "character.json") << kCharacterGraph;
    std::ofstream(root / "animation" / "broken.json") << R"({"layers": 3})";
    Assets::SetRoot(root.string());

    auto first = AnimatorController::LoadAsset("animation/character.json");
    EXPECT_FALSE(first->IsFallback());
    // Compares pointers: the second request must return the same object, not an equal copy.
    EXPECT_EQ(AnimatorController::LoadAsset("animation/character.json"), first);
    auto broken = AnimatorController::LoadAsset("animation/broken.json");
    AnimatorController::LoadAsset("animation/broken.json");
    EXPECT_TRUE(broken->IsFallback());
    EXPECT_TRUE(AnimatorController::LoadAsset("animation/missing.json")->IsFallback());
    // One error for the broken file, although it is requested twice, and one for the missing file.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animation/broken.json: layers: must be an array"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animation/missing.json: cannot read the file"));

    log.Clear();
    auto extra = AnimatorController::Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "lenght": 2}]}]})", "extra.json");
    // A misspelt key costs only a warning. The graph stays usable, with the real duration key
    // simply absent.
    EXPECT_FALSE(extra->IsFallback());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "extra.json: layers[0].states[0].lenght: unknown key"));

    std::filesystem::remove_all(root);
}

// Builds its graph from a description in code, with a transition that takes 0.1 s, or six frames,
// instead of switching at once.
TEST_F(AnimatorTest, CrossFadeReportsBothStatesUntilItEnds) {
    AnimatorControllerDesc desc;
    desc.parameters = {{.name = "Go", .type = AnimatorParameterType::Trigger}};
    AnimatorLayerDesc layer;
    layer.name = "Base";
    layer.states = {{.name = "A", .speedParameter = {}}, {.name = "B", .speedParameter = {}}};
    AnimatorTransitionDesc fade;
    fade.from = "A";
    fade.to = "B";
    fade.duration = 0.1f;
    fade.conditions = {{.parameter = "Go"}};
    layer.transitions = {fade};
    desc.layers = {layer};
    Animator& animator = MakeAnimator(AnimatorController::Build(desc, "code"));

    animator.SetTrigger("Go");
    engine.Step();
    EXPECT_TRUE(animator.IsInTransition(0));
    // While fading, the state being left remains the current one and the target is reported as the
    // next.
    EXPECT_EQ(StateOf(animator), "A");
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("B"));
    engine.Step(3);
    // The step that started the fade added no progress, so three frames give 0.05 s of 0.1 s.
    EXPECT_NEAR(animator.GetTransitionProgress(0), 0.5f, 1e-4f);
    engine.Step(4);
    // Seven frames exceed the six the fade needs. B has become the current state and there is no
    // next state left to report.
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(StateOf(animator), "B");
    EXPECT_FALSE(animator.GetNextAnimatorStateInfo(0).IsValid());
}

}  // namespace
}  // namespace engine
