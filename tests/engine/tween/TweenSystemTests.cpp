/*
 * Drives tweens through whole engine frames and checks values, callbacks and handle states after
 * known amounts of time. A tween writes into test locals through lambdas as engine.Step advances
 * in 1/8 s frames, and the returned Tween handle pauses, completes or kills it. The locals are
 * captured by reference, so they must outlive the frames that still play the tween. The last test
 * does without the fixture, to cover the static entry point when no engine exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenFixture.h"

namespace engine {
namespace {

using testing::TweenFixture;
using TweenSystemTest = TweenFixture;

TEST_F(TweenSystemTest, FloatTweenFollowsItsCurveAndEndsExactlyOnce) {
    float x = 2.0f;
    int completions = 0;
    int updates = 0;
    Tween tween = FloatTween(x, 10.0f, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    EXPECT_TRUE(tween.IsActive());
    engine.Step();
    EXPECT_FLOAT_EQ(x, 3.0f);  // 1/8 of the way from the value read at start
    // Four frames in total give 0.5 s, so x = 2 + 8 * 0.5 = 6.
    engine.Step(3);
    EXPECT_FLOAT_EQ(x, 6.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    engine.Step(4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(completions, 1);
    // One update per frame over 1 s / 0.125 s = 8 frames, so the finishing frame reports an update
    // as well as the completion.
    EXPECT_EQ(updates, 8);
    EXPECT_FALSE(tween.IsActive());
    // Frames past the end show that completion does not repeat and that the finished tween no
    // longer counts as active.
    engine.Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A behaviour that makes a tween in its Update, to see when a tween made during a frame first moves.
class TweenMaker : public Behaviour {
public:
    std::function<void()> make;

protected:
    void Update() override {
        if (make) make();
        // Cleared after the first call; otherwise each later Update would add another tween
        // writing the same variable.
        make = nullptr;
    }
};

TEST_F(TweenSystemTest, ElapsedTimeEqualsTheClocksAdvanceSinceTheTweenWasMade) {
    float x = 0.0f;
    GameObject& object = GameObject::Create("Maker");
    object.AddComponent<TweenMaker>().make = [&] { FloatTween(x, 1.0f, 1.0f); };
    // A tween made inside a frame must not also be advanced by that frame, or it would run ahead
    // of the clock: x stays 0 here and reaches 1/8 one frame later.
    engine.Step();  // Start and Update run; the tween is made in this frame's step 5
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(x, 0.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(x, 0.125f);

    // A given start value shows at once, before any frame.
    float y = 5.0f;
    tweens.FromTo<float>([&y](float v) { y = v; }, -1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(y, -1.0f);
}

TEST_F(TweenSystemTest, RealTimeTweenRunsAtTimeScaleZeroAndGameTimeOneDoesNot) {
    float game = 0.0f;
    float real = 0.0f;
    FloatTween(game, 1.0f, 1.0f);
    FloatTween(real, 1.0f, 1.0f, {.ease = Ease::Linear, .clock = TweenClock::RealTime});
    // Four frames at scale 0 give the real-time tween 0.5 s and the other nothing. Two more at
    // scale 0.5 add 0.25 s of real time but 2 * 0.125 * 0.5 = 0.125 s of game time.
    Time::SetTimeScale(0.0f);
    engine.Step(4);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    Time::SetTimeScale(0.5f);
    engine.Step(2);
    EXPECT_FLOAT_EQ(game, 0.125f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenSystemTest, DelayWaitsOnTheTweensClockAndTheStartValueIsReadAfterIt) {
    float x = 0.0f;
    // The delay covers four frames, during which Elapsed stays 0. Half of the 1 s play time then
    // takes x from 6 to 8; a start value read at creation would have given 5.
    Tween tween = FloatTween(x, 10.0f, 1.0f, {.ease = Ease::Linear, .delay = 0.5f});
    engine.Step(2);
    x = 6.0f;  // changed during the delay: the tween starts from here
    engine.Step(2);
    EXPECT_FLOAT_EQ(x, 6.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    engine.Step(4);
    EXPECT_FLOAT_EQ(x, 8.0f);
}

TEST_F(TweenSystemTest, LoopTypesAtSampleTimes) {
    struct Case {
        LoopType type;
        float at[3];  // at 0.25 s, 1.25 s and 2.25 s of three 1 s cycles from 0 to 1
        float end;
    };
    // Yoyo plays its second cycle backwards, hence 1 - 0.25 = 0.75, and ends at 1 because the
    // third runs forwards again. Incremental starts each cycle where the last one ended, so it
    // climbs to 3.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.25f, 0.25f}, 1.0f},
        {LoopType::Yoyo, {0.25f, 0.75f, 0.25f}, 1.0f},
        {LoopType::Incremental, {0.25f, 1.25f, 2.25f}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float x = 0.0f;
        Tween tween = FloatTween(x, 1.0f, 1.0f, {.ease = Ease::Linear, .loops = 3, .loopType = c.type});
        for (float expected : c.at) {
            engine.Step(2);
            EXPECT_NEAR(x, expected, 1e-5f);
            // Two frames before the check and six after it make one full cycle of 1 s, so the next
            // sample falls at the same point of the next cycle.
            engine.Step(6);
        }
        // The 24 frames of the loop already cover all three cycles; these extra ones check that
        // the end value holds.
        engine.Step(6);
        EXPECT_NEAR(x, c.end, 1e-5f);
        EXPECT_FALSE(tween.IsActive());
    }
    float forever = 0.0f;
    Tween endless = FloatTween(forever, 1.0f, 0.5f, {.loops = -1, .loopType = LoopType::Yoyo});
    // 80 frames are 10 s, which is 20 cycles of 0.5 s. The count does not depend on the ease, so
    // none is given.
    engine.Step(80);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(endless.CompletedLoops(), 20);
}

TEST_F(TweenSystemTest, VectorColourAndRotationTweensInterpolateTheirOwnWay) {
    Vector3 position{0, 0, 0};
    Color colour = Color::Black();
    Quaternion rotation = Quaternion::Identity();
    tweens.To<Vector3>([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{4, -8, 2}, 1.0f,
                       {.ease = Ease::Linear});
    tweens.To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1.0f,
                     {.ease = Ease::Linear});
    tweens.To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 90, 0),
                          1.0f, {.ease = Ease::Linear});
    engine.Step(4);
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_FLOAT_EQ(position.y, -4.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
    // Alpha runs from the opaque 1 of black down to 0, so it passes 0.5 half way.
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_NEAR(rotation.EulerAngles().y, 45.0f, 1e-3f);  // half way along the arc, not a component blend
}

TEST_F(TweenSystemTest, LinkedTweenDiesQuietlyWithItsObject) {
    GameObject& object = GameObject::Create("Panel");
    float x = 0.0f;
    int writes = 0;
    bool completed = false;
    Tween linked = tweens
                       .To<float>([&] { return x; },
                                  [&](float v) {
                                      x = v;
                                      ++writes;
                                  },
                                  1.0f, 1.0f, {.link = Ref<Object>(&object)})
                       .OnComplete([&] { completed = true; });
    // No link is passed here, yet this tween must end with the object as well, since its target
    // transform goes away with it.
    Tween moving = Tweens::LocalPosition(object.transform(), Vector3{0, 10, 0}, 1.0f);
    engine.Step(2);
    EXPECT_EQ(writes, 2);
    Destroy(&object);  // gone at the end of this frame
    engine.Step();
    // Counted after the destroying frame, because the tween may still write during it. The ten
    // frames that follow would take an unlinked 1 s tween past its end, so unchanged writes and no
    // completion show that it was dropped.
    const int writesAtDestruction = writes;
    engine.Step(10);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(moving.IsActive());
    EXPECT_EQ(writes, writesAtDestruction);
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TweenSystemTest, TransformShortcutsMoveTurnAndScale) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition(Vector3{10, 0, 0});
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    // The target is a world position: the child starts at y = 0 and is half way to 4 after 0.5 s.
    // The scale goes from 1 to 3 in the same time and passes 2.
    Tweens::Position(child.transform(), Vector3{10, 4, 0}, 1.0f, {.ease = Ease::Linear});
    Tweens::LocalEulerAngles(parent.transform(), Vector3{0, 0, 0}, 1.0f);  // no movement: already there
    Tweens::LocalScale(child.transform(), 3.0f, 1.0f, {.ease = Ease::Linear});
    engine.Step(4);
    EXPECT_NEAR(child.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5f);
    Tween turn = Tweens::LocalRotation(child.transform(), Quaternion::Euler(0, 0, 90), 0.5f);
    // Complete applies the end value at once, with no frame needed in between.
    turn.Complete();
    EXPECT_NEAR(child.transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenSystemTest, KillCompleteAndStaleHandles) {
    float a = 0.0f;
    float b = 0.0f;
    int callbacks = 0;
    Tween completed = FloatTween(a, 5.0f, 1.0f).OnComplete([&] { ++callbacks; });
    engine.Step();
    completed.Complete();
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_EQ(callbacks, 1);
    // The tween has already finished, so neither a second Complete nor a completing Kill may run
    // the callback again.
    completed.Complete();
    completed.Kill(true);
    EXPECT_EQ(callbacks, 1);

    Tween killed = FloatTween(b, 5.0f, 1.0f).OnComplete([&] { ++callbacks; });
    engine.Step(2);
    // A plain Kill leaves the value where it was and skips OnComplete, so the shared counter stays
    // at 1.
    killed.Kill();
    const float frozen = b;
    engine.Step(10);
    EXPECT_FLOAT_EQ(b, frozen);
    EXPECT_EQ(callbacks, 1);

    // Endless loops complete at the end of the current forward cycle.
    float c = 0.0f;
    Tween endless = FloatTween(c, 1.0f, 1.0f, {.ease = Ease::Linear, .loops = -1, .loopType = LoopType::Yoyo});
    engine.Step(10);  // 1.25 s: inside the backward cycle
    // At 1.25 s the value is on its way back at 0.75. Kill(true) has no last loop to jump to and
    // uses the forward end, 1.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(c, 1.0f);

    // Slots are reused, but an old handle never reaches the new tween.
    float d = 0.0f;
    Tween reused = FloatTween(d, 1.0f, 1.0f);
    EXPECT_FALSE(killed.IsActive());
    killed.Kill();
    killed.Pause();
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenSystemTest, PauseHoldsAndPlayResumes) {
    float x = 0.0f;
    Tween tween = FloatTween(x, 1.0f, 1.0f);
    engine.Step(2);
    tween.Pause();
    // These frames must not count: had the tween kept running, x would reach 1 by the end instead
    // of 0.5.
    engine.Step(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    engine.Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenSystemTest, CallbacksMayKillAndMakeTweensWhilePlaying) {
    float x = 0.0f;
    float y = 0.0f;
    int chained = 0;
    std::vector<Tween> spawned;
    // Declared before the tween so that the callback can capture it by reference; the handle is
    // assigned once FloatTween returns.
    Tween self;
    self = FloatTween(x, 1.0f, 1.0f).OnUpdate([&] {
        if (x >= 0.25f) self.Kill();
        spawned.push_back(FloatTween(y, 1.0f, 0.125f).OnComplete([&] { ++chained; }));
    });
    tweens.KillAll();  // kills `self` before it ever moved
    self = FloatTween(x, 1.0f, 1.0f).OnUpdate([&] {
        // The lambda goes on to its loop after killing its own tween, so its captures have to stay
        // alive until it returns.
        if (x >= 0.25f) self.Kill();
        for (int i = 0; i < 50; ++i) spawned.push_back(FloatTween(y, 1.0f, 0.125f).OnComplete([&] { ++chained; }));
    });
    engine.Step(6);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(x, 0.25f);
    // The callback runs at x = 0.125 and x = 0.25 and makes 50 tweens each time. Each lasts a
    // single frame, so six frames are enough for all 100 to finish.
    EXPECT_EQ(chained, 100);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, BadArgumentsAreLoggedAndGiveSafeResults) {
    float x = 0.0f;
    Tween negative = FloatTween(x, 1.0f, -2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "duration"));
    engine.Step();
    EXPECT_FLOAT_EQ(x, 1.0f);  // played as an instant tween
    EXPECT_FALSE(negative.IsActive());

    log.Clear();
    float y = 0.0f;
    // Each of the three setters refuses its value with one error and leaves the tween as it was:
    // it still plays once, at normal speed and without a delay, and ends after 8 frames.
    Tween tween = FloatTween(y, 1.0f, 1.0f).SetLoops(0).SetTimeScale(-1.0f).SetDelay(std::nanf(""));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    engine.Step(8);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FALSE(tween.IsActive());

    // With no setter there is nothing to write to, so the returned handle is inactive from the
    // start.
    EXPECT_FALSE(tweens.To<float>([] { return 0.0f; }, std::function<void(float)>(), 1.0f, 1.0f).IsActive());
    log.Clear();
    // Endless looping needs a cycle that takes time; with a duration of 0 no amount of time would
    // be a finite number of loops.
    tweens.FromTo<float>([](float) {}, 0.0f, 1.0f, 0.0f).SetLoops(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "length 0"));
}

// A plain TEST with no fixture, so no Engine is created and stderr logging has to be switched off
// and on again here.
TEST(TweenFacade, WithoutAnEngineNothingIsMadeAndAnErrorIsLogged) {
    LogCapture log;
    Log::SetStderrEnabled(false);
    float x = 0.0f;
    Tween tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TweenSystem"));
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
