#pragma once
// The heads-up display's indicators: the widget templates (a marker or edge arrow with a small health bar above
// it; red for enemies, dark red and larger for bosses, blue for friendlies) and the two managers that place them,
// on an "Indicators" layer stretched over the in-game panel below its buttons. No part of it takes a touch.

#include <string_view>

namespace engine {
class RectTransform;
}

namespace content {

inline constexpr std::string_view kEnemyIndicatorTemplate = "Enemy Indicator";
inline constexpr std::string_view kBossIndicatorTemplate = "Boss Indicator";
inline constexpr std::string_view kFriendlyIndicatorTemplate = "Friendly Indicator";
inline constexpr const char* kIndicatorMarkerSprite = "builtin/circle";
inline constexpr const char* kIndicatorArrowSprite = "builtin/arrow";

// Registers the widget templates (once) and builds the managers under `ingame`.
void BuildIndicators(engine::RectTransform& ingame);

}  // namespace content
