#pragma once
// The menu's sound: its music and the click of every button on its canvas.

namespace engine {
class RectTransform;
}

namespace content::menu {

// Call once the whole canvas is built (the click binder collects the buttons below `root` as it wakes).
void BuildMenuSound(engine::RectTransform& root);

}  // namespace content::menu
