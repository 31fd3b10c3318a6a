/*
 * Builds the small interface pieces the gameplay screens are put together from, adding this HUD's
 * colours and touch rules to the menu style helpers and the engine's UI builder. Each builder
 * creates its element under the given parent and hands back a reference, so the caller can go on
 * to fill it or change it. The larger shapes reuse the smaller ones: an icon chip is a chip plus a
 * label, and a blocking panel's shade goes through CoverScreen. No state is kept here between
 * calls.
 */
#include "content/level/HudWidgets.h"

#include <utility>

#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpenTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuild.h"

namespace content::hud {

namespace {
constexpr engine::Color kPanelShade{0.0f, 0.0f, 0.0f, 0.62f};
constexpr engine::Color kButtonColour{0.16f, 0.52f, 0.25f, 0.95f};
constexpr engine::Color kChipColour{0.04f, 0.06f, 0.09f, 0.58f};
constexpr engine::Color kCardColour{0.07f, 0.10f, 0.14f, 0.86f};
}  // namespace

engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text, engine::TextAnchor alignment, bool heading) {
    return menu::Label(parent, std::move(name), anchor, position, size, fontSize, std::move(text), menu::colour::kText,
                       alignment, heading);
}

engine::Button& ButtonElement(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption) {
    return menu::CaptionButton(parent, std::move(name), anchor, position, size, std::move(caption), kButtonColour, 40);
}

engine::RectTransform& Chip(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& chip = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    // With raycasts off the chip is only drawn, so a touch on it goes to whatever lies beneath.
    menu::Box(chip, kChipColour).SetRaycastTarget(false);
    return chip;
}

engine::RectTransform& Card(engine::RectTransform& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size, engine::Vector2 anchor) {
    engine::RectTransform& card = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    menu::Box(card, kCardColour);
    return card;
}

engine::Text& IconChip(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const char* icon, engine::Color colour,
                       int fontSize, std::string text) {
    // The name is copied here, not moved, because the icon's and the label's names are built from
    // it below.
    engine::RectTransform& chip = Chip(parent, name, anchor, position, size);
    // A square icon with 8 px free above and below, so the chip must be taller than 16 px. For a
    // 200 x 64 chip the icon is 48 px and centred at x = 34.
    const float iconSize = size.y - 16.0f;
    menu::Icon(chip, name + " Icon", {0.0f, 0.5f}, {10.0f + iconSize * 0.5f, 0.0f}, iconSize, icon, colour);
    // Text starts 10 px after the icon, and the label stops 14 px short of the right edge. In the
    // 200 x 64 chip textLeft is 68, the width is 118 and the centre is x = 127.
    const float textLeft = iconSize + 20.0f;
    engine::Text& label =
        Label(chip, name + " Value", {0.0f, 0.5f}, {textLeft + (size.x - textLeft - 14.0f) * 0.5f, 0.0f},
              {size.x - textLeft - 14.0f, size.y}, fontSize, std::move(text), engine::TextAnchor::MiddleLeft);
    // Label always starts in the menu's text colour, so the icon's colour has to be set
    // afterwards.
    label.SetColor(colour);
    return label;
}

engine::RectTransform& Panel(engine::RectTransform& canvas, std::string name, bool blocking) {
    engine::RectTransform& panel = engine::UiBuild::CreateStretched(std::move(name), canvas);
    panel.gameObject().AddComponent<engine::SafeArea>();
    if (blocking) {
        // Made before the caller adds any content, so the shade is the first child and later ones
        // are drawn over it.
        engine::RectTransform& shade = engine::UiBuild::CreateStretched("Shade", panel);
        CoverScreen(shade);
        shade.gameObject().AddComponent<engine::Image>().SetColor(kPanelShade);
    }
    panel.gameObject().AddComponent<engine::OpenTween>();
    // The caller must activate the panel's object to show it.
    panel.gameObject().SetActive(false);
    return panel;
}

void CoverScreen(engine::RectTransform& element) {
    element.gameObject().AddComponent<engine::SafeArea>().SetCoverScreen(true);
}

void Bind(engine::Button& button, const engine::OwnerRef& owner, std::function<void()> action) {
    button.onClick.Subscribe(owner, std::move(action));
}

}  // namespace content::hud
