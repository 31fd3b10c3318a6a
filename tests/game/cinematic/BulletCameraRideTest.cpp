// The bullet camera on the game and real clocks: phases in order with their time scales, the pull-back and the
// real-time hold, the safety limit, every ending restoring the scale, the physics step, the camera's parent,
// the blur and the shot flag; a scale another writer changed is left alone (a failure during the ride stays
// stopped); the blur's fade and its warnings; who may be filmed.
#include "game/cinematic/CinematicBulletCams.h"

#include <cmath>
#include <functional>

#include "../ballistics/BallisticsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleOwners.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "game/cinematic/CinematicDoF.h"
#include "game/cinematic/EnemyActionCamTarget.h"
#include "game/context/LevelContext.h"
#include "game/state/AccessibilitySettings.h"
#include "game/state/DataSaver.h"

namespace game::testing {
namespace {

using State = CinematicBulletCams::PullBackState;

// The name serves both as the pool entry's template and as the key to spawn from.
constexpr std::string_view kCameraBullet = content::kBulletCameraTemplates[1];

// Listens to the level context and keeps what a ride asks of it: blur requests, wind loops and the
// count of ended shots. Ride starts a camera, RunToTheEnd steps it to its end, and ExpectRestored
// compares the recorded requests and the engine's state with what was there before.
class BulletCameraRideTest : public BallisticsFixture {
protected:
    BulletCameraRideTest() {
        GameObject& cameraObject = MakeObject("Main Camera");
        cameraObject.AddComponent<engine::Camera>();
        brain = &cameraObject.AddComponent<engine::CameraBrain>();
        // Any value other than zero would do: the ride sets the blend time to 0, so finding 0.2
        // again proves that it was put back.
        brain->defaultBlendTime = 0.2f;
        context = &MakeObject("Level").AddComponent<LevelContext>();
        const engine::OwnerRef owner{engine::Ref<LevelContext>(context)};
        context->cinematicBlurRequested.Subscribe(owner, [this](bool on) { blur.push_back(on); });
        // Starts and stops go into one list, marked plus and minus, so a complete ride leaves two
        // entries.
        context->loopRequested.Subscribe(
            owner, [this](const std::string& key, AudioEventType, bool) { loops.push_back("+" + key); });
        context->loopStopRequested.Subscribe(owner, [this](const std::string& key) { loops.push_back("-" + key); });
        context->OnCameraShotEnded.Subscribe(owner, [this] { ++ended; });
        pool = &MakePool({Pooler::Pool{"cams", std::string(kCameraBullet), 2, {}}});
    }

    // Fires a camera bullet from the origin along +Z at a target `distance` m away and starts its camera as the
    // fire controller does. `tune` adjusts the camera first.
    CinematicBulletCams& Ride(float distance, const std::function<void(CinematicBulletCams&)>& tune = {}) {
        // The target must stand before the launch, because the launch is what finds the first
        // enemy point that the camera is then given.
        Target("Victim", distance);
        PooledBullet* shot =
            PooledBullet::SpawnFrom(*pool, kCameraBullet, Vector3::Zero(), engine::Quaternion::Identity());
        // EXPECT is used because gtest's ASSERT macros return without a value, which a function
        // that returns a reference cannot do.
        EXPECT_NE(shot, nullptr);
        bullet = engine::Ref<PooledBullet>(shot);
        auto* cams = shot->GetComponent<CinematicBulletCams>();
        // Changes must be in place before StartSequence, which already applies the first phase.
        if (tune) tune(*cams);
        shot->Init(pool, spawner);
        shot->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), 100.0f);
        Vector3 first;
        EXPECT_TRUE(shot->TryGetFirstEnemyPoint(first));
        // The caller raises this flag; the camera's ending lowers it, and ExpectRestored checks
        // that.
        context->doingCinematic = true;
        cams->ResetSequence();
        cams->StartSequence(brain, Vector3::Zero(), first, nullptr);
        return *cams;
    }
    // Steps until the camera is idle; the real seconds that took, or -1 past the limit.
    float RunToTheEnd(const CinematicBulletCams& cams, float limitSeconds = 8.0f) {
        // Measured on the unscaled clock, since game time crawls or stands still during a ride.
        const float start = engine::Time::unscaledTime();
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0f); ++frame) {
            if (!cams.active()) return engine::Time::unscaledTime() - start;
            StepFrames(1);
        }
        // The loop looks before each step, so an ending in the very last frame is noticed here.
        return cams.active() ? -1.0f : engine::Time::unscaledTime() - start;
    }
    // Everything an ending must put back.
    void ExpectRestored(const CinematicBulletCams& cams, const std::string& how) {
        SCOPED_TRACE(how);
        EXPECT_FALSE(cams.active());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        // 0.02 is the normal physics step, which the ride shrinks along with the time scale.
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        ASSERT_TRUE(cams.Bullet_VCam);
        EXPECT_EQ(cams.Bullet_VCam->transform().parent(), &cams.transform()) << "the camera is home again";
        EXPECT_EQ(cams.Bullet_VCam->priority(), cams.restPriority);
        // Guards front() and back() below, which need at least one entry.
        ASSERT_FALSE(blur.empty());
        EXPECT_TRUE(blur.front());
        EXPECT_FALSE(blur.back()) << "the blur is off";
        EXPECT_FALSE(context->doingCinematic);
        // Exactly one announcement, even where two reasons to end fall together. Tests with
        // several rides set the counter to zero before each one.
        EXPECT_EQ(ended, 1);
        EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0.2f);
        // One start and one stop of the wind. A ride with the sound off leaves the list empty, so
        // it cannot use this helper.
        EXPECT_EQ(loops.size(), 2u);
    }

    engine::CameraBrain* brain = nullptr;
    LevelContext* context = nullptr;
    Pooler* pool = nullptr;
    // Bullets go back to the pool and may be gone, so this is a checked reference and not a plain
    // pointer.
    engine::Ref<PooledBullet> bullet;
    std::vector<bool> blur;
    std::vector<std::string> loops;
    int ended = 0;
};

