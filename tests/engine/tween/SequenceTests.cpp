/*
 * Plays tween sequences frame by frame and checks the animated values, callbacks and completions
 * at chosen moments. Most tests build the same timeline with Build, move the engine's clock with
 * StepTo and read the fixture's floats and counters, which the tweens and callbacks write to
 * directly. The others cover real-time clocks, nesting, delayed calls and refused operations. A
 * frame is 0.125 s, so the times used fall on whole frames.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenFixture.h"

namespace engine {
namespace {

// A timeline over three values:
//   0.00  A: x 0 -> 1 over 1 s         (Append)
//   0.00  B: y 0 -> 1 over 0.5 s       (Join)
//   0.25  D: z 0 -> 1 over 0.25 s      (Insert)
//   1.00  nothing for 0.5 s            (AppendInterval)
//   1.50  callback                     (AppendCallback)
//   1.50  C: x (from where A left it) -> 3 over 1 s   (Append)
class SequenceTest : public testing::TweenFixture {
protected:
    // The handle may be dropped by the caller, as the loop tests do; the sequence goes on running
    // without it.
    Sequence Build(SequenceSettings settings = {}) {
        Sequence sequence = tweens.CreateSequence(settings);
        sequence.Append(FloatTween(x, 1.0f, 1.0f))
            .Join(FloatTween(y, 1.0f, 0.5f))
            .Insert(0.25f, FloatTween(z, 1.0f, 0.25f))
            .AppendInterval(0.5f)
            .AppendCallback([this] { ++callbacks; })
            .Append(FloatTween(x, 3.0f, 1.0f))
            .OnComplete([this] { ++completions; });
        return sequence;
    }
    // The argument is a time on the engine's clock, not a length to add. Half a frame of slack
    // keeps rounding from causing one step too many, and using unscaled time lets the loop end
    // even at time scale zero.
    void StepTo(double seconds) {
        while (engine.clock().unscaledTime + kFrame / 2 < seconds) engine.Step();
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int callbacks = 0;
    int completions = 0;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    Sequence sequence = Build();
    // 1 s for A, the 0.5 s interval and 1 s for C; B and D lie inside A and add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    StepTo(0.25);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // D starts at exactly this moment, so z has not moved yet, while y is halfway through its 0.5
    // s.
    EXPECT_FLOAT_EQ(z, 0.0f);
    StepTo(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    StepTo(1.375);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(callbacks, 0);
    StepTo(1.5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(x, 1.0f);
    StepTo(2.0);
    // C starts from the 1 that A left behind, so halfway to 3 is 2; starting from 0 would give
    // 1.5.
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_TRUE(sequence.IsActive());
    StepTo(2.5);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);  // its tweens died with it
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwardsWithEarlierTweensWinning) {
    Build({.loops = 2, .loopType = LoopType::Yoyo});
    StepTo(2.5);
    EXPECT_FLOAT_EQ(x, 3.0f);
    StepTo(3.0);  // timeline at 2.0 going back
    EXPECT_FLOAT_EQ(x, 2.0f);
    StepTo(3.5);  // back at 1.5: the callback fires again on the way back
    EXPECT_EQ(callbacks, 2);
    StepTo(3.75);  // C not reached any more: x is A's end value, not C's
    EXPECT_FLOAT_EQ(x, 1.0f);
    StepTo(4.5);
    // 4.5 s is 2 s into the way back, so the timeline stands at 0.5: A is halfway and D is at its
    // end.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    StepTo(5.0);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, RestartLoopRewindsEveryTweenAndRefiresCallbacks) {
    Build({.loops = 2, .loopType = LoopType::Restart});
    // The second pass starts at 2.5 s, so this is 0.25 s into it. x counts up from 0 again, not
    // from the 3 where the first pass ended.
    StepTo(2.75);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    StepTo(4.0);
    EXPECT_EQ(callbacks, 2);
    StepTo(5.0);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndFiresWhatItCrosses) {
    Sequence sequence = Build();
    StepTo(0.5);
    // The jump from 0.5 to 2.5 crosses the callback at 1.5, which must fire exactly once.
    sequence.Complete();
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, RealTimeSequenceAndNestedSequenceRunAtTimeScaleZero) {
    Sequence inner = tweens.CreateSequence();
    inner.AppendCallback([this] { ++callbacks; }).Append(FloatTween(y, 1.0f, 0.5f));
    // Only the outer sequence is set to real time; the inner one must follow its parent's clock,
    // or it would stand still at time scale zero.
    Sequence outer = tweens.CreateSequence({.clock = TweenClock::RealTime});
    outer.AppendInterval(0.25f).Append(inner).Append(FloatTween(x, 1.0f, 0.5f));
    EXPECT_TRUE(inner.IsInSequence());
    Time::SetTimeScale(0.0f);
    StepTo(0.125);
    EXPECT_EQ(callbacks, 0);
    engine.Step();  // 0.25 s of real time
    EXPECT_EQ(callbacks, 1);
    // The inner tween runs from 0.25 s to 0.75 s, which is these four frames; x begins only after
    // it.
    engine.Step(4);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    engine.Step(4);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, DelayedCallWaitsOnItsClockAndDiesWithItsLink) {
    GameObject& owner = GameObject::Create("Owner");
    int realCalls = 0;
    int linkedCalls = 0;
    tweens.DelayedCall(
        0.5f, [&] { ++realCalls; }, TweenClock::RealTime);
    tweens.DelayedCall(
        0.25f, [&] { ++linkedCalls; }, TweenClock::GameTime, Ref<Object>(&owner));
    // The owner goes before the 0.25 s are up, so the linked call must be dropped.
    Destroy(&owner);
    Time::SetTimeScale(0.0f);
    // Three frames are 0.375 s, short of the 0.5 s delay; the fourth reaches it.
    engine.Step(3);
    EXPECT_EQ(realCalls, 0);
    engine.Step();
    EXPECT_EQ(realCalls, 1);
    Time::SetTimeScale(1.0f);
    // Half a second of game time now passes, twice the linked delay, so the call would have fired
    // if it were still waiting.
    engine.Step(4);
    EXPECT_EQ(linkedCalls, 0);
}

TEST_F(SequenceTest, MisuseIsRefusedWithALoggedError) {
    Sequence sequence = tweens.CreateSequence();
    // A tween that loops forever has no end, so nothing could be placed after it.
    Tween looping = FloatTween(x, 1.0f, 1.0f, {.loops = -1});
    sequence.Append(looping);
    EXPECT_FALSE(looping.IsInSequence());
    Tween shared = FloatTween(y, 1.0f, 0.5f);
    sequence.Append(shared);
    Sequence other = tweens.CreateSequence();
    other.Append(shared);
    other.Append(sequence);
    sequence.Append(other);  // would contain its own parent
    // A tween inside a sequence is timed by it, so changing its delay and completing it alone are
    // both refused.
    shared.SetDelay(1.0f).Complete();
    // The five are the endless tween, the second owner for shared, the cycle, SetDelay and
    // Complete. Appending sequence to other is allowed.
    EXPECT_GE(log.Count(LogLevel::Error), 5u);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    engine.Step();
    log.Clear();
    sequence.AppendInterval(1.0f);  // already started
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already started"));

    // Killing a tween inside a sequence only skips it.
    Sequence survivor = tweens.CreateSequence();
    Tween victim = FloatTween(z, 1.0f, 1.0f);
    survivor.Append(victim).Join(FloatTween(x, 5.0f, 1.0f));
    victim.Kill();
    // Eight frames are the full 1 s: the sequence still runs to its end on the remaining tween,
    // and z never moves.
    engine.Step(8);
    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_FALSE(survivor.IsActive());
}

}  // namespace
}  // namespace engine
