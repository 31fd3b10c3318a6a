/*
 * Projects a point above each known enemy to the screen and puts a marker there, taken from a
 * pool. LateUpdate drives the work: it has Rescan refresh the enemy list when due, asks Marker for
 * the next pooled element, and dresses it by StateOf and LookOf. The pool grows on demand and is
 * filled from the front each frame; markers beyond the used count are switched off. _shown is
 * rebuilt in step with it, so entry i is the state shown by marker i.
 */
#include "game/hud/AlarmMarkers.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/enemy/TacEnemy.h"
#include "game/state/AccessibilitySettings.h"

namespace game {

// Compares the running state's address with the enemy's own state objects, so order matters only
// for the fallback: a null state, or one not listed here, is judged by the alert flags alone.
AlarmState AlarmMarkers::StateOf(const TacEnemy& enemy) {
    const ITacEnemyState* state = enemy.StateMachine().CurrentState();
    if (state != nullptr) {
        if (state == enemy.GetCombatState()) return AlarmState::Firing;
        if (state == enemy.GetTakeCoverState()) return AlarmState::InCover;
        if (state == enemy.GetAlertState()) return AlarmState::Alerted;
        // Recovering or moving says nothing about alertness, so the alert flag decides between the
        // two looks; such an enemy is never shown as unaware.
        if (state == enemy.GetInjuredRecoverState() || state == enemy.GetMoveToPointState())
            return enemy.IsAlerted() ? AlarmState::Alerted : AlarmState::Suspicious;
    }
    if (enemy.IsAlerted()) return AlarmState::Alerted;
    return enemy.HasBeenAlertedOnce() ? AlarmState::Suspicious : AlarmState::Unaware;
}

AlarmMarkers::Look AlarmMarkers::LookOf(AlarmState state) {
    // The enum value indexes both tables, so their order must follow AlarmState: Firing is 4,
    // which gives the cross and the red. A new state needs an entry in each.
    const auto index = static_cast<std::size_t>(state);
    static constexpr engine::Color kColours[] = {{0.80f, 0.82f, 0.84f, 0.85f},
                                                 {1.00f, 0.86f, 0.20f, 0.95f},
                                                 {1.00f, 0.55f, 0.10f, 0.95f},
                                                 {0.30f, 0.60f, 1.00f, 0.95f},
                                                 {0.95f, 0.15f, 0.12f, 1.00f}};
    return {kSprites[index], kColours[index]};
}

std::size_t AlarmMarkers::shownCount() const {
    return _shown.size();
}

std::vector<AlarmState> AlarmMarkers::shownStates() const {
    return _shown;
}

void AlarmMarkers::Rescan() {
    // Clearing first keeps an enemy found by two scans from being listed twice.
    _enemies.clear();
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene == nullptr) continue;
        for (engine::GameObject* root : scene->roots())
            for (TacEnemy* enemy : root->GetComponentsInChildren<TacEnemy>()) _enemies.emplace_back(enemy);
    }
}

engine::RectTransform* AlarmMarkers::Marker(std::size_t index) {
    engine::RectTransform* parent = layer ? layer.Get() : gameObject().GetComponent<engine::RectTransform>();
    if (parent == nullptr) return nullptr;
    // Creates elements until the index exists, so the pool never holds more than the largest
    // number of markers needed at once.
    while (_markers.size() <= index) {
        engine::RectTransform& marker = engine::UiBuild::CreateElement(
            "Alarm Marker " + std::to_string(_markers.size()), *parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {size, size});
        auto& image = marker.gameObject().AddComponent<engine::Image>();
        // Keeps a marker from catching touches meant for what lies beneath it.
        image.SetRaycastTarget(false);
        // Stays hidden until LateUpdate has given it a sprite and a place.
        marker.gameObject().SetActive(false);
        _markers.emplace_back(&marker);
    }
    return _markers[index].Get();
}

void AlarmMarkers::LateUpdate() {
    _shown.clear();
    std::size_t used = 0;
    const engine::Camera* view = camera ? camera.Get() : engine::Camera::main().Get();
    // With the setting off or no camera, used stays 0 and the last loop hides the whole pool.
    if (AccessibilitySettings::AlarmMarkers() && view != nullptr) {
        // _nextScan starts at 0, so the first pass scans at once; a scan at 12.0 s sets the next
        // for 12.5 s by default.
        if (engine::Time::unscaledTime() >= _nextScan) {
            Rescan();
            _nextScan = engine::Time::unscaledTime() + rescanSeconds;
        }
        const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
        // Turns screen pixels into canvas units: at scale 2, x = 960 becomes 480. The fallback of
        // 1 avoids dividing by zero.
        const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        for (const engine::Ref<TacEnemy>& ref : _enemies) {
            const TacEnemy* enemy = ref.Get();
            // The list can be up to one scan old, so enemies destroyed, killed or deactivated
            // since then are dropped here.
            if (enemy == nullptr || enemy->IsDead() || !enemy->gameObject().activeInHierarchy()) continue;
            const engine::Vector3 head = enemy->transform().position() + engine::Vector3::Up() * headroom;
            const engine::Vector3 screen = view->WorldToScreenPoint(head);
            // Behind the camera or beyond the picture's edges: the indicators' arrows point there already.
            if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
                screen.x > static_cast<float>(engine::Screen::width()) ||
                screen.y > static_cast<float>(engine::Screen::height()))
                continue;
            engine::RectTransform* marker = Marker(used);
            if (marker == nullptr) break;
            const AlarmState state = StateOf(*enemy);
            const Look look = LookOf(state);
            auto* image = marker->gameObject().GetComponent<engine::Image>();
            // Pool slots are not tied to enemies: this one may have shown a different enemy last
            // frame, so its look is checked again.
            if (image->sprite() != look.sprite) image->SetSprite(look.sprite);
            image->SetColor(look.colour);
            marker->SetAnchoredPosition({screen.x / scale, screen.y / scale});
            marker->gameObject().SetActive(true);
            _shown.push_back(state);
            ++used;
        }
    }
    // With five markers in the pool and three used, this switches off indices 3 and 4.
    for (std::size_t i = used; i < _markers.size(); ++i) {
        if (engine::RectTransform* marker = _markers[i].Get(); marker != nullptr && marker->gameObject().activeSelf())
            marker->gameObject().SetActive(false);
    }
}

}  // namespace game
