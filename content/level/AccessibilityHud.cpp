/*
 * Adds two elements and three components to the in-game panel and hands the alarm markers and
 * subtitles the references they work with. Nothing is returned: the new objects live under the
 * panel. The caller runs it after the counters, buttons and health bar are built, so those already
 * exist when the layout component is attached.
 */
#include "content/level/AccessibilityHud.h"

#include <utility>

#include "content/level/HudWidgets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/AlarmMarkers.h"
#include "game/hud/LeftHandedLayout.h"
#include "game/hud/SubtitleDisplay.h"
#include "game/level/GameplayHandler.h"

namespace content {

using namespace content::hud;

void BuildAccessibilityHud(engine::RectTransform& ingame, game::GameplayHandler& handler,
                           engine::Ref<engine::Camera> camera) {
    // Below the buttons (made before them would put it under the indicators; either reads the same).
    engine::RectTransform& markers = engine::UiBuild::CreateStretched("Alarm Markers", ingame);
    auto& alarm = markers.gameObject().AddComponent<game::AlarmMarkers>();
    // The by-value reference is moved out here, so `camera` must not be used below this line.
    alarm.camera = std::move(camera);
    alarm.layer = markers;

    engine::RectTransform& box = engine::UiBuild::CreateElement("Subtitles", ingame, engine::Vector2{0.5f, 0.0f},
                                                                {0.0f, 150.0f}, {1300.0f, 76.0f});
    auto& shade = box.gameObject().AddComponent<engine::Image>();
    shade.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    // Keeps the shade from catching touches, which would otherwise stop at the box instead of
    // reaching the touch surface beneath.
    shade.SetRaycastTarget(false);
    engine::Text& line = Label(box, "Line", kCentre, {0.0f, 0.0f}, {1260.0f, 70.0f}, 40, "");
    auto& subtitles = box.gameObject().AddComponent<game::SubtitleDisplay>();
    subtitles.context = engine::Ref<game::LevelContext>(&handler);
    subtitles.line = line;
    subtitles.box = box.gameObject();

    ingame.gameObject().AddComponent<game::LeftHandedLayout>();
}

}  // namespace content
