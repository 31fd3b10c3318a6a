// The indicators on the heads-up display of a level: a friendly's widget keeps its arrow when hit off screen,
// shows its bar on screen, hides while dead and comes back after a revival; an enemy's unhit marker disappears
// from global level 11 on; a destroyed character takes its widget with it; the first manager of a kind wins.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/friendly/FriendlyAIHealth.h"
#include "game/hud/indicators/IndicatorItem.h"
#include "game/hud/indicators/IndicatorManager.h"
#include "game/hud/indicators/IndicatorWidget.h"
#include "game/level/GameplayHandler.h"
#include "game/level/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;
using testing::LevelScene;

class IndicatorTest : public LevelFixture {
protected:
    IndicatorTest() {
        engine::GameObject& eye = engine::GameObject::Create(
            {.name = "Main Camera", .localPosition = {0.0f, 1.0f, 0.0f}, .tag = engine::Camera::kMainCameraTag});
        eye.AddComponent<engine::Camera>();
        s = BuildLevel();
        engine.Step();
    }
    FriendlyAIIndicatorItem& Friendly(engine::Vector3 position) {
        engine::GameObject& object = engine::GameObject::Create({.name = "Friendly", .localPosition = position});
        health = &object.AddComponent<FriendlyAIHealth>();
        auto& item = object.AddComponent<FriendlyAIIndicatorItem>();
        engine.Step(2);
        return item;
    }
    IndicatorWidget* WidgetOf(const IndicatorItem& item) const {
        return FriendlyIndicatorManager::Instance ? FriendlyIndicatorManager::Instance->WidgetFor(&item) : nullptr;
    }

    LevelScene s;
    FriendlyAIHealth* health = nullptr;
};

TEST_F(IndicatorTest, AFriendlyHitOffScreenKeepsItsArrowAndShowsTheBarOnceOnScreen) {
    FriendlyAIIndicatorItem& item = Friendly({0.0f, 0.0f, -20.0f});  // behind the camera
    IndicatorWidget* widget = WidgetOf(item);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->CurrentIsOnScreen());
    health->TakeDamage(40.0f);
    engine.Step();
    EXPECT_TRUE(widget->MarkerShown());  // the arrow stays: the player must see where the fire comes from
    EXPECT_FALSE(widget->HealthBarShown());
    EXPECT_FLOAT_EQ(widget->TargetFillAmount(), 0.6f);

    item.transform().SetPosition({0.0f, 0.0f, 20.0f});
    engine.Step();
    EXPECT_TRUE(widget->CurrentIsOnScreen());
    EXPECT_FALSE(widget->MarkerShown());
    EXPECT_TRUE(widget->HealthBarShown());
    engine.Step(30);
    EXPECT_NEAR(widget->CurrentFillAmount(), 0.6f, 0.001f);  // drained smoothly to the target

    health->InstantKill();
    engine.Step();
    EXPECT_FALSE(widget->gameObject().activeSelf());
    health->Revive(0.0f);
    engine.Step();
    ASSERT_TRUE(widget->gameObject().activeSelf());
    EXPECT_TRUE(widget->MarkerShown() || widget->HealthBarShown());  // shown again after the revival
}

TEST_F(IndicatorTest, ADestroyedCharacterTakesItsWidgetWithItAndTheFirstManagerWins) {
    FriendlyAIIndicatorItem& item = Friendly({0.0f, 0.0f, 20.0f});
    IndicatorWidget* widget = WidgetOf(item);
    ASSERT_NE(widget, nullptr);
    const engine::Ref<engine::GameObject> widgetObject(&widget->gameObject());
    engine::DestroyImmediate(&item.gameObject());
    engine.Step(2);
    EXPECT_FALSE(widgetObject);
    EXPECT_EQ(FriendlyIndicatorManager::Instance->ActiveItemCount(), 0u);

    FriendlyIndicatorManager* first = FriendlyIndicatorManager::Instance.Get();
    engine::GameObject& second = engine::GameObject::Create("Second Manager");
    second.AddComponent<FriendlyIndicatorManager>();
    engine.Step();
    EXPECT_EQ(FriendlyIndicatorManager::Instance.Get(), first);
}

TEST_F(IndicatorTest, UnhitEnemiesOnScreenLoseTheirMarkerFromLevelElevenOn) {
    engine::GameObject& object = engine::GameObject::Create("Widget");
    auto& image = object.AddComponent<engine::Image>();
    auto& widget = object.AddComponent<TacEnemyIndicatorImage>();
    widget.targetImage = image;
    engine.Step();
    s.handler->levelInPlay.globalLevel = 10;
    widget.SetState(true, {0.0f, 1.0f}, false);
    EXPECT_TRUE(widget.MarkerShown());
    s.handler->levelInPlay.globalLevel = 11;
    widget.SetState(true, {0.0f, 1.0f}, false);
    EXPECT_FALSE(widget.MarkerShown());
    widget.SetState(false, {1.0f, 0.0f}, false);  // off screen: always the arrow
    EXPECT_TRUE(widget.MarkerShown());
}

}  // namespace
}  // namespace game
