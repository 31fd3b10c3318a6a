/*
 * Puts the music trigger and the click binder on the menu's canvas, after making sure the services
 * that outlive a scene are there.
 */
#include "content/menu/MenuSound.h"

#include "content/services/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/services/audio/SceneMusicTrigger.h"
#include "game/services/audio/UIButtonSounds.h"

namespace content::menu {

void BuildMenuSound(engine::RectTransform& root) {
    EnsurePersistentServices();  // the menu started on its own (--scene) still sounds
    engine::GameObject& canvas = root.gameObject();
    canvas.AddComponent<game::SceneMusicTrigger>().musicType = game::SceneMusicType::Menu;
    auto& clicks = canvas.AddComponent<game::UIAutoButtonSoundBinder>();
    // Panels are built hidden, so their buttons would be left out otherwise.
    clicks.includeInactive = true;
    clicks.soundType = game::ButtonSoundType::Primary;
}

}  // namespace content::menu
