#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    Camera& MakeCamera(Vector3 position, Quaternion rotation, const char* tag = "Untagged") {
        GameObjectDef def;
        def.name = "Camera";
        def.tag = tag;
        def.localPosition = position;
        def.localRotation = rotation;
        return GameObject::Create(def).AddComponent<Camera>();
    }

    static EngineSettings Settings() {
        EngineSettings settings;
        settings.screenWidth = 1280;
        settings.screenHeight = 720;
        return settings;
    }

    Engine engine{Settings()};
};

// For several poses and points in front of the camera: the screen point of a world point, turned back
// into a ray, passes through the point, and the projected depth is its distance along the view axis.
TEST_F(CameraTest, WorldToScreenAndTheScreenRayThroughTheResultAgree) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        float fov;
        Vector3 point;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 10}},        {{0, 0, 0}, {0, 0, 0}, 60, {3, -2, 25}},
        {{5, 2, -4}, {10, 35, 0}, 40, {12, 1, 20}},    {{-3, 8, 2}, {45, -120, 5}, 20, {-20, 0, -12}},
        {{0, 1.6f, 0}, {-5, 90, 0}, 75, {300, 40, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z);
        Camera& camera = MakeCamera(c.position, Quaternion::Euler(c.euler));
        camera.SetFieldOfView(c.fov);

        const Vector3 screen = camera.WorldToScreenPoint(c.point);
        const Vector3 toPoint = c.point - c.position;
        EXPECT_NEAR(screen.z, Vector3::Dot(toPoint, camera.transform().forward()), 1e-3f);
        EXPECT_GT(screen.z, 0.0f);

        const Ray ray = camera.ScreenPointToRay(screen);
        const Vector3 along = ray.origin + ray.direction * Vector3::Dot(c.point - ray.origin, ray.direction);
        EXPECT_LT(Vector3::Distance(along, c.point), 1e-3f * toPoint.Magnitude());
        EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, camera.transform().forward()), camera.nearClipPlane(), 1e-4f)
            << "rays start on the near plane";
        EXPECT_LT(Vector3::Distance(camera.ScreenToWorldPoint(screen), c.point), 1e-3f * toPoint.Magnitude());

        // The matrices the renderer uses give the same viewport point.
        const Vector3 ndc =
            camera.projectionMatrix().MultiplyPoint(camera.worldToCameraMatrix().MultiplyPoint3x4(c.point));
        const Vector3 viewport = camera.WorldToViewportPoint(c.point);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenAndViewportConventions) {
    Camera& camera = MakeCamera({0, 0, 0}, Quaternion::Identity());
    // The centre of the screen is straight ahead; +X right and +Y up on screen, origin at the bottom left.
    const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    const Vector3 upRight = camera.WorldToScreenPoint({1, 1, 5});
    EXPECT_GT(upRight.x, 640.0f);
    EXPECT_GT(upRight.y, 360.0f);
    // The top edge of the view is half the vertical field of view above the axis.
    const Vector3 top = camera.WorldToViewportPoint({0, 5.0f * std::tan(30.0f * Mathf::Deg2Rad), 5});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.aspect(), 1280.0f / 720.0f, 1e-5f);

    const Ray centre = camera.ViewportPointToRay(Vector3{0.5f, 0.5f, 0.0f});
    EXPECT_LT(Vector3::Distance(centre.direction, Vector3::Forward()), 1e-5f);

    // A camera drawing into the right half of the screen.
    camera.SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera.pixelWidth(), 640);
    EXPECT_NEAR(camera.aspect(), 640.0f / 720.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).x, 960.0f, 1e-3f);
    const Vector3 viewport = camera.ScreenToViewportPoint({640.0f, 180.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.0f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-6f);

    engine.SetScreenSize(1080, 1920);  // portrait: the aspect follows the screen
    EXPECT_NEAR(camera.aspect(), 540.0f / 1920.0f, 1e-5f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepthAndMirroredPositions) {
    Camera& camera = MakeCamera({0, 0, 0}, Quaternion::Euler(0, 90, 0));  // looking along +X
    const Vector3 front = camera.WorldToScreenPoint({10, 2, -3});
    const Vector3 behind = camera.WorldToScreenPoint({-10, 2, -3});
    EXPECT_NEAR(front.z, 10.0f, 1e-4f);
    EXPECT_NEAR(behind.z, -10.0f, 1e-4f);
    // The same offset behind the camera lands on the opposite side of the screen centre.
    EXPECT_NEAR(behind.x - 640.0f, -(front.x - 640.0f), 1e-2f);
    EXPECT_NEAR(behind.y - 360.0f, -(front.y - 360.0f), 1e-2f);
    // A point in the camera's own plane stays finite.
    const Vector3 beside = camera.WorldToScreenPoint({0, 1, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_FALSE(Camera::main());
    Camera& other = MakeCamera({0, 0, 0}, Quaternion::Identity());
    EXPECT_FALSE(Camera::main());
    Camera& first = MakeCamera({0, 0, 0}, Quaternion::Identity(), Camera::kMainCameraTag);
    Camera& second = MakeCamera({0, 0, 0}, Quaternion::Identity(), Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main().Get(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main().Get(), &second);

    const Ref<Camera> main = Camera::main();
    DestroyImmediate(&second.gameObject());
    EXPECT_FALSE(main) << "the handle reads empty once its camera is gone";
    EXPECT_FALSE(Camera::main());
    other.gameObject().tag = Camera::kMainCameraTag;
    EXPECT_EQ(Camera::main().Get(), &other);
}

TEST_F(CameraTest, BadLensValuesAreRefusedWithAnError) {
    LogCapture log;
    Camera& camera = MakeCamera({0, 0, 0}, Quaternion::Identity());
    camera.SetFieldOfView(0.0f);
    camera.SetFieldOfView(180.0f);
    camera.SetNearClipPlane(-1.0f);
    camera.SetFarClipPlane(0.1f);  // nearer than the near plane
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000.0f);
}

}  // namespace
}  // namespace engine
