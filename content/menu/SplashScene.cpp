/*
 * Assembles the splash UI in code and registers the builder under the scene's name. The builder
 * prepares the persistent services and the menu sprites, then hangs a title card and, after it, a
 * loading panel under one canvas root, so the panel lies over the card. The splash controller sits
 * on that root and receives the loading screen, so the panel has to exist before the controller is
 * wired.
 */
#include "content/menu/SplashScene.h"

#include <string>

#include "content/menu/LoadingPanel.h"
#include "content/menu/MenuStyle.h"
#include "content/services/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiPanels.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/SplashScreen.h"

namespace content {

namespace {

void BuildSplash(engine::Scene&) {
    EnsurePersistentServices();
    // Comes before the widgets because the reticle below asks for kRingSprite.
    menu::RegisterMenuSprites();
    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Splash Canvas");
    engine::RectTransform& root = *canvas.GetComponent<engine::RectTransform>();
    engine::RectTransform& card = engine::UiBuild::CreateStretched("Title Card", root);
    card.gameObject().AddComponent<engine::Image>().SetColor(menu::colour::kBackdrop);
    card.gameObject().AddComponent<engine::PanelNotifier>();
    // A thin reticle behind the title.
    engine::RectTransform& ring =
        engine::UiBuild::CreateElement("Reticle", card, {0.5f, 0.5f}, {0.0f, 40.0f}, {420.0f, 420.0f});
    // Decoration only: with raycasts off, the ring does not take touches meant for what lies
    // around it.
    menu::Box(ring, engine::Color{0.98f, 0.62f, 0.12f, 0.35f}, menu::kRingSprite).SetRaycastTarget(false);
    menu::Label(card, "Title", {0.5f, 0.5f}, {0.0f, 40.0f}, {1400.0f, 200.0f}, 150, "SNIPER", menu::colour::kText,
                engine::TextAnchor::MiddleCenter, true);
    menu::Label(card, "Subtitle", {0.5f, 0.5f}, {0.0f, -110.0f}, {1400.0f, 70.0f}, 40, "SEVEN MISSIONS. ONE SHOT.",
                menu::colour::kAccent);

    game::LoadingScreen& loading = menu::BuildLoadingPanel(root);
    loading.gameObject().AddComponent<engine::PanelNotifier>();
    auto& splash = root.gameObject().AddComponent<game::SplashScreen>();
    // Development builds keep the console log; a store build flips this.
    splash.isProductionBuild = false;
    splash.loadingScreen = loading;
}

}  // namespace

void RegisterSplashScene() {
    engine::SceneManager::RegisterScene(std::string(kSplashSceneName), BuildSplash);
}

}  // namespace content
