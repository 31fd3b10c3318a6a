// The scope's timeline on the game clock (raise, reticle after the delay, exit after release, quick re-enter,
// touching again within the release delay) and the camera and overlay changes that go with it.

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/context/SniperLevelConfig.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/RifleViewClearance.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperFireController.h"

namespace game::rifle_test {
namespace {

class ScopeTest : public RifleFixture {
protected:
    // The quick re-enter window counts from game time 0 before any exit; start well past it.
    ScopeTest() { StepGameSeconds(0.5f); }

    // "down", "raised" (model shown, no reticle) or "full" (reticle only), checking that the cameras and the
    // overlays agree with the flags.
    std::string State() const {
        const ScopeZoomController& s = *rifle.scope;
        const bool scopeLive = s.scopeCam->priority() > s.fpsCam->priority();
        const bool reticle = s.ReticleScope->activeSelf();
        const bool model = s.FullScope->activeSelf() && s.GunBarrel->activeSelf();
        if (!s.IsScoped()) return !scopeLive && !reticle && model && !s.IsFullyScoped() ? "down" : "inconsistent";
        if (!scopeLive) return "inconsistent";
        if (s.IsFullyScoped())
            return reticle && !s.FullScope->activeSelf() && !s.GunBarrel->activeSelf() ? "full" : "inconsistent";
        return model && !reticle ? "raised" : "inconsistent";
    }

    RifleParts rifle = SpawnRifle();
};

TEST_F(ScopeTest, RaisesThenShowsTheReticleAfterItsDelayOnTheGameClock) {
    engine::Time::SetTimeScale(0.5f);  // every delay must stretch with game time
    EXPECT_EQ(State(), "down");
    Down();
    EXPECT_EQ(State(), "raised");
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0.2f);
    StepGameSeconds(0.45f);
    EXPECT_EQ(State(), "raised") << "0.45 s of game time is 0.9 s of real time: still before the reticle";
    StepGameSeconds(0.1f);
    EXPECT_EQ(State(), "full");

    Up();
    StepGameSeconds(0.45f);
    EXPECT_EQ(State(), "full") << "the scope waits releaseExitDelay before coming down";
    StepGameSeconds(0.1f);
    EXPECT_EQ(State(), "down");
    EXPECT_FLOAT_EQ(brain->defaultBlendTime, 0.35f);
}

TEST_F(ScopeTest, ATouchSoonAfterTheExitGoesStraightToTheReticle) {
    struct Case {
        float afterExit;  // s of game time between the exit and the next touch
        const char* stateAtTouch;
    };
    for (const Case& c : {Case{0.2f, "full"}, Case{0.3f, "raised"}}) {
        SCOPED_TRACE(c.afterExit);
        RaiseScopeFully();
        Up();
        StepGameSeconds(0.5f);
        ASSERT_EQ(State(), "down");
        const float exitTime = rifle.scope->LastExitTime();
        StepGameSeconds(c.afterExit - (engine::Time::time() - exitTime) - 1.0f / 60.0f);
        Down();
        EXPECT_EQ(State(), c.stateAtTouch);
        StepGameSeconds(0.55f);
        EXPECT_EQ(State(), "full");
        Up();
        StepGameSeconds(1.0f);
    }
}

TEST_F(ScopeTest, TouchingAgainWithinTheReleaseDelayKeepsTheScopeUp) {
    RaiseScopeFully();
    for (int release = 0; release < 3; ++release) {
        Up();
        StepGameSeconds(0.3f);
        Down();
        EXPECT_EQ(State(), "full") << "release " << release;
        StepGameSeconds(0.4f);  // past the first release's exit time
        EXPECT_EQ(State(), "full") << "release " << release;
    }
    Up();
    StepGameSeconds(0.55f);
    EXPECT_EQ(State(), "down");
}

TEST_F(ScopeTest, ReleasingBeforeTheReticleFiresNothingAndZoomFollowsTheConfig) {
    Enemy("Target", 60.0f);
    Down();
    StepGameSeconds(0.3f);
    Up();
    EXPECT_EQ(rifle.fire->ammoInMag(), 1);
    EXPECT_TRUE(rifle.fire->lastBulletTemplate().empty());
    EXPECT_FLOAT_EQ(rifle.scope->scopeCam->lens.fieldOfView, 30.0f) << "zoom 0.5 between 40 and 20 degrees";

    // A fixed zoom always opens at fixedFOV.
    StepGameSeconds(1.0f);
    levelConfig->fixedZoom = true;
    levelConfig->fixedFOV = 12.0f;
    rifle.scope->ApplyLevelConfig(*levelConfig);
    rifle.scope->scopeCam->lens.fieldOfView = 50.0f;
    Down();
    EXPECT_FLOAT_EQ(rifle.scope->scopeCam->lens.fieldOfView, 12.0f);
}

TEST_F(ScopeTest, TheRifleModelSinksOutOfTheCamerasPathAndIsHiddenOnceTheScopeIsRaised) {
    const engine::Transform* found = rifle.scope->FullScope->transform().Find("Model");
    ASSERT_NE(found, nullptr);
    const engine::GameObject* model = &found->gameObject();
    const auto* clearance = model->GetComponent<RifleViewClearance>();
    const auto* renderer = model->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(clearance != nullptr && renderer != nullptr);
    const engine::Vector3 rest = model->transform().localPosition();
    engine::Time::SetTimeScale(0.25f);  // the model keeps pace with the camera's real-time blend, not the game

    Down();
    StepGameSeconds(0.01f);
    EXPECT_GT(clearance->progress(), 0.0f);
    EXPECT_LT(model->transform().localPosition().y, rest.y) << "it starts sinking as the view moves in";
    StepGameSeconds(0.06f);  // 0.24 s of real time: the 0.2 s blend is over
    EXPECT_EQ(State(), "raised");
    EXPECT_TRUE(clearance->lowered());
    EXPECT_FALSE(renderer->enabled()) << "hidden while the scope is up, before the reticle hides Full Scope";
    EXPECT_LT(model->transform().localPosition().y, rest.y - 0.3f);

    engine::Time::SetTimeScale(1.0f);
    Up();
    StepGameSeconds(0.55f);
    EXPECT_EQ(State(), "down");
    StepGameSeconds(0.2f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FLOAT_EQ(model->transform().localPosition().y, rest.y);
}

}  // namespace
}  // namespace game::rifle_test
