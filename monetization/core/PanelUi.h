#pragma once
// Builders for the package's own panels: a top-most canvas on a template root, a full-screen blocker,
// labels and buttons. The package's panels sit above every scene UI (the no-internet panel above the
// privacy panel).

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace monetization::PanelUi {

inline constexpr int kPrivacyPanelOrder = 32000;
inline constexpr int kInternetPanelOrder = 32100;
inline constexpr int kDebuggerOrder = 32200;
// Simulated ads: banners over the game, a full-screen ad over the privacy panel (the no-internet panel above).
inline constexpr int kBannerOrder = 31000;
inline constexpr int kFullScreenAdOrder = 32050;

// Makes the template root a canvas; returns its rect.
engine::RectTransform& MakeCanvas(engine::GameObject& root, int sortingOrder);
// A dark image over the whole parent that takes every press.
engine::RectTransform& AddBlocker(engine::RectTransform& parent);
void AddLabel(engine::RectTransform& parent, const std::string& text, engine::Vector2 position, int fontSize);
void AddButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
               engine::Vector2 position, std::function<void()> onClick);

}  // namespace monetization::PanelUi
