#pragma once
// The few widget shapes the gameplay screens are made of: a label, a captioned button, a full-screen panel and
// a button binding. Positions are pixels from the anchor (a point of the parent, 0..1 on each axis).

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

// A label that never swallows a touch meant for the rifle.
engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred caption.
engine::Button& ButtonElement(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption);
// A full-screen panel, hidden. A blocking panel has a shade that stops touches from reaching the rifle.
engine::RectTransform& Panel(engine::RectTransform& canvas, std::string name, bool blocking);
// The button's one binding, dropped with its owner.
void Bind(engine::Button& button, const engine::OwnerRef& owner, std::function<void()> action);

}  // namespace content::hud
