/*
 * Keeps a list of registered items and a list of item and widget pairs, and moves the widgets
 * every frame. RegisterItem fills both lists, UnregisterItem empties them, and LateUpdate walks
 * the items, looks up each widget and hands it to Place. Health reports take a separate path
 * straight to the widget. The derived managers differ in their templates, messages, widget type
 * and static Instance, which the base reaches through virtual calls.
 */
#include "game/hud/indicators/IndicatorManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/indicators/IndicatorItem.h"
#include "game/hud/indicators/IndicatorWidget.h"

namespace game {

void IndicatorManager::Awake() {
    // First wins: a second manager of the kind removes its whole object.
    if (!BecomeInstance()) {
        engine::Destroy(&gameObject());
        return;
    }
    // Remembers that this manager won the Instance, so that a rejected duplicate does not release
    // it in OnDestroy.
    _isInstance = true;
    // The fallbacks are resolved once, here. If the camera or canvas rectangle is still unset
    // afterwards, LateUpdate does nothing until one is assigned.
    if (!targetCamera) targetCamera = engine::Camera::main();
    if (!targetCanvas) targetCanvas = engine::Ref<engine::Canvas>(gameObject().GetComponentInParent<engine::Canvas>());
    if (!canvasRect)
        if (engine::Canvas* canvas = targetCanvas.Get())
            canvasRect = engine::Ref<engine::RectTransform>(canvas->gameObject().GetComponent<engine::RectTransform>());
    // Gives the bounds getters usable values before the first LateUpdate.
    RefreshScreenBounds();
}

void IndicatorManager::OnDestroy() {
    if (_isInstance) ReleaseInstance();
}

// Returns the list's size when the item has no widget; callers compare against that rather than a
// special value.
std::size_t IndicatorManager::FindSpawned(const IndicatorItem* item) const {
    for (std::size_t i = 0; i < _spawnedIndicators.size(); ++i)
        if (_spawnedIndicators[i].first.Get() == item) return i;
    return _spawnedIndicators.size();
}

IndicatorWidget* IndicatorManager::WidgetFor(const IndicatorItem* item) const {
    const std::size_t i = FindSpawned(item);
    return i < _spawnedIndicators.size() ? _spawnedIndicators[i].second.Get() : nullptr;
}

void IndicatorManager::RegisterItem(IndicatorItem* item) {
    // Logged before the null test, so a null item still leaves a "None" line.
    engine::Log::Info("Trying to register: " + (item != nullptr ? item->gameObject().name : std::string("None")));
    if (item == nullptr) return;
    // Registering the same item twice is ignored, which keeps it to one widget.
    for (const auto& active : _activeItems)
        if (active.Get() == item) return;
    std::string missing;
    const std::string templateName = TemplateFor(*item, missing);
    // An empty name refuses the item; it is logged as an error only if the kind filled in a
    // message.
    if (templateName.empty()) {
        if (!missing.empty()) engine::Log::Error(missing);
        return;
    }
    // Added before the widget is made, so the logged count includes this item. Each failure below
    // must take it out again, or an item without a widget would stay in the list.
    _activeItems.emplace_back(item);
    engine::Log::Info(RegisteredLine(*item, _activeItems.size()));
    engine::RectTransform* parent = canvasRect.Get();
    engine::GameObject* copy = engine::Instantiate(templateName, parent != nullptr ? &parent->transform() : nullptr);
    if (copy == nullptr) {
        engine::Log::Error("IndicatorManager: no widget template named '" + templateName + "'.");
        std::erase_if(_activeItems, [item](const engine::Ref<IndicatorItem>& i) { return i.Get() == item; });
        return;
    }
    copy->SetActive(true);
    IndicatorWidget* widget = WidgetOn(*copy);
    if (widget == nullptr) {
        engine::Log::Error(MissingWidgetError());
        // The copy is already in the scene by now, so it has to be destroyed as well as the entry
        // removed.
        engine::Destroy(copy);
        std::erase_if(_activeItems, [item](const engine::Ref<IndicatorItem>& i) { return i.Get() == item; });
        return;
    }
    _spawnedIndicators.emplace_back(engine::Ref<IndicatorItem>(item), engine::Ref<IndicatorWidget>(widget));
}

// An index past the end is ignored, which lets UnregisterItem pass on FindSpawned's result
// unchecked. The pair is erased even if its widget is already gone.
void IndicatorManager::DropWidget(std::size_t index) {
    if (index >= _spawnedIndicators.size()) return;
    if (IndicatorWidget* widget = _spawnedIndicators[index].second.Get()) engine::Destroy(&widget->gameObject());
    _spawnedIndicators.erase(_spawnedIndicators.begin() + static_cast<std::ptrdiff_t>(index));
}

void IndicatorManager::UnregisterItem(IndicatorItem* item) {
    std::erase_if(_activeItems, [item](const engine::Ref<IndicatorItem>& i) { return i.Get() == item; });
    DropWidget(FindSpawned(item));
}

void IndicatorManager::UpdateHealthForItem(IndicatorItem* item, float normalizedHealth) {
    if (IndicatorWidget* widget = WidgetFor(item)) widget->ShowHealthBar(normalizedHealth);
}

void IndicatorManager::HideHealthForItem(IndicatorItem* item) {
    if (IndicatorWidget* widget = WidgetFor(item)) widget->HideHealthBar();
}

void IndicatorManager::RefreshScreenBounds() {
    // Without a UI system the screen is taken as 1920x1080 and the whole of it as the safe area.
    const engine::UiSystem* ui = engine::UiSystem::Current();
    const engine::Vector2 screen = ui != nullptr ? ui->screenSize() : engine::Vector2{1920.0f, 1080.0f};
    _safeAreaRect = useSafeArea && ui != nullptr ? ui->safeArea() : engine::Rect{0.0f, 0.0f, screen.x, screen.y};
    // The padding percentages use the full screen size, while the limits are measured from the
    // safe area.
    _bounds = ComputeIndicatorBounds(_safeAreaRect, screen, padding);
}

void IndicatorManager::LateUpdate() {
    if (!targetCamera || !canvasRect || !TemplatesReady()) return;
    RefreshScreenBounds();
    // Runs backwards so that erasing an entry does not shift those still to visit: with three
    // items, erasing index 1 moves only the last one, already handled.
    for (std::size_t i = _activeItems.size(); i-- > 0;) {
        IndicatorItem* item = _activeItems[i].Get();
        if (item == nullptr) {
            // A destroyed item takes its widget with it.
            _activeItems.erase(_activeItems.begin() + static_cast<std::ptrdiff_t>(i));
            // The handle no longer leads to the item, so its pair cannot be found by pointer;
            // instead every pair whose item is gone is dropped.
            for (std::size_t s = _spawnedIndicators.size(); s-- > 0;)
                if (!_spawnedIndicators[s].first) DropWidget(s);
            continue;
        }
        IndicatorWidget* widget = WidgetFor(item);
        if (widget == nullptr) continue;
        if (item->CanShowIndicator()) {
            // Activated before Place, so the widget is live when it receives its state. Hidden
            // widgets are not placed at all.
            if (!widget->gameObject().activeSelf()) widget->gameObject().SetActive(true);
            Place(*item, *widget);
        } else if (widget->gameObject().activeSelf()) {
            widget->gameObject().SetActive(false);
        }
    }
}

void IndicatorManager::Place(IndicatorItem& item, IndicatorWidget& widget) {
    // The depth in z must be passed on, since its sign tells PlaceIndicator whether the point is
    // behind the camera.
    const engine::Vector3 projected = targetCamera->WorldToScreenPoint(item.GetWorldPosition());
    const IndicatorPlacement placement = PlaceIndicator(projected, _bounds);
    // The state is set every frame, even when unchanged, because the direction can change; widgets
    // must cope with repeated calls.
    widget.SetState(placement.onScreen, placement.direction, item.HitOnce());
    if (auto* rect = widget.gameObject().GetComponent<engine::RectTransform>())
        rect->SetPosition({placement.screenPoint.x, placement.screenPoint.y, 0.0f});
}

// ---- the enemies ------------------------------------------------------------------------------------------

bool TacEnemyIndicatorManager::BecomeInstance() {
    if (Instance && Instance.Get() != this) return false;
    Instance = engine::Ref<TacEnemyIndicatorManager>(this);
    return true;
}

void TacEnemyIndicatorManager::ReleaseInstance() {
    // Clears the Instance only if it is this manager, so another one's claim survives.
    if (Instance.Get() == this) Instance.Reset();
}

std::string TacEnemyIndicatorManager::TemplateFor(const IndicatorItem& item, std::string& missing) const {
    // A boss does not fall back to the ordinary template: with the boss name empty, its
    // registration is refused.
    if (item.IsBoss()) {
        if (bossIndicatorPrefab.empty()) missing = "Boss Indicator Prefab is missing.";
        return bossIndicatorPrefab;
    }
    if (enemyIndicatorPrefab.empty()) missing = "Enemy Indicator Prefab is missing.";
    return enemyIndicatorPrefab;
}

bool TacEnemyIndicatorManager::TemplatesReady() const {
    return !enemyIndicatorPrefab.empty() && !bossIndicatorPrefab.empty();
}

std::string TacEnemyIndicatorManager::RegisteredLine(const IndicatorItem& item, std::size_t count) const {
    return engine::Format("Registered: {0} | Is Boss: {1} | Count: {2}", item.gameObject().name,
                          item.IsBoss() ? "True" : "False", count);
}

// Finds only this kind's widget type. A template carrying another type gives nullptr, and
// RegisterItem then discards the copy.
IndicatorWidget* TacEnemyIndicatorManager::WidgetOn(engine::GameObject& copy) const {
    return copy.GetComponent<TacEnemyIndicatorImage>();
}

// ---- the friendlies ---------------------------------------------------------------------------------------

bool FriendlyIndicatorManager::BecomeInstance() {
    if (Instance && Instance.Get() != this) return false;
    Instance = engine::Ref<FriendlyIndicatorManager>(this);
    return true;
}

// Works on this class's own Instance, so an enemy and a friendly manager can exist side by side.
void FriendlyIndicatorManager::ReleaseInstance() {
    if (Instance.Get() == this) Instance.Reset();
}

std::string FriendlyIndicatorManager::TemplateFor(const IndicatorItem&, std::string&) const {
    return indicatorPrefab;  // without one no widget is made, silently
}

std::string FriendlyIndicatorManager::RegisteredLine(const IndicatorItem& item, std::size_t count) const {
    return engine::Format("Registered: {0} | Count: {1}", item.gameObject().name, count);
}

IndicatorWidget* FriendlyIndicatorManager::WidgetOn(engine::GameObject& copy) const {
    return copy.GetComponent<FriendlyIndicatorImage>();
}

}  // namespace game
