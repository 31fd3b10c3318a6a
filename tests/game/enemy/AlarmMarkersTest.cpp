// The alarm markers over the enemies: one per living enemy in front of the camera, its shape and colour by
// what the enemy does, none behind the camera or for the dead, none at all with the setting off.

#include <gtest/gtest.h>

#include <set>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/TacEnemy.h"
#include "game/hud/AlarmMarkers.h"
#include "game/state/AccessibilitySettings.h"

namespace game::enemy_tests {
namespace {

class AlarmMarkersTest : public EnemyWorld {
protected:
    AlarmMarkersTest() {
        engine::GameObject& eye = engine::GameObject::Create(
            {.name = "Main Camera", .localPosition = {0.0f, 1.6f, -20.0f}, .tag = engine::Camera::kMainCameraTag});
        eye.AddComponent<engine::Camera>();
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Gameplay Canvas", 10);
        canvas.gameObject().AddComponent<engine::CanvasScaler>();
        markers = &engine::UiBuild::CreateStretched("Alarm Markers",
                                                    *canvas.gameObject().GetComponent<engine::RectTransform>())
                       .gameObject()
                       .AddComponent<AlarmMarkers>();
    }
    AlarmMarkers* markers = nullptr;
};

TEST_F(AlarmMarkersTest, EachEnemyInViewShowsWhatItDoes) {
    MakeLevel();
    // Far enough apart that the alarm does not pass from one to the other.
    TacEnemy& calm = MakeEnemy({.name = "Calm", .position = {-8.0f, 0.0f, 60.0f}});
    TacEnemy& roused = MakeEnemy({.name = "Roused", .position = {3.0f, 0.0f, 0.0f}});
    MakeEnemy({.name = "Behind", .position = {0.0f, 0.0f, -40.0f}});
    MakeEnemy({.name = "Off to the side", .position = {-80.0f, 0.0f, -10.0f}});
    Step(2);
    EXPECT_EQ(markers->shownStates(), (std::vector<AlarmState>{AlarmState::Unaware, AlarmState::Unaware}));

    roused.ForceAlertState();
    StepSeconds(0.6f);  // past a rescan
    const std::vector<AlarmState> shown = markers->shownStates();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], AlarmState::Unaware) << StateName(calm);
    EXPECT_NE(shown[1], AlarmState::Unaware) << StateName(roused);

    AccessibilitySettings::SetAlarmMarkers(false);
    Step();
    EXPECT_EQ(markers->shownCount(), 0u);
    AccessibilitySettings::SetAlarmMarkers(true);
}

TEST_F(AlarmMarkersTest, EveryStateHasItsOwnShapeAndColour) {
    std::set<std::string> shapes;
    std::set<float> reds;
    for (AlarmState state :
         {AlarmState::Unaware, AlarmState::Suspicious, AlarmState::Alerted, AlarmState::InCover, AlarmState::Firing}) {
        const AlarmMarkers::Look look = AlarmMarkers::LookOf(state);
        shapes.insert(look.sprite);
        reds.insert(look.colour.r + 2.0f * look.colour.g + 4.0f * look.colour.b);
    }
    EXPECT_EQ(shapes.size(), 5u);
    EXPECT_EQ(reds.size(), 5u);
}

}  // namespace
}  // namespace game::enemy_tests