// A phase that changes the time scale and the camera's place but leaves its rotation at the
// default.
CamPhase Slow(float at, float scale, Vector3 offset = {0, 0.1f, -0.8f}) {
    return CamPhase{
        .name = "", .positionOffset = offset, .atProgress = at, .overrideTimeScale = true, .timeScale = scale};
}

TEST_F(BulletCameraRideTest, PhasesSetTheScaleInOrderThenThePullBackHoldsOnRealTime) {
    CinematicBulletCams& cams = Ride(30.0f, [](CinematicBulletCams& c) {
        // The scale is 0.2 for the first half of the flight and 0.05 from the middle on, so
        // applying the phases out of order would show at once.
        c.phases = {Slow(0.0f, 0.2f, {0.4f, 0.1f, -1.0f}), Slow(0.5f, 0.05f, {-0.4f, 0.1f, -1.0f})};
        c.maxSequenceSecondsRealtime = 10.0f;  // this slow a ride would be cut by the templates' 4 s
    });
    EXPECT_EQ(brain->defaultBlendTime, 0.0f) << "the view cuts to the bullet";
    EXPECT_EQ(cams.Bullet_VCam->priority(), CinematicBulletCams::kCinematicPriority);
    // Read before any frame is stepped: the phase at progress 0 is applied by StartSequence
    // itself.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // 0.02 * 0.2 = 0.004. Left at 0.02, physics would run once in about six frames and the slowed
    // bullet would move in jerks.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.004f) << "the physics step follows the scale";

    bool sawSecondHalf = false;
    float pullBackStartedAt = -1.0f, holdStartedAt = -1.0f, endedAt = -1.0f;
    for (int frame = 0; frame < 600 && cams.active(); ++frame) {
        StepFrames(1);
        // The step may have ended the ride. The time is taken and the loop left before the checks
        // that hold only for a running one.
        if (!cams.active()) {
            endedAt = engine::Time::unscaledTime();
            break;
        }
        if (cams.pullBackState() == State::None) {
            // Progress and scale are read after the same step, so the change must come in the
            // frame that reaches 0.5.
            const float expected = cams.progress() < 0.5f ? 0.2f : 0.05f;
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), expected) << "progress " << cams.progress();
            sawSecondHalf = sawSecondHalf || cams.progress() >= 0.5f;
        } else {
            // A negative time means not seen yet, so just the first frame of each stage is
            // recorded.
            if (pullBackStartedAt < 0) pullBackStartedAt = engine::Time::unscaledTime();
            if (cams.pullBackState() == State::Holding && holdStartedAt < 0)
                holdStartedAt = engine::Time::unscaledTime();
            EXPECT_EQ(cams.Bullet_VCam->transform().parent(), nullptr) << "loose during the pull-back";
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f) << "the last phase's scale lasts through the hold";
        }
    }
    EXPECT_TRUE(sawSecondHalf);
    ASSERT_GT(pullBackStartedAt, 0.0f);
    ASSERT_GT(holdStartedAt, 0.0f);
    // Start and end are each seen at a frame boundary, hence the two frames of tolerance.
    EXPECT_NEAR(endedAt - holdStartedAt, cams.holdSecondsRealtime, 2.0f / 60.0f) << "the hold is real time";
    // The ending must not send a second request after the pull-back has already turned the blur
    // off.
    EXPECT_EQ(blur, (std::vector<bool>{true, false})) << "the pull-back turns the blur off once";
    ExpectRestored(cams, "normal ending");
}

