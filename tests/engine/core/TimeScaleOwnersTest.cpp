// Who writes the time scale and who stops game time: claims (last writer wins), a slow-motion run that yields
// to any other writer, and counted suspension holds that freeze game time without touching the scale.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Checks who decides the time scale and who stops game time. Most rules sit in a table run by one
// parameterised test: a case acts on the owners, and the test compares the resulting scale, last
// writer and list of owners with the expected ones. A handle gives up its claim, run or hold when
// it is destroyed, so a case moves into keep what must still count at the check and leaves the
// rest local. The tests after the table step frames, destroy owners or replace the engine, which
// the table does not do.
class Host : public Behaviour {
public:
    Host() : Behaviour(FrameHooks::None) {}
};

// The writers in force as "name=scale" in write order (yielded runs marked), then holds as "hold:name".
std::string Owners(TimeScaleOwners& owners) {
    std::string out;
    for (const TimeOwnerView& o : owners.View().owners) {
        if (!out.empty()) out += ' ';
        if (o.kind == TimeOwnerKind::Hold) {
            out += "hold:" + o.name;
        } else {
            // std::to_string writes six decimals and the cut keeps four characters, so 0.25 gives
            // "0.25" and 0.1 gives "0.10". This suits scales below 10.
            out += o.name + "=" + std::to_string(o.scale).substr(0, 4) + (o.yielded ? "(yielded)" : "");
        }
    }
    return out;
}

struct OwnersCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores. The test body looks for "ABadValueIsRefused" by this name.
    const char* name;
    // Acts on the owners; handles it takes live until the case ends.
    std::function<void(TimeScaleOwners& owners, std::vector<TimeOwnerHandle>& keep)> act;
    float scale;
    // Empty while the untouched default is in force, even if a yielded run is still listed; a
    // plain write shows as "Time.SetTimeScale".
    const char* lastWriter;
    const char* owners;
};

