#pragma once
// IndicatorManager: places the indicator widgets of one kind of character on the heads-up display. Items
// (IndicatorItem, on the characters) register with it; it makes one widget per item from a widget template under
// its canvas rectangle, and after every frame's updates recomputes the visible area (the device's safe area less
// the paddings), projects each item's marked point and puts its widget over the character on screen, or at the
// edge of the area as an arrow pointing at it (always so behind the camera).
//
// The enemy indicators (TacEnemyIndicatorManager, an ordinary and a boss template) and the friendly indicators
// (FriendlyIndicatorManager, one template) are this class with their own templates, log lines and static
// Instance; the first manager of a kind wins and a second one destroys its own object. Placement needs the
// camera, the canvas rectangle and every template of the kind (a missing boss template stops it too).
//
// Ownership: widgets are objects under the canvas rectangle, made at registration and destroyed at
// unregistration (or when their item is found destroyed); items and widgets are held by checked handles.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/hud/indicators/IndicatorGeometry.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class IndicatorItem;
class IndicatorWidget;

class IndicatorManager : public engine::Behaviour {
public:
    IndicatorManager() : Behaviour(engine::FrameHooks::LateUpdate) {}

    engine::Ref<engine::Camera> targetCamera;       // the main camera when unassigned
    engine::Ref<engine::Canvas> targetCanvas;       // the canvas above when unassigned
    engine::Ref<engine::RectTransform> canvasRect;  // the canvas's own when unassigned
    IndicatorPadding padding;
    bool useSafeArea = true;

    void RegisterItem(IndicatorItem* item);
    void UnregisterItem(IndicatorItem* item);
    void UpdateHealthForItem(IndicatorItem* item, float normalizedHealth);
    void HideHealthForItem(IndicatorItem* item);
    void RefreshScreenBounds();
    bool IsInsideVisibleArea(engine::Vector2 screenPos) const { return _bounds.Contains(screenPos); }
    engine::Vector2 GetCurrentScreenCenter() const { return _bounds.Center(); }
    engine::Vector2 GetClampedScreenPosition(engine::Vector2 screenCenter, engine::Vector2 direction) const {
        return ClampedScreenPosition(_bounds, screenCenter, direction);
    }
    const IndicatorBounds& Bounds() const { return _bounds; }
    engine::Rect SafeAreaRect() const { return _safeAreaRect; }
    std::size_t ActiveItemCount() const { return _activeItems.size(); }
    IndicatorWidget* WidgetFor(const IndicatorItem* item) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // ---- what a kind adds ----
    // Becomes the kind's Instance; false when another live manager holds it.
    virtual bool BecomeInstance() = 0;
    virtual void ReleaseInstance() = 0;
    // The widget template for the item, or empty when it is not set (then `missing` names the error line).
    virtual std::string TemplateFor(const IndicatorItem& item, std::string& missing) const = 0;
    virtual bool TemplatesReady() const = 0;
    virtual std::string RegisteredLine(const IndicatorItem& item, std::size_t count) const = 0;
    virtual const char* MissingWidgetError() const = 0;
    // The widget component of the kind on a fresh copy, or nullptr.
    virtual IndicatorWidget* WidgetOn(engine::GameObject& copy) const = 0;

private:
    void Place(IndicatorItem& item, IndicatorWidget& widget);
    void DropWidget(std::size_t index);
    std::size_t FindSpawned(const IndicatorItem* item) const;

    std::vector<engine::Ref<IndicatorItem>> _activeItems;
    std::vector<std::pair<engine::Ref<IndicatorItem>, engine::Ref<IndicatorWidget>>> _spawnedIndicators;
    engine::Rect _safeAreaRect;
    IndicatorBounds _bounds;
    bool _isInstance = false;
};

class TacEnemyIndicatorManager final : public IndicatorManager {
public:
    static inline engine::Ref<TacEnemyIndicatorManager> Instance;

    std::string enemyIndicatorPrefab;  // widget template names
    std::string bossIndicatorPrefab;

protected:
    bool BecomeInstance() override;
    void ReleaseInstance() override;
    std::string TemplateFor(const IndicatorItem& item, std::string& missing) const override;
    bool TemplatesReady() const override;
    std::string RegisteredLine(const IndicatorItem& item, std::size_t count) const override;
    const char* MissingWidgetError() const override {
        return "Indicator prefab must have TacEnemyIndicatorImage component.";
    }
    IndicatorWidget* WidgetOn(engine::GameObject& copy) const override;
};

class FriendlyIndicatorManager final : public IndicatorManager {
public:
    static inline engine::Ref<FriendlyIndicatorManager> Instance;

    std::string indicatorPrefab;

protected:
    bool BecomeInstance() override;
    void ReleaseInstance() override;
    std::string TemplateFor(const IndicatorItem& item, std::string& missing) const override;
    bool TemplatesReady() const override { return !indicatorPrefab.empty(); }
    std::string RegisteredLine(const IndicatorItem& item, std::size_t count) const override;
    const char* MissingWidgetError() const override {
        return "Indicator prefab must have FriendlyIndicatorImage component.";
    }
    IndicatorWidget* WidgetOn(engine::GameObject& copy) const override;
};

}  // namespace game