TEST_F(BulletCameraRideTest, EveryEndingRestoresWhatTheRideChanged) {
    // One way for a ride to end: how the camera is set up beforehand and, where given, what
    // interrupts it on the way.
    struct Case {
        std::string how;
        float distance;
        std::function<void(CinematicBulletCams&)> tune;
        std::function<void(CinematicBulletCams&)> during;  // after a few frames
    };
    const std::vector<Case> cases = {
        {"no hold", 20.0f, [](CinematicBulletCams& c) { c.holdSecondsRealtime = 0.0f; }, {}},
        {"no phases", 20.0f, [](CinematicBulletCams& c) { c.phases.clear(); }, {}},
        {"no pull-back", 20.0f, [](CinematicBulletCams& c) { c.usePostImpactPullBack = false; }, {}},
        {"safety limit",
         120.0f,
         [](CinematicBulletCams& c) {
             c.phases = {Slow(0.0f, 0.05f)};
             c.maxSequenceSecondsRealtime = 1.0f;
         },
         {}},
        {"bullet returned", 40.0f, {}, [this](CinematicBulletCams&) { bullet->DespawnSelf(); }},
        {"stopped by hand", 40.0f, {}, [](CinematicBulletCams& c) { c.StopAndReturn(); }},
    };
    for (const Case& c : cases) {
        // An earlier victim would stop the wrong shot: the 120 m case would strike the one still
        // standing at 20 m.
        if (GameObject* previous = engine::GameObject::Find("Victim")) engine::DestroyImmediate(previous);
        // The records belong to a single ride, and ExpectRestored expects exactly one ending in
        // them.
        blur.clear();
        loops.clear();
        ended = 0;
        CinematicBulletCams& cams = Ride(c.distance, c.tune);
        // About a sixth of a second, enough to have the ride under way but not over when the last
        // two cases interrupt it.
        StepFrames(10);
        if (c.during) c.during(cams);
        // The result is -1 if the camera is still active after the limit, so any value from zero
        // up means that it ended.
        EXPECT_GE(RunToTheEnd(cams), 0.0f) << c.how;
        ExpectRestored(cams, c.how);
        // The camera can end while its bullet is still flying, as with the safety limit. Returning
        // the bullet keeps the pool of two from running dry over six cases.
        if (bullet && bullet->gameObject().activeSelf()) bullet->DespawnSelf();
    }
}

TEST_F(BulletCameraRideTest, TheSafetyLimitEndsALongShotBeforeItsImpact) {
    // The limit is left at the template's value. At scale 0.05, 4 real seconds are 0.2 s of game
    // time, too short for the bullet to reach a target 150 m away.
    CinematicBulletCams& cams = Ride(150.0f, [](CinematicBulletCams& c) { c.phases = {Slow(0.0f, 0.05f)}; });
    const float took = RunToTheEnd(cams);
    EXPECT_NEAR(took, cams.maxSequenceSecondsRealtime, 2.0f / 60.0f);
    EXPECT_LT(bullet->Travelled(), 100.0f) << "cut before the impact";
}

TEST_F(BulletCameraRideTest, AFailureDuringTheRideStaysStopped) {
    CinematicBulletCams& cams = Ride(30.0f);
    StepFrames(15);
    ASSERT_TRUE(cams.active());
    // Another owner asks for scale 0 while the camera holds its own, and the claim stays in this
    // local until the test ends.
    engine::TimeScaleClaim failed = engine::Time::owners().Claim("mission failed", 0.0f);
    EXPECT_GE(RunToTheEnd(cams), 0.0f) << "the camera's own clock is real time";
    // The camera has let go of its own scale without lifting the other owner's stop.
    EXPECT_FALSE(cams.holdsTimeScale());
    const double stoppedAt = engine::Time::timeAsDouble();
    StepFrames(60);
    // Compared exactly, because stopped time must not advance by even the smallest amount in 60
    // frames.
    EXPECT_EQ(engine::Time::timeAsDouble(), stoppedAt) << "game time stays stopped behind the failure panel";
    // The physics step returns to normal and does not follow the scale down to zero.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(context->doingCinematic);
}

