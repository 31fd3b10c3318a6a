/*
 * Assembles the package's panels from engine UI components. MakeCanvas prepares the root and
 * returns its rect; callers hang a blocker on that rect and then place labels and buttons on the
 * blocker. Element sizes are fixed here, so callers choose only texts, positions and the font size
 * of labels.
 */
#include "monetization/core/PanelUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiPanels.h"
#include "engine/ui/UiSystem.h"

namespace monetization::PanelUi {

// Meant for one call per root, since each call adds its own set of components. The sorting order
// decides which panel covers which, so pass one of the constants from the header.
engine::RectTransform& MakeCanvas(engine::GameObject& root, int sortingOrder) {
    engine::UiSystem::Ensure();
    auto& rect = root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    root.AddComponent<engine::PanelNotifier>();
    return rect;
}

engine::RectTransform& AddBlocker(engine::RectTransform& parent) {
    engine::RectTransform& blocker = engine::UiBuild::CreateStretched("Blocker", parent);
    // The alpha of 0.85 lets 15 percent of the picture behind show through.
    blocker.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.85f});
    return blocker;
}

void AddLabel(engine::RectTransform& parent, const std::string& text, engine::Vector2 position, int fontSize) {
    engine::RectTransform& label =
        engine::UiBuild::CreateElement("Label", parent, {0.5f, 0.5f}, position, {1400.0f, 160.0f});
    auto& t = label.gameObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels ignore presses, so a tap on a button's caption reaches the button beneath it.
    t.SetRaycastTarget(false);
}

void AddButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
               engine::Vector2 position, std::function<void()> onClick) {
    engine::RectTransform& rect =
        engine::UiBuild::CreateElement(name, parent, {0.5f, 0.5f}, position, {420.0f, 110.0f});
    rect.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.16f, 0.45f, 0.85f, 1.0f});
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.onClick.Subscribe(std::move(onClick));
    // The caption's box of 1400 by 160 is larger than the 420 by 110 button. It does not widen the
    // area that can be pressed, because labels are no raycast targets, but a long caption is not
    // held inside the button either.
    AddLabel(rect, label, {0.0f, 0.0f}, 44);
}

}  // namespace monetization::PanelUi
