/*
 * Builds the loading panel's graphics, gives the bar's fill image to a LoadingScreen component on
 * the panel itself, and returns that component with the panel hidden.
 */
#include "content/menu/LoadingPanel.h"

#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/LoadingScreen.h"

namespace content::menu {

game::LoadingScreen& BuildLoadingPanel(engine::RectTransform& parent, std::string name) {
    engine::RectTransform& panel = engine::UiBuild::CreateStretched(std::move(name), parent);
    panel.gameObject().AddComponent<engine::Image>().SetColor(colour::kBackdrop);
    Label(panel, "Title", {0.5f, 0.5f}, {0.0f, 120.0f}, {1200.0f, 140.0f}, 96, "SNIPER", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    Label(panel, "Loading Label", {0.5f, 0.5f}, {0.0f, -20.0f}, {900.0f, 70.0f}, 40, "LOADING", colour::kMuted);

    engine::RectTransform& track =
        engine::UiBuild::CreateElement("Bar", panel, {0.5f, 0.5f}, {0.0f, -110.0f}, {1000.0f, 44.0f});
    Box(track, colour::kPanelLight);
    engine::RectTransform& fillRect = engine::UiBuild::CreateStretched("Fill", track);
    // Insets the fill by 6 on each side, so the track shows as a border: 1000 by 44 leaves 988 by
    // 32.
    fillRect.SetOffsetMin({6.0f, 6.0f});
    fillRect.SetOffsetMax({-6.0f, -6.0f});
    auto& fill = fillRect.gameObject().AddComponent<engine::Image>();
    fill.SetColor(colour::kAccent);
    // Progress is shown by the fill amount, from 0 to 1, so the rectangle never needs resizing.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    Label(panel, "Tip", {0.5f, 0.0f}, {0.0f, 120.0f}, {1500.0f, 60.0f}, 32,
          "Hold to raise the scope, drag to aim, release to fire.", colour::kMuted);

    auto& screen = panel.gameObject().AddComponent<game::LoadingScreen>();
    screen.FillBar = fill;
    // Hidden last, once FillBar is set, so the first time the panel is shown the component already
    // has its bar.
    panel.gameObject().SetActive(false);
    return screen;
}

}  // namespace content::menu