TEST_F(BulletCameraRideTest, TheWindKeepsQuietWhileSoundIsOff) {
    // Set before the ride, because the wind is requested when the ride starts.
    DataSaver::SetSoundOn(false);
    CinematicBulletCams& cams = Ride(20.0f);
    EXPECT_GE(RunToTheEnd(cams), 0.0f);
    // Neither a start nor a stop: a loop that never began must not be stopped either.
    EXPECT_TRUE(loops.empty());
    // The setting is static and would outlast this test, so it is switched on again.
    DataSaver::SetSoundOn(true);
}

// A tap ends the ride through the same ending as any other, at once, in the flight and in the hold alike; the
// shot still lands (the bullet flies on at its own speed).
TEST_F(BulletCameraRideTest, ATapSkipsTheRideToTheEndEveryEndingReaches) {
    for (const bool inTheHold : {false, true}) {
        const std::string how = inTheHold ? "tapped in the hold" : "tapped in flight";
        if (GameObject* previous = engine::GameObject::Find("Victim")) engine::DestroyImmediate(previous);
        blur.clear();
        loops.clear();
        ended = 0;
        // The strikes are cleared too, since each pass expects exactly one from its own bullet.
        struck.clear();
        // Slow enough that the flight is still running after ten frames, and with a limit long
        // enough that the tap ends the ride and not the safety limit.
        CinematicBulletCams& cams = Ride(40.0f, [](CinematicBulletCams& c) {
            c.phases = {Slow(0.0f, 0.05f)};
            c.maxSequenceSecondsRealtime = 20.0f;
        });
        StepFrames(10);
        // Runs only in the second pass, stepping up to 1200 frames, which is the 20 s limit, until
        // the hold begins.
        for (int frame = 0; inTheHold && cams.pullBackState() != State::Holding && frame < 1200; ++frame) StepFrames(1);
        ASSERT_TRUE(cams.active()) << how;
        // Makes sure that the tap falls in the stage this pass is named after.
        ASSERT_EQ(cams.pullBackState() == State::Holding, inTheHold) << how;
        // Injected before the step so that the next frame sees the press.
        engine::Input::InjectPointer(engine::PointerAction::Down, {200.0f, 200.0f});
        StepFrames(1);
        EXPECT_FALSE(cams.active()) << how << ": the ride ends in the tap's frame";
        ExpectRestored(cams, how);
        // The release lets the next pass begin with a fresh press.
        engine::Input::InjectPointer(engine::PointerAction::Up, {200.0f, 200.0f});
        // The scale is 1 again, so 60 frames are a full second of flight. In the hold the strike
        // came before the tap, and the count must still be one.
        StepFrames(60);
        EXPECT_EQ(struck.size(), 1u) << how << ": the shot lands as it would have";
        if (bullet && bullet->gameObject().activeSelf()) bullet->DespawnSelf();
    }
}