const OwnersCase kCases[] = {
    {"NobodyWroteYet", [](TimeScaleOwners&, std::vector<TimeOwnerHandle>&) {}, 1.0f, "", ""},
    {"ClaimsLastWriterWins",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         keep.push_back(o.Claim("hint", 0.0f));
         keep.push_back(o.Claim("result", 0.5f));
     },
     0.5f, "result", "hint=0.00 result=0.50"},
    {"ReleasingTheLastWriterHandsBackToTheOneBefore",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         keep.push_back(o.Claim("hint", 0.0f));
         TimeScaleClaim pause = o.Claim("pause", 0.25f);
         // The scale goes 1, 0, 0.25 and back to 0, the value of the newest claim still held.
         pause.Release();
     },
     0.0f, "hint", "hint=0.00"},
    {"ReleasingAnOlderClaimChangesNothing",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         TimeScaleClaim hint = o.Claim("hint", 0.0f);
         keep.push_back(o.Claim("pause", 0.25f));
         hint.Release();
     },
     0.25f, "pause", "pause=0.25"},
    {"APlainWriteIsTheLastWriterAndOutlivesClaims",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>&) {
         TimeScaleClaim failed = o.Claim("mission failed", 0.0f);
         // A plain write is not listed as an owner and has no handle, so releasing the older claim
         // neither undoes it nor brings 1.0 back.
         Time::SetTimeScale(0.75f);
         EXPECT_EQ(o.scale(), 0.75f);
         failed.Release();
     },
     0.75f, "Time.SetTimeScale", ""},
    {"AClaimRewrittenBecomesTheLastWriter",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         TimeScaleClaim exit = o.Claim("exit", 0.0f);
         keep.push_back(o.Claim("hint", 0.5f));
         // Writing again moves the claim behind hint in the write order, which is why exit comes
         // last in the expected list.
         exit.Write(0.1f);
         keep.push_back(std::move(exit));
     },
     0.1f, "exit", "hint=0.50 exit=0.10"},
    {"SlowMotionRampsWhileItHoldsTheScale",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         SlowMotionRun run = o.BeginSlowMotion("bullet camera", 0.5f);
         EXPECT_TRUE(run.Write(0.25f));
         EXPECT_TRUE(run.Write(0.1f));
         EXPECT_TRUE(run.holdsScale());
         // Moved out because a local run would end when the lambda returns, and the check would no
         // longer find it.
         keep.push_back(std::move(run));
     },
     0.1f, "bullet camera", "bullet camera=0.10"},
    {"SlowMotionYieldsForTheRestOfItsRunOnceAnotherWriterChangedTheScale",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         SlowMotionRun run = o.BeginSlowMotion("bullet camera", 0.2f);
         {
             TimeScaleClaim pause = o.Claim("pause", 0.0f);
             // The run last wrote 0.2 but finds 0, so it yields. Once the pause is gone the scale
             // is 1.0, the next write is refused too, and the run stays listed with its last
             // accepted 0.20.
             EXPECT_FALSE(run.Write(0.5f));
         }  // the pause goes: the scale goes back to the plain value, not to the run's
         EXPECT_FALSE(run.Write(0.5f));
         EXPECT_FALSE(run.holdsScale());
         keep.push_back(std::move(run));
     },
     1.0f, "", "bullet camera=0.20(yielded)"},
    {"SlowMotionYieldsToAPlainWrite",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>&) {
         SlowMotionRun run = o.BeginSlowMotion("bullet camera", 0.2f);
         Time::SetTimeScale(1.0f);
         EXPECT_FALSE(run.Write(0.1f));
         run.End();  // ending a run that yielded is no error
     },
     1.0f, "Time.SetTimeScale", ""},
    {"SlowMotionGoesOnAfterAWriteOfTheSameValue",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         SlowMotionRun run = o.BeginSlowMotion("bullet camera", 0.2f);
         // Yielding depends on the value, not on who wrote it: the scale is still the run's own
         // 0.2, so its next write is accepted and makes it the last writer again.
         keep.push_back(o.Claim("hint", 0.2f));
         EXPECT_TRUE(run.Write(0.3f));
         keep.push_back(std::move(run));
     },
     0.3f, "bullet camera", "hint=0.20 bullet camera=0.30"},
    {"HoldsLeaveTheScaleAlone",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         keep.push_back(o.Claim("hint", 0.5f));
         keep.push_back(o.Hold("ad"));
         keep.push_back(o.Hold("offline panel"));
     },
     0.5f, "hint", "hint=0.50 hold:ad hold:offline panel"},
    {"ABadValueIsRefused",
     [](TimeScaleOwners& o, std::vector<TimeOwnerHandle>& keep) {
         // A refused claim yields a handle that holds nothing, while a refused write, as with the
         // NaN below, leaves the claim at its earlier value. Each logs one error, hence the two
         // expected by the test.
         TimeScaleClaim bad = o.Claim("bad", -1.0f);
         EXPECT_FALSE(bad.held());
         TimeScaleClaim good = o.Claim("good", 0.5f);
         EXPECT_FALSE(good.Write(std::nanf("")));
         keep.push_back(std::move(good));
     },
     0.5f, "good", "good=0.50"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OwnersCase; without it a failing case would be printed as raw bytes.
void PrintTo(const OwnersCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeScaleOwnersTable : public EngineFixture, public ::testing::WithParamInterface<OwnersCase> {};

TEST_P(TimeScaleOwnersTable, TheRuleOfWhoWins) {
    TimeScaleOwners& owners = Time::owners();
    // Declared here rather than in the case, so the handles live through all the checks below.
    std::vector<TimeOwnerHandle> keep;
    GetParam().act(owners, keep);
    EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().scale);
    EXPECT_EQ(owners.View().lastWriter, GetParam().lastWriter);
    EXPECT_EQ(Owners(owners), GetParam().owners);
    const bool badValueCase = std::string(GetParam().name) == "ABadValueIsRefused";
    // An exact count, so a case that logs an error it should not also fails.
    EXPECT_EQ(logCapture.Count(LogLevel::Error), badValueCase ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScaleOwners, TimeScaleOwnersTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OwnersCase>& p) { return p.param.name; });

class TimeScaleOwnersTest : public EngineFixture {};

TEST_F(TimeScaleOwnersTest, HoldsFreezeGameTimeAndTheFixedStepButNotRealTime) {
    struct FixedCounter : Behaviour {
        FixedCounter() : Behaviour(FrameHooks::FixedUpdate) {}
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    FixedCounter& counter = MakeObject("counter").AddComponent<FixedCounter>();
    Time::SetTimeScale(0.5f);
    StepFrames(6);
    const double time = Time::timeAsDouble();
    const int steps = counter.steps;
    const double real = Time::realtimeSinceStartupAsDouble();

    SuspensionHold ad = Time::owners().Hold("ad");
    SuspensionHold nested = Time::owners().Hold("ad");  // the same owner twice: counted
    StepFrames(30);
    EXPECT_TRUE(Time::suspended());
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // Compared exactly, since a frozen clock adds nothing at all, not even a rounding error.
    EXPECT_EQ(Time::timeAsDouble(), time);
    EXPECT_EQ(counter.steps, steps);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the scale keeps its value";
    // 30 frames of 1/60 s make 0.5 s of real time.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - real, 0.5, 1e-9);

    ad.Release();
    StepFrames(30);
    EXPECT_EQ(Time::timeAsDouble(), time) << "one hold is still held";
    EXPECT_EQ(Time::owners().holdCount(), 1u);

    nested.Release();
    nested.Release();  // released twice: counted once, a logged error
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "not held"));
    StepFrames(30);
    EXPECT_FALSE(Time::suspended());
    // Half a second of real time at scale 0.5 adds 0.25 s, so the frozen frames are not made up
    // for afterwards.
    EXPECT_NEAR(Time::timeAsDouble() - time, 0.25, 1e-5) << "30 frames at scale 0.5";
    EXPECT_GT(counter.steps, steps);
}

