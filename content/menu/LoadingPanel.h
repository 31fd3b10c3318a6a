#pragma once
// The loading screen's look: a full-screen dark panel with a title, a bar that fills, and a line of advice.
// The LoadingScreen component sits on the panel's own object, so showing the panel wakes it.

#include <string>

namespace engine {
class RectTransform;
}

namespace game {
class LoadingScreen;
}

namespace content::menu {

// Builds the panel (hidden) under `parent` and returns its loading screen.
game::LoadingScreen& BuildLoadingPanel(engine::RectTransform& parent, std::string name = "LoadingPanel");

}  // namespace content::menu
