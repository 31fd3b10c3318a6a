/*
 * Draws one indicator as either a marker image or a health bar and eases the bar's fill. The
 * manager calls SetState each frame to choose between the two and to turn the marker, and
 * ShowHealthBar when a hit is reported. Hits only set a target fill, which Update approaches over
 * the following frames. The enemy kind works out its look on every SetState, while the friendly
 * kind does so only when its state changes.
 */
#include "game/hud/indicators/IndicatorWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/context/LevelContext.h"

namespace game {

void IndicatorWidget::Awake() {
    if (!targetImage) targetImage = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (!targetImageRectTransform)
        targetImageRectTransform =
            engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>());
    // Starts full with the bar hidden, so the first hit drains from full.
    if (engine::Image* fill = healthFillImage.Get()) fill->SetFillAmount(1.0f);
    SetHealthBarShown(false);
}

void IndicatorWidget::Update() {
    engine::Image* fill = healthFillImage.Get();
    if (fill == nullptr) return;
    // The fill moves at a constant rate, and min and max stop it at the target. With a step of
    // 0.08, going from 1.0 to 0.9 gives 0.92, then 0.9.
    const float step = fillSmoothSpeed * engine::Time::deltaTime();
    if (_currentFillAmount < _targetFillAmount)
        _currentFillAmount = std::min(_currentFillAmount + step, _targetFillAmount);
    else
        _currentFillAmount = std::max(_currentFillAmount - step, _targetFillAmount);
    fill->SetFillAmount(_currentFillAmount);
}

bool IndicatorWidget::MarkerShown() const {
    const engine::Image* image = targetImage.Get();
    return image != nullptr && image->enabled();
}

bool IndicatorWidget::HealthBarShown() const {
    const engine::GameObject* root = healthRoot.Get();
    return root != nullptr && root->activeSelf();
}

// Sets the sprite only when the name differs, as the enemy kind calls this every frame.
void IndicatorWidget::ShowSprite(bool isOnScreen) {
    if (engine::Image* image = targetImage.Get()) {
        const std::string& sprite = isOnScreen ? onScreenSprite : offScreenSprite;
        if (image->sprite() != sprite) image->SetSprite(sprite);
    }
}

void IndicatorWidget::SetMarkerShown(bool shown) {
    if (engine::Image* image = targetImage.Get(); image != nullptr && image->enabled() != shown)
        image->SetEnabled(shown);
}

void IndicatorWidget::SetHealthBarShown(bool shown) {
    if (engine::GameObject* root = healthRoot.Get(); root != nullptr && root->activeSelf() != shown)
        root->SetActive(shown);
}

void IndicatorWidget::SetFillTarget(float normalizedHealth) {
    // The finite test comes first because a NaN would pass through an ordinary clamp's
    // comparisons.
    _targetFillAmount = engine::Mathf::Clamp01(std::isfinite(normalizedHealth) ? normalizedHealth : 0.0f);
}

void IndicatorWidget::ShowHealthBar(float normalizedHealth) {
    SetMarkerShown(false);
    SetHealthBarShown(true);
    SetFillTarget(normalizedHealth);
}

void IndicatorWidget::HideHealthBar() {
    SetHealthBarShown(false);
    // Resets both values, so a bar shown again later starts from full instead of easing up from
    // the old share.
    _targetFillAmount = _currentFillAmount = 1.0f;
    if (engine::Image* fill = healthFillImage.Get()) fill->SetFillAmount(1.0f);
}

void IndicatorWidget::UpdateRotation(bool isOnScreen, engine::Vector2 direction) {
    engine::RectTransform* rect = targetImageRectTransform.Get();
    if (rect == nullptr) return;
    if (isOnScreen) {
        // With the upright option off, the marker keeps whatever rotation it last had.
        if (keepOnScreenIndicatorUpright) rect->SetLocalRotation(0.0f);
        return;
    }
    if (!rotateOffScreenIndicator) {
        rect->SetLocalRotation(0.0f);
        return;
    }
    if (direction.SqrMagnitude() < 0.0001f) direction = {0.0f, 1.0f};
    // The angle runs from the positive x axis: straight up (0, 1) gives 90 degrees and right (1,
    // 0) gives 0. offScreenAngleOffset then adjusts for the way the sprite is drawn.
    rect->SetLocalRotation(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg + offScreenAngleOffset);
}

void TacEnemyIndicatorImage::SetState(bool isOnScreen, engine::Vector2 direction, bool hitOnce) {
    if (!targetImage) return;
    _currentIsOnScreen = isOnScreen;
    _isInitialized = true;
    ShowSprite(isOnScreen);
    if (isOnScreen && hitOnce) {
        SetMarkerShown(false);
        SetHealthBarShown(true);
    } else {
        // Off screen the marker always shows, hit or not. On screen an unhit enemy gets one only
        // up to kLastLevelWithUnhitMarkers.
        SetHealthBarShown(false);
        bool marker = true;
        if (isOnScreen && !hitOnce) {
            // Without a level in play the marker shows, as on the early levels.
            const LevelContext* context = LevelContext::Instance.Get();
            const int level = context != nullptr ? context->GlobalLevel() : 0;
            marker = level <= kLastLevelWithUnhitMarkers;
        }
        SetMarkerShown(marker);
    }
    UpdateRotation(isOnScreen, direction);
}

// Forces the next SetState to set the look again even if its arguments match the last ones.
void FriendlyIndicatorImage::OnEnable() {
    _shownAgain = true;
}

void FriendlyIndicatorImage::SetState(bool isOnScreen, engine::Vector2 direction, bool hitOnce) {
    if (!targetImage) return;
    // Skipping unchanged states leaves the bar as ShowHealthBar or HideHealthBar last set it,
    // instead of overriding it every frame.
    if (!_isInitialized || _shownAgain || isOnScreen != _currentIsOnScreen || hitOnce != _lastHitOnce) {
        ShowSprite(isOnScreen);
        if (hitOnce) {
            SetMarkerShown(!isOnScreen);
            SetHealthBarShown(isOnScreen);
        } else {
            SetMarkerShown(true);
            SetHealthBarShown(false);
        }
        _isInitialized = true;
        _shownAgain = false;
        _currentIsOnScreen = isOnScreen;
        _lastHitOnce = hitOnce;
    }
    // Kept outside the test above, since the direction can change while the state does not.
    UpdateRotation(isOnScreen, direction);
}

void FriendlyIndicatorImage::ShowHealthBar(float normalizedHealth) {
    // Off screen the arrow must stay, so only the target is stored; SetState brings up the bar
    // once the friendly is on screen again. Before the first SetState the base version applies.
    if (_isInitialized && !_currentIsOnScreen) {
        SetFillTarget(normalizedHealth);
        return;
    }
    IndicatorWidget::ShowHealthBar(normalizedHealth);
}

}  // namespace game
