#include "content/level/HudWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace content::hud {

namespace {
constexpr engine::Color kPanelShade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color kButtonColour{0.16f, 0.45f, 0.22f, 0.95f};
}  // namespace

engine::Text& Label(engine::RectTransform& parent, std::string name, engine::Vector2 anchor, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, std::string text, engine::TextAnchor alignment) {
    engine::RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    auto& label = element.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& ButtonElement(engine::RectTransform& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, std::string caption) {
    engine::RectTransform& element = engine::UiBuild::CreateElement(std::move(name), parent, anchor, position, size);
    element.gameObject().AddComponent<engine::Image>().SetColor(kButtonColour);
    auto& button = element.gameObject().AddComponent<engine::Button>();
    Label(element, "Label", kCentre, {0.0f, 0.0f}, size, 34, std::move(caption));
    return button;
}

engine::RectTransform& Panel(engine::RectTransform& canvas, std::string name, bool blocking) {
    engine::RectTransform& panel = engine::UiBuild::CreateStretched(std::move(name), canvas);
    if (blocking) panel.gameObject().AddComponent<engine::Image>().SetColor(kPanelShade);
    panel.gameObject().SetActive(false);
    return panel;
}

void Bind(engine::Button& button, const engine::OwnerRef& owner, std::function<void()> action) {
    button.onClick.Subscribe(owner, std::move(action));
}

}  // namespace content::hud
