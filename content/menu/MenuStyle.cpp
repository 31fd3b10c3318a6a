/*
 * Supplies the fonts, the sprites and the small factories from which the menu's builders put their
 * elements together. Icon, Label and CaptionButton create a child element and dress it, while Box
 * dresses an element the caller already has. CaptionButton is itself a Box with a Button and a
 * Label on top. Sprites are looked up by name, so RegisterMenuSprites should run before elements
 * use them.
 */
#include "content/menu/MenuStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace content::menu {

namespace {
// Fixed at compile time: the build must define SNIPER_FONT_DIR as a string.
constexpr const char* kDejaVuFolder = SNIPER_FONT_DIR;
}

std::string HeadingFont() {
    // Offers the usual install paths of the heading font, with the bundled DejaVu Sans Bold as the
    // fallback.
    return engine::FontLibrary::Resolve("headings",
                                        {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
                                         "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"},
                                        std::string(kDejaVuFolder) + "/DejaVuSans-Bold.ttf");
}

std::string TextFont() {
    return engine::FontLibrary::Resolve(
        "text",
        {"/usr/share/fonts/opentype/inter/Inter-SemiBold.otf", "/usr/share/fonts/truetype/inter/Inter-SemiBold.ttf"},
        std::string(kDejaVuFolder) + "/DejaVuSans.ttf");
}

void UseGameFonts() {
    engine::FontLibrary::SetDefaultFontPath(TextFont());
}

void RegisterMenuSprites() {
    // Without a current UI system nothing is registered and no error is raised, so call this once
    // the system exists.
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (ui == nullptr) return;
    for (const char* name : {kRoundedSprite, kCircleSprite, kRingSprite}) {
        // The rounded sprite is registered at 64, the circle and the ring at 128.
        const float size = name == kRoundedSprite ? 64.0f : 128.0f;
        ui->RegisterSprite(name, {.width = size, .height = size, .texture = name});
    }
    for (const char* name : {kCashIcon, kGoldIcon, kAmmoIcon, kEnemyIcon})
        ui->RegisterSprite(name, {.width = 64.0f, .height = 64.0f, .texture = name});
}

engine::Image& Icon(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    float size, const char* sprite, engine::Color colour) {
    engine::RectTransform& element =
        engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, {size, size});
    auto& image = element.gameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    // Icons are decoration: a touch goes through to whatever lies beneath.
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Box(engine::RectTransform& element, engine::Color colour, const char* sprite) {
    auto& image = element.gameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    // Compares the pointer, not the characters, so pass kRoundedSprite itself. Slicing keeps the
    // corners in shape when the box is stretched; other sprites are scaled whole.
    if (sprite == kRoundedSprite) image.SetType(engine::ImageType::Sliced);
    image.SetColor(colour);
    return image;
}

engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text, engine::Color colour,
                    engine::TextAnchor alignment, bool heading) {
    engine::RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    auto& label = element.gameObject().AddComponent<engine::Text>();
    label.SetFont(heading ? HeadingFont() : TextFont());
    label.SetEffect(kTextOutline);
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(colour);
    // Keeps a caption from taking the touch meant for its button.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& CaptionButton(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption, engine::Color colour,
                              int fontSize) {
    engine::RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    // The box's image keeps its raycast setting, which gives the button an area to be pressed on.
    Box(element, colour);
    auto& button = element.gameObject().AddComponent<engine::Button>();
    // The label is as large as the button, so a long caption needs a smaller `fontSize` to fit.
    Label(element, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size, fontSize, std::move(caption), colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    return button;
}

}  // namespace content::menu
