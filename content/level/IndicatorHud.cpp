/*
 * Creates the indicator layer of the in-game display and the templates its markers are made from.
 * BuildIndicators first registers sprites and three widget templates, then adds one manager for
 * enemies and bosses and another for friendlies, each on its own stretched element. The managers
 * receive template names, not objects, so the link between the two halves is the name constants in
 * the header. A shared builder, BuildWidget, gives all three kinds the same structure, differing
 * in widget class, colour, size and colour-safe shape.
 */
#include "content/level/IndicatorHud.h"

#include <string>

#include "content/level/HudWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/AlarmMarkers.h"
#include "game/hud/indicators/IndicatorManager.h"
#include "game/hud/indicators/IndicatorWidget.h"
#include "game/state/AccessibilitySettings.h"

namespace content {

namespace {

using engine::RectTransform;
using engine::Vector2;

// A null sprite leaves the image without one, which is how the plain rectangles of the health bar
// are made.
engine::Image& Quad(RectTransform& element, engine::Color colour, const char* sprite) {
    auto& image = element.gameObject().AddComponent<engine::Image>();
    if (sprite != nullptr) image.SetSprite(sprite);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// With the colour-safe setting each kind of marker has its own shape as well as its colour: enemies a
// triangle, the boss a diamond, friendlies and the captive a square. Read as each indicator is made.
template <class Widget>
void BuildWidget(engine::GameObject& root, engine::Color colour, float size, const char* safeShape) {
    // With the setting off every kind uses the same circle, told apart by colour and size alone.
    const char* markerSprite = game::AccessibilitySettings::ColourSafe() ? safeShape : kIndicatorMarkerSprite;
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({size, size});
    RectTransform& target = engine::UiBuild::CreateElement("Target", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    engine::Image& marker = Quad(target, colour, markerSprite);
    // The bar is twice as wide as the marker and sits just above it. For size 28 its centre is 20
    // px up and it measures 56 x 9, so its lower edge is at 15.5, 1.5 px clear of the marker's top
    // at 14.
    RectTransform& health =
        engine::UiBuild::CreateElement("Health", rect, {0.5f, 0.5f}, {0.0f, size * 0.5f + 6.0f}, {size * 2.0f, 9.0f});
    Quad(health, engine::Color{0.0f, 0.0f, 0.0f, 0.65f}, nullptr);
    // Stretched over the dark backing as its child, so the backing shows wherever the fill does
    // not reach.
    RectTransform& fillRect = engine::UiBuild::CreateStretched("Fill", health);
    engine::Image& fill = Quad(fillRect, colour, nullptr);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(0);

    // Added once the images exist, because its fields point at them. Any type used as Widget must
    // have the six fields set below.
    auto& widget = root.AddComponent<Widget>();
    widget.targetImage = marker;
    widget.targetImageRectTransform = target;
    // The same sprite the marker starts with, kept beside the arrow so that the widget has both to
    // choose from.
    widget.onScreenSprite = markerSprite;
    widget.offScreenSprite = kIndicatorArrowSprite;
    // The backing's object is also the parent of the fill, so switching it off hides the whole
    // bar.
    widget.healthRoot = health.gameObject();
    widget.healthFillImage = fill;
}

// Sprites are registered on every call, but the templates only on the first. Without a current
// UiSystem the sprites are skipped and the templates are still registered.
void RegisterTemplates() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) {
        ui->RegisterSprite(kIndicatorMarkerSprite,
                           {.width = 128.0f, .height = 128.0f, .texture = kIndicatorMarkerSprite});
        ui->RegisterSprite(kIndicatorArrowSprite, {.width = 64.0f, .height = 64.0f, .texture = kIndicatorArrowSprite});
        for (const std::string_view shape : game::AlarmMarkers::kSprites) {
            // The comparison is by text. Without this skip the circle would be registered a second
            // time, at 64 px instead of 128.
            if (shape == kIndicatorMarkerSprite) continue;  // already there, at its own size
            ui->RegisterSprite(std::string(shape), {.width = 64.0f, .height = 64.0f, .texture = std::string(shape)});
        }
    }
    // One name stands for all three, since they are registered together below; a template added
    // here falls under the same check.
    if (engine::Templates::Has(kEnemyIndicatorTemplate)) return;
    engine::Templates::Register({std::string(kEnemyIndicatorTemplate), true, [](engine::GameObject& root) {
                                     BuildWidget<game::TacEnemyIndicatorImage>(
                                         root, engine::Color{0.92f, 0.2f, 0.16f, 0.9f}, 28.0f, "builtin/triangle");
                                 }});
    // Bosses share the enemy widget class and differ in colour, in size (40 against 28) and in the
    // colour-safe shape.
    engine::Templates::Register({std::string(kBossIndicatorTemplate), true, [](engine::GameObject& root) {
                                     BuildWidget<game::TacEnemyIndicatorImage>(
                                         root, engine::Color{0.62f, 0.05f, 0.1f, 0.95f}, 40.0f, "builtin/diamond");
                                 }});
    engine::Templates::Register({std::string(kFriendlyIndicatorTemplate), true, [](engine::GameObject& root) {
                                     BuildWidget<game::FriendlyIndicatorImage>(
                                         root, engine::Color{0.25f, 0.55f, 1.0f, 0.95f}, 32.0f, "builtin/square");
                                 }});
}

}  // namespace

void BuildIndicators(RectTransform& ingame) {
    // Done before the managers are created, so the names they are given below already have
    // templates behind them.
    RegisterTemplates();
    // The markers keep to the safe area on their own (IndicatorManager), over the whole screen.
    RectTransform& layer = engine::UiBuild::CreateStretched("Indicators", ingame);
    hud::CoverScreen(layer);
    layer.SetAsFirstSibling();  // below the buttons and labels
    RectTransform& enemies = engine::UiBuild::CreateStretched("Enemy Indicators", layer);
    auto& enemyManager = enemies.gameObject().AddComponent<game::TacEnemyIndicatorManager>();
    enemyManager.canvasRect = enemies;
    enemyManager.enemyIndicatorPrefab = std::string(kEnemyIndicatorTemplate);
    enemyManager.bossIndicatorPrefab = std::string(kBossIndicatorTemplate);
    RectTransform& friendlies = engine::UiBuild::CreateStretched("Friendly Indicators", layer);
    auto& friendlyManager = friendlies.gameObject().AddComponent<game::FriendlyIndicatorManager>();
    friendlyManager.canvasRect = friendlies;
    friendlyManager.indicatorPrefab = std::string(kFriendlyIndicatorTemplate);
}

}  // namespace content
