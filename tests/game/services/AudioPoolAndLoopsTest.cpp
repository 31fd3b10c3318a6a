/*
 * Exercises the pool of spatial sources that one-shot effects share, and the loops the audio
 * service keeps under string keys. Both fixtures build the service in their constructor, so a test
 * body starts with a live service, calls its Play and Stop methods, steps real time and reads the
 * result. Repeating loops start their clip again after a delay counted in game time, while
 * continuous loops hold a source that keeps playing. Start counts add up over a whole test, so
 * each expected number includes the earlier starts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/services/AudioFixture.h"

namespace game {
namespace {

using testing::AudioFixture;
using testing::kTestEffectSeconds;

class PoolTest : public AudioFixture {
protected:
    PoolTest() { Build(); }
    SfxSourcePool& Pool() { return *audio->sfxPool.Get(); }
    // Asks the sources themselves instead of the pool's bookkeeping, so the tests can check the
    // two against each other.
    int Busy() {
        int n = 0;
        for (const auto& source : Pool().pool()) n += source->isPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(PoolTest, TwentySoundsInSlowMotionReuseTwelveSourcesThatComeBackOnRealTime) {
    ASSERT_EQ(Pool().pool().size(), 12u);
    EXPECT_EQ(Pool().pool()[3]->gameObject().name, "SfxSource_3");
    EXPECT_FLOAT_EQ(Pool().pool()[0]->spatialBlend, 1.0f);
    // At this scale the 0.6 s stepped below is only 0.0006 s of game time, so a release timed on
    // game time would leave all sources busy.
    engine::Time::SetTimeScale(0.001f);
    for (int i = 0; i < 20; ++i)
        audio->PlaySpatialSfx(clips.events->GetClip(AudioEventType::EnemyShoot), {0.0f, 0.0f, 10.0f + i}, 1.0f);
    // Twelve calls fill the pool and the other eight each cut off a source that is still playing,
    // which gives 20 starts but 12 busy sources.
    EXPECT_EQ(Starts("EnemyShoot"), 20u);
    EXPECT_EQ(Busy(), 12);
    EXPECT_EQ(Pool().freeCount(), 0u);
    for (const auto& source : Pool().pool()) EXPECT_FLOAT_EQ(source->volume, SfxSourcePool::kWorldVolume);

    StepReal(kTestEffectSeconds + 0.1);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(Pool().freeCount(), 12u);  // each source queued once, cut-off ones included
    audio->PlaySpatialSfx(clips.events->GetClip(AudioEventType::Blast), {}, 1.0f);
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(Pool().freeCount(), 11u);
}

// Each use of a source has its own end time. Reusing the source must cancel or outdate the earlier
// one, or the new sound would be cut short.
TEST_F(PoolTest, ASourceCutOffForANewSoundIsNotStoppedByTheOldSoundsTimer) {
    const auto shot = clips.events->GetClip(AudioEventType::EnemyShoot);
    for (int i = 0; i < 12; ++i) audio->PlaySpatialSfx(shot, {}, 1.0f);
    // The clips last 0.5 s, so all twelve sources are still playing when the next request comes.
    StepReal(0.3);
    audio->PlaySpatialSfx(shot, {1.0f, 2.0f, 3.0f}, 1.0f);  // the 13th takes source 0
    engine::AudioSource& first = *Pool().pool()[0].Get();
    EXPECT_EQ(first.transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    StepReal(0.35);  // source 0's first sound would have ended here
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.clip, shot);
    // At 0.65 s the other eleven sounds are over, while the sound on source 0 is 0.35 s old and
    // has 0.15 s left.
    EXPECT_EQ(Pool().freeCount(), 11u);
    StepReal(0.3);
    EXPECT_FALSE(first.isPlaying());
    // A released source also lets go of its clip.
    EXPECT_EQ(first.clip, nullptr);
    EXPECT_EQ(Pool().freeCount(), 12u);
}

class LoopTest : public AudioFixture {
protected:
    LoopTest() { Build(); }
    // Creates a new object on each call, so a test that needs the same transform again has to keep
    // the reference.
    engine::Transform& Target() { return engine::GameObject::Create("Captive").transform(); }
};

TEST_F(LoopTest, ACallForHelpRepeatsOnGameTimeAndABlockedKeyStaysSilentUntilAllowed) {
    engine::Transform& captive = Target();
    audio->PlayLoopingEventOnTransform("HelpMe_7", AudioEventType::HelpMe, &captive, 4.0f, true, false);
    EXPECT_EQ(Starts("HelpMe"), 1u);
    EXPECT_TRUE(audio->IsLoopingSoundRunning("HelpMe_7"));
    audio->PlayLoopingEventOnTransform("HelpMe_7", AudioEventType::HelpMe, &captive, 4.0f, true, false);
    EXPECT_EQ(Starts("HelpMe"), 1u);  // already running, not restarted
    // Just past one 4 s delay, so exactly one repeat is due.
    StepReal(4.05);
    EXPECT_EQ(Starts("HelpMe"), 2u);

    engine::Time::SetTimeScale(0.0f);  // repeating sounds wait with game time
    // On real time, two more repeats would fall into these ten seconds, at 8 s and 12 s.
    StepReal(10.0);
    EXPECT_EQ(Starts("HelpMe"), 2u);
    engine::Time::SetTimeScale(1.0f);

    // The second argument blocks the key as well as ending the loop, which is why the next request
    // for it is refused.
    audio->StopLoopingSound("HelpMe_7", true);
    EXPECT_FALSE(audio->IsLoopingSoundRunning("HelpMe_7"));
    audio->PlayLoopingEventOnTransform("HelpMe_7", AudioEventType::HelpMe, &captive, 4.0f, true, true);
    EXPECT_FALSE(audio->IsLoopingSoundRunning("HelpMe_7"));
    StepReal(5.0);
    EXPECT_EQ(Starts("HelpMe"), 2u);

    audio->AllowLoopingSoundAgain("HelpMe_7");
    audio->PlayLoopingEventOnTransform("HelpMe_7", AudioEventType::HelpMe, &captive, 4.0f, true, false);
    EXPECT_EQ(Starts("HelpMe"), 3u);
}

TEST_F(LoopTest, AFollowedObjectThatGoesAwayEndsItsSoundAndFreesTheKey) {
    engine::Transform& captive = Target();
    audio->PlayLoopingEventOnTransform("HelpMe_1", AudioEventType::HelpMe, &captive, 1.0f, false, false);
    EXPECT_EQ(Starts("HelpMe"), 0u);  // waits one delay first
    // The loop was handed a plain pointer, so it has to notice by itself that the object is gone
    // before its first sound falls due at 1 s.
    engine::Destroy(&captive.gameObject());
    StepReal(1.1);
    EXPECT_EQ(Starts("HelpMe"), 0u);
    EXPECT_FALSE(audio->IsLoopingSoundRunning("HelpMe_1"));
}

TEST_F(LoopTest, BadRequestsDoNothing) {
    // Without a transform to follow, the request is dropped before its key counts as running.
    audio->PlayLoopingEventOnTransform("HelpMe_2", AudioEventType::HelpMe, nullptr, 1.0f, true, false);
    EXPECT_FALSE(audio->IsLoopingSoundRunning("HelpMe_2"));
    EXPECT_EQ(Starts("HelpMe"), 0u);
    audio->PlayLoopingEvent2D("", AudioEventType::TimerTick, 1.0f, true, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GameAudioService: Looping sound needs a valid loopKey."));
    audio->StopLoopingSound("", true);
    audio->PlayTrueLoopingEvent2D("", AudioEventType::CinematicWindLoop, false);
    EXPECT_EQ(Starts("CinematicWindLoop"), 0u);
}

TEST_F(LoopTest, AShortRepeatDelayIsRaisedAndStopAllCanBlockEveryKey) {
    audio->PlayLoopingEvent2D("Tick", AudioEventType::TimerTick, 0.01f, true, false);
    audio->PlayLoopingEventAtPosition("Far", AudioEventType::Scream, {0, 0, 100}, 0.5f, true, false);
    StepReal(1.0);
    // One immediate start plus 1.0 / 0.05 = 20 repeats gives 21, with one to spare for frame
    // rounding. A repeat on every frame would give about 61.
    EXPECT_NEAR(static_cast<double>(Starts("TimerTick")), 21.0, 1.0);  // every 0.05 s, not every frame
    audio->StopAllLoopingSounds(true);
    EXPECT_TRUE(audio->IsLoopingSoundBlocked("Tick"));
    EXPECT_TRUE(audio->IsLoopingSoundBlocked("Far"));
    audio->ClearAllLoopingSoundBlocks();
    EXPECT_FALSE(audio->IsLoopingSoundBlocked("Far"));
}

TEST_F(LoopTest, AContinuousLoopWaitsForSoundButKeepsPlayingWhenSoundGoesOff) {
    audio->SetSoundEnabled(false);
    audio->PlayTrueLoopingEvent2D("CinematicWind_3", AudioEventType::CinematicWindLoop, true);
    EXPECT_FALSE(audio->IsTrueLoopPlaying("CinematicWind_3"));
    audio->SetSoundEnabled(true);
    audio->PlayTrueLoopingEvent2D("CinematicWind_3", AudioEventType::CinematicWindLoop, true);
    ASSERT_TRUE(audio->IsTrueLoopPlaying("CinematicWind_3"));
    // Asking again for a key that is playing keeps the running voice, so the start count stays at
    // one.
    audio->PlayTrueLoopingEvent2D("CinematicWind_3", AudioEventType::CinematicWindLoop, false);
    EXPECT_EQ(Starts("CinematicWindLoop"), 1u);
    audio->SetSoundEnabled(false);
    StepReal(2.0);  // longer than the clip: it loops
    EXPECT_TRUE(audio->IsTrueLoopPlaying("CinematicWind_3"));
    const std::size_t sources = audio->gameObject().GetComponents<engine::AudioSource>().size();
    audio->StopTrueLoopingSound("CinematicWind_3");
    engine.Step();
    EXPECT_FALSE(audio->IsTrueLoopPlaying("CinematicWind_3"));
    // A continuous loop has its own source component on the service's object. One component fewer
    // shows that stopping removes it, so sources do not pile up as keys come and go.
    EXPECT_EQ(audio->gameObject().GetComponents<engine::AudioSource>().size(), sources - 1);
}

}  // namespace
}  // namespace game
