/*
 * Puts a rate popup component on its own object under the given root and hands the manager a
 * callback that starts it, or does nothing once the component is gone.
 */
#include "content/menu/RatePrompt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/RateUsPopUp.h"
#include "game/menu/UIManager.h"

namespace content::menu {

void BuildRatePrompt(engine::RectTransform& root, game::UIManager& manager) {
    engine::GameObject& object =
        engine::GameObject::Create(engine::GameObjectDef{.name = "Rate Us Pop Up", .parent = &root.transform()});
    engine::Ref<game::RateUsPopUp> prompt(&object.AddComponent<game::RateUsPopUp>());
    manager.rateUsPopUp = [prompt] {
        if (game::RateUsPopUp* live = prompt.Get()) live->CallFromGameplay();
    };
}

}  // namespace content::menu