// The struck body part stays within the middle third of the view, in flight and in the hold, even where the
// choreography would turn the camera well away from it.
TEST_F(BulletCameraRideTest, TheStruckPartStaysInTheMiddleThird) {
    CinematicBulletCams& cams = Ride(30.0f, [](CinematicBulletCams& c) {
        // A phase that sits to the side and looks 40 degrees away from the line.
        c.phases = {CamPhase{.name = "",
                             .positionOffset = {1.5f, 0.3f, -1.0f},
                             .rotationOffsetEuler = {0.0f, 40.0f, 0.0f},
                             .atProgress = 0.0f,
                             .overrideTimeScale = true,
                             .timeScale = 0.3f}};
        c.maxSequenceSecondsRealtime = 10.0f;
        c.lookAtTargetDuringHold = false;  // the hold keeps the pull-back's rotation: framing must still hold
    });
    GameObject* victim = engine::GameObject::Find("Victim");
    ASSERT_NE(victim, nullptr);
    // The head, until the impact names the point the bullet struck.
    cams.SetLookAtHitPoint(victim->transform(), {0.0f, 1.6f, 0.0f});
    const float fov = cams.Bullet_VCam->lens.fieldOfView;
    // A third of the view is a third of the tangent, not of the angle. For a 60 degree view: tan
    // 30 = 0.577, a third of that is 0.192, which is about 10.9 degrees to either side.
    const float limit = std::atan(std::tan(fov * 0.5f * engine::Mathf::Deg2Rad) / 3.0f) * engine::Mathf::Rad2Deg;
    int framesChecked = 0;
    bool sawHold = false;
    // 900 frames are 15 s, beyond the 10 s limit, so the ride ends before the loop does.
    for (int frame = 0; frame < 900 && cams.active(); ++frame) {
        StepFrames(1);
        if (!cams.active()) break;
        const engine::Transform& view = cams.Bullet_VCam->transform();
        // The point is optional and is dereferenced in the next line.
        ASSERT_TRUE(cams.StruckPoint());
        const Vector3 toHead = *cams.StruckPoint() - view.position();
        // Very close to the point a small step swings its direction widely, so those frames are
        // left out.
        if (toHead.Magnitude() < 0.5f) continue;
        EXPECT_LE(Vector3::Angle(view.rotation() * Vector3::Forward(), toHead), limit + 0.05f) << "frame " << frame;
        ++framesChecked;
        sawHold = sawHold || cams.pullBackState() == State::Holding;
    }
    // Keeps the test from passing with nothing checked, should the ride be very short or most of
    // its frames be left out.
    EXPECT_GT(framesChecked, 30);
    EXPECT_TRUE(sawHold);

    // The rule alone: a point already inside is left alone, one outside is brought to the edge, not the centre.
    const engine::Quaternion ahead = engine::Quaternion::Identity();
    // The point is about 2.9 degrees off the axis, well inside the limit of about 10.9, so the
    // very same rotation must come back.
    EXPECT_EQ(CinematicBulletCams::FrameInMiddleThird(ahead, Vector3::Zero(), {0.5f, 0.0f, 10.0f}, 60.0f), ahead);
    // Points 45 degrees to the side, about 84 degrees down, and straight behind. The last has no
    // single shortest turn, yet it must be framed as well.
    for (const Vector3 point :
         {Vector3{10.0f, 0.0f, 10.0f}, Vector3{0.0f, -10.0f, 1.0f}, Vector3{0.0f, 0.0f, -10.0f}}) {
        const engine::Quaternion framed = CinematicBulletCams::FrameInMiddleThird(ahead, Vector3::Zero(), point, 60.0f);
        // The eye is at the origin, so the point itself serves as the direction to it.
        const float off = Vector3::Angle(framed * Vector3::Forward(), point);
        EXPECT_LE(off, std::atan(std::tan(30.0f * engine::Mathf::Deg2Rad) / 3.0f) * engine::Mathf::Rad2Deg + 0.05f);
        EXPECT_GT(off, 5.0f) << "the smallest turn that frames it";
    }
}

// Reduce motion: the ride keeps the first phase's place behind the bullet and never turns away from its line.
TEST_F(BulletCameraRideTest, ReduceMotionRidesStraight) {
    // Set before the ride, which takes it up when it starts.
    AccessibilitySettings::SetReduceMotion(true);
    CinematicBulletCams& cams = Ride(30.0f, [](CinematicBulletCams& c) {
        // The second phase would carry the camera 2 m aside and turn it by 90 degrees at 30
        // percent of the way. If it were followed, both checks in the loop would fail.
        c.phases = {Slow(0.0f, 0.3f, {0.0f, 0.2f, -1.0f}), CamPhase{.name = "",
                                                                    .positionOffset = {2.0f, 0.5f, 0.5f},
                                                                    .rotationOffsetEuler = {0.0f, -90.0f, 0.0f},
                                                                    .atProgress = 0.3f}};
    });
    EXPECT_TRUE(cams.straightRide);
    for (int frame = 0; frame < 600 && cams.active() && cams.pullBackState() == State::None; ++frame) {
        StepFrames(1);
        // The step may have begun the pull-back, where the straight line is no longer required.
        if (!cams.active() || cams.pullBackState() != State::None) break;
        const engine::Transform& view = cams.Bullet_VCam->transform();
        // Forward is the line of the shot, since Ride fires along +Z.
        EXPECT_LT(Vector3::Angle(view.rotation() * Vector3::Forward(), Vector3::Forward()), 1.0f) << frame;
        EXPECT_LT(std::fabs(view.position().x), 0.05f) << frame;
    }
    // The setting is static, so it is put back for the tests that follow.
    AccessibilitySettings::SetReduceMotion(false);
    RunToTheEnd(cams);
}

