#pragma once
// IndicatorWidget: the look of one indicator on the heads-up display: a marker over a character on screen, an
// arrow at the edge of the visible area pointing at one off screen, and once the character has been hit a small
// health bar whose fill drains smoothly (game time). The manager places it and calls SetState every frame; the
// two kinds differ in when they re-apply which parts are shown (TacEnemyIndicatorImage every frame, with the
// rule that from global level 11 on unhit enemies on screen show no marker; FriendlyIndicatorImage only when the
// state changes or the widget is shown again).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class IndicatorWidget : public engine::Behaviour {
public:
    IndicatorWidget() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<engine::Image> targetImage;                       // own when unassigned
    engine::Ref<engine::RectTransform> targetImageRectTransform;  // own when unassigned
    std::string onScreenSprite, offScreenSprite;
    bool rotateOffScreenIndicator = true;
    bool keepOnScreenIndicatorUpright = true;
    float offScreenAngleOffset = -90.0f;  // degrees: the arrow picture points up
    engine::Ref<engine::GameObject> healthRoot;
    engine::Ref<engine::Image> healthFillImage;
    float fillSmoothSpeed = 6.0f;  // fill units per second

    virtual void SetState(bool isOnScreen, engine::Vector2 direction, bool hitOnce) = 0;
    void UpdateRotation(bool isOnScreen, engine::Vector2 direction);
    // Hides the marker, shows the bar and sets the fill target (0..1).
    virtual void ShowHealthBar(float normalizedHealth);
    // Hides the bar and resets its fill to full.
    void HideHealthBar();
    engine::RectTransform* GetTargetImageRectTransform() const { return targetImageRectTransform.Get(); }

    bool CurrentIsOnScreen() const { return _currentIsOnScreen; }
    float TargetFillAmount() const { return _targetFillAmount; }
    float CurrentFillAmount() const { return _currentFillAmount; }
    bool MarkerShown() const;
    bool HealthBarShown() const;

protected:
    void Awake() override;
    void Update() override;

    void ShowSprite(bool isOnScreen);
    void SetMarkerShown(bool shown);
    void SetHealthBarShown(bool shown);
    void SetFillTarget(float normalizedHealth);

    bool _currentIsOnScreen = false;
    bool _isInitialized = false;
    float _targetFillAmount = 1.0f;
    float _currentFillAmount = 1.0f;
};

// The enemy's widget: visibility re-applied every frame.
class TacEnemyIndicatorImage final : public IndicatorWidget {
public:
    static constexpr int kLastLevelWithUnhitMarkers = 10;

    void SetState(bool isOnScreen, engine::Vector2 direction, bool hitOnce) override;
};

// The friendly's widget: visibility re-applied when the on-screen state or hitOnce changes, and whenever the
// widget is shown again (so neither a hit off screen nor a revival loses the marker).
class FriendlyIndicatorImage final : public IndicatorWidget {
public:
    void SetState(bool isOnScreen, engine::Vector2 direction, bool hitOnce) override;
    // Off screen only the fill target moves: the arrow stays.
    void ShowHealthBar(float normalizedHealth) override;

protected:
    void OnEnable() override;

private:
    bool _lastHitOnce = false;
    bool _shownAgain = true;
};

}  // namespace game