TEST_F(TimeScaleOwnersTest, ReleasingWhatIsNotHeldIsALoggedErrorAndChangesNothing) {
    TimeScaleOwners& owners = Time::owners();
    SuspensionHold kept = owners.Hold("consent form");
    SuspensionHold never;
    never.Release();
    EXPECT_FALSE(owners.Release(123456789, false));
    // One error for the empty handle and one for the direct call, which also returns false; the
    // real hold is untouched by both.
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 2u);
    EXPECT_EQ(owners.holdCount(), 1u);
    EXPECT_TRUE(kept.held());
}

TEST_F(TimeScaleOwnersTest, AClaimOrHoldBoundToAnOwnerGoesAwayWithIt) {
    Host& panel = MakeObject("panel").AddComponent<Host>();
    Host& ad = MakeObject("ad").AddComponent<Host>();
    std::vector<TimeOwnerHandle> elsewhere;  // handles kept outside their owners, as a service would
    elsewhere.push_back(Time::owners().Claim("pause", 0.0f, &panel));
    elsewhere.push_back(Time::owners().Hold("ad", &ad));
    EXPECT_EQ(Owners(Time::owners()), "pause=0.00 hold:ad");
    EXPECT_TRUE(Time::owners().View().owners[0].bound);

    // Destroyed at once, so the claim is gone before any frame runs and the scale is back at its
    // default.
    DestroyImmediate(&panel.gameObject());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Destroy(&ad.gameObject());
    StepFrames(1);  // destroyed at the end of this frame: the next one runs
    // Read after the frame that destroys the ad's object, so the comparison covers only the first
    // frame without the hold.
    const double time = Time::timeAsDouble();
    StepFrames(1);
    EXPECT_GT(Time::timeAsDouble(), time);
    EXPECT_EQ(Owners(Time::owners()), "");
    EXPECT_FALSE(elsewhere[0].held());
    // The claim and hold went with their owners, so these destructors have nothing to give back
    // and must not log, unlike an explicit Release of something not held.
    elsewhere.clear();
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 0u) << "the handles' destructors stay quiet";
}

TEST_F(TimeScaleOwnersTest, AnEngineStartsWithNoOwnersOfAnEarlierOne) {
    SuspensionHold hold = Time::owners().Hold("ad");
    TimeScaleClaim claim = Time::owners().Claim("pause", 0.0f);
    // Both handles outlive the engine they were taken from, and the new one must start without
    // their hold and claim.
    ResetEngine({});
    EXPECT_FALSE(hold.held());
    EXPECT_FALSE(Time::suspended());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    hold.Release();  // not held by this Engine: a logged error, nothing changes
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "not held"));
}

}  // namespace
}  // namespace engine::test