class CinematicDoFTest : public engine::test::EngineFixture {};

TEST_F(CinematicDoFTest, FadesOnRealTimeAndEachCallReplacesTheLast) {
    auto profile = engine::PostProcessProfile::Create();
    auto effect = profile->Add<engine::DepthOfField>();
    auto& volume = MakeObject("Volume").AddComponent<engine::PostProcessVolume>(profile);
    CinematicDoF* dof = nullptr;
    {
        // The volume has to be assigned before the component is created, because it looks for its
        // effect then.
        engine::BuildScope scope;
        dof = &MakeObject("Handler").AddComponent<CinematicDoF>();
        dof->cinematicVolume = volume;
    }
    // Creation alone puts the effect into its resting state: off, with the aperture closed.
    EXPECT_FALSE(effect->enabled);
    EXPECT_EQ(effect->aperture, 0.0f);
    EXPECT_EQ(effect->focalLength, 135.0f);
    engine::Time::SetTimeScale(0.05f);  // slow motion does not slow the fade

    dof->Enable();
    EXPECT_TRUE(volume.gameObject().activeSelf());
    EXPECT_TRUE(effect->enabled);
    // One frame opens the aperture by 256 / 60, about 4.27, still short of 5.6. The second would
    // reach 8.53 and is held at 5.6.
    StepFrames(1);
    EXPECT_TRUE(dof->IsFading()) << "5.6 at 256 a second takes two frames";
    StepFrames(1);
    EXPECT_FLOAT_EQ(effect->aperture, 5.6f);
    EXPECT_FALSE(dof->IsFading());

    dof->Enable();
    StepFrames(1);
    dof->Disable();  // before the fade-in ends
    // The volume's object goes off at once, while the effect's values still need frames to run
    // down. The fade lives on the handler, a different object, so it continues.
    EXPECT_FALSE(volume.gameObject().activeSelf());
    StepFrames(3);
    EXPECT_EQ(effect->aperture, 0.0f);
    EXPECT_FALSE(effect->enabled);
}

TEST_F(CinematicDoFTest, WithoutAVolumeOrAnEffectItWarnsAndStaysInert) {
    struct Case {
        bool volume;
        const char* warning;
    };
    // The first case has no volume; the second has one whose profile is empty. Each must give its
    // own warning.
    for (const Case c : {Case{false, "[CinematicDoF] No volume assigned."},
                         Case{true, "[CinematicDoF] Volume profile has no depth of field override."}}) {
        logCapture.Clear();
        CinematicDoF* dof = nullptr;
        {
            engine::BuildScope scope;
            dof = &MakeObject("Handler").AddComponent<CinematicDoF>();
            if (c.volume)
                dof->cinematicVolume =
                    MakeObject("Volume").AddComponent<engine::PostProcessVolume>(engine::PostProcessProfile::Create());
        }
        // The warning comes from creating the component, before Enable or Disable is called.
        EXPECT_TRUE(logCapture.Contains(engine::LogLevel::Warning, c.warning));
        // Both calls must do nothing without an effect to act on.
        dof->Enable();
        dof->Disable();
        EXPECT_FALSE(dof->effect());
    }
}

TEST_F(BulletCameraRideTest, AFilmedEnemyWaitsOutItsCooldownAndHonoursItsChance) {
    auto& target = MakeObject("Enemy").AddComponent<EnemyActionCamTarget>();
    // Asking is not free of effects: a yes starts the cooldown.
    EXPECT_TRUE(target.AllowActionCam());
    StepFrames(30);  // 0.5 s of game time
    EXPECT_FALSE(target.AllowActionCam());
    // 46 frames are about 0.77 s since the yes, which is past the cooldown. The refusal in between
    // must not have restarted it, or these 16 frames would be too few.
    StepFrames(16);
    EXPECT_TRUE(target.AllowActionCam());

    // Without a cooldown each call depends on the chance alone.
    target.cooldown = 0.0f;
    target.triggerChance = 0.5f;
    int allowed = 0;
    for (int i = 0; i < 1000; ++i) allowed += target.AllowActionCam() ? 1 : 0;
    // The spread of 1000 even draws is about 16, so a margin of 60 is nearly four times that and
    // rarely fails by luck.
    EXPECT_NEAR(allowed, 500, 60);
    target.allowActionCam = false;
    EXPECT_FALSE(target.AllowActionCam());
}

}  // namespace
}  // namespace game::testing
