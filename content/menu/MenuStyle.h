#pragma once
// The game's UI look, shared by the splash, the menu scene, its dialogs and the in-game screens: dark
// translucent rounded panels, white text with a dark outline (readable over snow and sand), a display
// face for headings and a text face for the rest, cash in green, gold in yellow, red for danger; big touch
// targets; icons for the balances, the magazine and the enemies left. The builders create UI objects
// under a parent in the current Engine.
//
// The faces are Debian's packaged Bebas Neue (headings) and Inter (text), found at their fixed package
// paths; where one is missing the DejaVu face stands in and a warning says which (see scripts/setup.sh).

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content::menu {

namespace colour {
inline constexpr engine::Color kBackdrop{0.055f, 0.075f, 0.10f, 1.0f};
inline constexpr engine::Color kPanel{0.09f, 0.12f, 0.16f, 0.92f};
inline constexpr engine::Color kDialog{0.11f, 0.14f, 0.19f, 1.0f};
inline constexpr engine::Color kPanelLight{0.16f, 0.20f, 0.26f, 0.95f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.70f};
inline constexpr engine::Color kText{0.96f, 0.97f, 0.98f, 1.0f};
inline constexpr engine::Color kMuted{0.62f, 0.68f, 0.75f, 1.0f};
inline constexpr engine::Color kCash{0.36f, 0.86f, 0.42f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr engine::Color kDanger{0.90f, 0.22f, 0.20f, 1.0f};
inline constexpr engine::Color kPlay{0.20f, 0.62f, 0.28f, 1.0f};
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
inline constexpr engine::Color kLocked{0.28f, 0.31f, 0.36f, 1.0f};
}  // namespace colour

inline constexpr const char* kRoundedSprite = "builtin/rounded";
inline constexpr const char* kCircleSprite = "builtin/circle";
inline constexpr const char* kRingSprite = "builtin/ring";
inline constexpr const char* kCashIcon = "builtin/icon-cash";
inline constexpr const char* kGoldIcon = "builtin/icon-gold";
inline constexpr const char* kAmmoIcon = "builtin/icon-ammo";
inline constexpr const char* kEnemyIcon = "builtin/icon-enemy";

// The heading face and the text face (font file paths; the font library resolves each once).
std::string HeadingFont();
std::string TextFont();
// Makes the text face the default of labels that name no font.
void UseGameFonts();

// The outline every label of the game is drawn with.
inline constexpr engine::TextEffect kTextOutline{engine::TextEffectKind::Outline, {0.02f, 0.03f, 0.05f, 0.85f}, 2.5f};

// Registers (or re-registers) the built-in sprites the menu and the in-game screens draw with.
void RegisterMenuSprites();

// A rounded (sliced) box; `sprite` may be the circle for round shapes.
engine::Image& Box(engine::RectTransform& element, engine::Color colour, const char* sprite = kRoundedSprite);
// A small icon (a built-in sprite tinted `colour`) that never takes a touch.
engine::Image& Icon(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    float size, const char* sprite, engine::Color colour);
// A label that never takes a touch.
engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text, engine::Color colour = colour::kText,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool heading = false);
// A rounded button with a caption child "Label".
engine::Button& CaptionButton(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption,
                              engine::Color colour = colour::kPlay, int fontSize = 40);

}  // namespace content::menu
