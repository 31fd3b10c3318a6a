#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The rifle's set-up: a main camera with a brain, an unscoped view and a scope view one metre ahead
// with a narrower lens. Frames are 1/60 s.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        GameObjectDef def;
        def.name = "Main Camera";
        def.tag = Camera::kMainCameraTag;
        GameObject& object = GameObject::Create(def);
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
        fps = &MakeVirtual("FpsCam", {0, 0, 0}, 60.0f, 20);
        scope = &MakeVirtual("ScopeCam", {0, 0, 1}, 30.0f, 5);
        engine.Step();  // the first live camera is a cut
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    VirtualCamera& MakeVirtual(const char* name, Vector3 position, float fov, int priority) {
        GameObjectDef def;
        def.name = name;
        def.localPosition = position;
        VirtualCamera& vcam = GameObject::Create(def).AddComponent<VirtualCamera>();
        vcam.lens.fieldOfView = fov;
        vcam.SetPriority(priority);
        return vcam;
    }
    // What the rifle does when the scope goes up.
    void RaiseScope(float blendTime) {
        brain->defaultBlendTime = blendTime;
        fps->SetPriority(5);
        scope->SetPriority(20);
    }

    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* fps = nullptr;
    VirtualCamera* scope = nullptr;
};

TEST_F(CameraBrainTest, BlendIsHalfwayHalfwayThroughWithEaseInOut) {
    ASSERT_EQ(brain->activeVirtualCamera().Get(), fps);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    std::vector<VirtualCamera*> activated;
    brain->cameraActivated.Subscribe([&](Ref<VirtualCamera> incoming, Ref<VirtualCamera> outgoing) {
        activated.push_back(incoming.Get());
        activated.push_back(outgoing.Get());
    });

    RaiseScope(0.2f);
    engine.Step();  // the frame of the change still shows the old view
    EXPECT_EQ(brain->activeVirtualCamera().Get(), scope);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(activated, (std::vector<VirtualCamera*>{scope, fps}));
    EXPECT_TRUE(fps->isLive() && scope->isLive());

    engine.Step(6);  // 0.1 s into the blend
    EXPECT_NEAR(camera->fieldOfView(), 45.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().z, 0.5f, 1e-4f);
    engine.Step(3);  // ease in-out: three quarters of the time is more than three quarters of the way
    EXPECT_GT(camera->fieldOfView(), 30.0f);
    EXPECT_LT(camera->fieldOfView(), 60.0f - 0.75f * 30.0f);

    engine.Step(4);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);
    EXPECT_NEAR(camera->transform().position().z, 1.0f, 1e-6f);
    EXPECT_FALSE(fps->isLive());
}

TEST_F(CameraBrainTest, BlendTimeZeroCuts) {
    RaiseScope(0.0f);
    engine.Step();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);
    EXPECT_NEAR(camera->transform().position().z, 1.0f, 1e-6f);
}

TEST_F(CameraBrainTest, TiesGoToTheCameraThatBecameLiveLast) {
    brain->defaultBlendTime = 0.0f;
    scope->SetPriority(20);  // raised to the same priority later: newest
    engine.Step();
    EXPECT_EQ(brain->activeVirtualCamera().Get(), scope);

    fps->SetEnabled(false);
    fps->SetEnabled(true);  // enabled again: newest
    engine.Step();
    EXPECT_EQ(brain->activeVirtualCamera().Get(), fps);

    fps->SetPriority(20);  // unchanged priority: no fresh claim
    scope->SetPriority(10);
    scope->SetPriority(20);  // raised back: newest
    engine.Step();
    EXPECT_EQ(brain->activeVirtualCamera().Get(), scope);

    // The live camera going away hands over to the next one; with none left the view stays put.
    scope->gameObject().SetActive(false);
    engine.Step();
    EXPECT_EQ(brain->activeVirtualCamera().Get(), fps);
    fps->SetEnabled(false);
    engine.Step();
    EXPECT_FALSE(brain->activeVirtualCamera());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
}

TEST_F(CameraBrainTest, IgnoreTimeScaleBlendsOnRealTimeInSlowMotion) {
    GameObject& second = GameObject::Create("Second Camera");
    Camera& realTimeCamera = second.AddComponent<Camera>();
    CameraBrain& realTimeBrain = second.AddComponent<CameraBrain>();
    realTimeBrain.ignoreTimeScale = true;
    realTimeBrain.defaultBlendTime = 0.2f;
    engine.Step();

    Time::SetTimeScale(0.001f);
    RaiseScope(0.2f);
    engine.Step(7);  // the change, then 0.1 s
    EXPECT_NEAR(realTimeCamera.fieldOfView(), 45.0f, 1e-3f);
    EXPECT_GT(camera->fieldOfView(), 59.9f) << "on game time the blend has hardly begun";
    Time::SetTimeScale(1.0f);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheVirtualCamera) {
    GameObject& bullet = GameObject::Create("Bullet");
    bullet.transform().SetPosition({10, 0, 0});
    GameObject& enemy = GameObject::Create("Enemy");
    enemy.transform().SetPosition({10, 0, 20});

    VirtualCamera& follower = MakeVirtual("Follower", {0, 0, 0}, 50.0f, 50);
    follower.follow = Ref<Transform>(bullet.transform());
    follower.followOffset = {0, 1, -2};
    follower.lookAt = Ref<Transform>(enemy.transform());
    brain->defaultBlendTime = 0.0f;
    engine.Step();
    EXPECT_LT(Vector3::Distance(camera->transform().position(), Vector3{10, 1, -2}), 1e-5f);
    const Vector3 toEnemy = (Vector3{10, 0, 20} - Vector3{10, 1, -2}).Normalized();
    EXPECT_LT(Vector3::Distance(camera->transform().forward(), toEnemy), 1e-4f);

    bullet.transform().SetPosition({10, 0, 5});
    engine.Step();
    EXPECT_LT(Vector3::Distance(camera->transform().position(), Vector3{10, 1, 3}), 1e-5f);

    DestroyImmediate(&bullet);  // a lost target leaves the camera where it was
    engine.Step();
    EXPECT_LT(Vector3::Distance(camera->transform().position(), Vector3{10, 1, 3}), 1e-5f);
}

}  // namespace
}  // namespace engine
