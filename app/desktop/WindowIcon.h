#pragma once
// The window's icon: a scope's reticle drawn in code at 64 x 64 px (the game ships no icon file), set on the
// window so task bars and window switchers show it.

struct SDL_Window;

namespace desktop {

void SetWindowIcon(SDL_Window* window);

}  // namespace desktop
