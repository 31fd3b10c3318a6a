#pragma once
// The few widget shapes the gameplay screens are made of, in the game's look (content/menu/MenuStyle.h): an
// outlined label, a rounded captioned button, a rounded translucent chip with an icon and a value, and a
// full-screen panel whose contents keep inside the safe area. Positions are pixels from the anchor (a point
// of the parent, 0..1 on each axis).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace content::hud {

// Anchors of the canvas corners, edges and centre.
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

// The smallest text the gameplay screens use, canvas px: with the canvas scaler's floor it is never below
// 14 device px.
inline constexpr int kSmallestText = 28;

// A label that never swallows a touch meant for the rifle; `heading` picks the display face.
engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool heading = false);
// A rounded button with a centred caption in the display face.
engine::Button& ButtonElement(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption);
// A rounded translucent box behind a group of HUD elements.
engine::RectTransform& Chip(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A chip with an icon at its left and a value label filling the rest; returns the label.
engine::Text& IconChip(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const char* icon, engine::Color colour,
                       int fontSize, std::string text);

// A rounded translucent card, positioned from `anchor` (the parent's centre by default).
engine::RectTransform& Card(engine::RectTransform& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size, engine::Vector2 anchor = kCentre);
// A panel, hidden, that keeps inside the safe area and opens with a short tween. A blocking panel has a
// shade over the whole screen that stops touches from reaching the rifle.
engine::RectTransform& Panel(engine::RectTransform& canvas, std::string name, bool blocking);
// Makes an element inside a safe-area panel cover the whole screen again.
void CoverScreen(engine::RectTransform& element);
// The button's one binding, dropped with its owner.
void Bind(engine::Button& button, const engine::OwnerRef& owner, std::function<void()> action);

}  // namespace content::hud
