#pragma once
// What the accessibility settings add to the play screen: the alarm markers' layer, the subtitle line at the
// bottom, and the left-handed mirror of the buttons and counters.

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {
class GameplayHandler;
}

namespace content {

void BuildAccessibilityHud(engine::RectTransform& ingame, game::GameplayHandler& handler,
                           engine::Ref<engine::Camera> camera);

}  // namespace content
