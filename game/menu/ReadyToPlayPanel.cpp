/*
 * Hides the inner panel on each enable, then a routine shows it after a delay that stands still
 * while game time does.
 */
#include "game/menu/ReadyToPlayPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void ReadyToPlayPanel::OnEnable() {
    if (engine::GameObject* inner = innerPanel.Get()) inner->SetActive(false);
    StartRoutine(Reveal());
}

engine::Routine ReadyToPlayPanel::Reveal() {
    co_await engine::WaitGameSeconds{delay};
    if (engine::GameObject* inner = innerPanel.Get()) inner->SetActive(true);
}

}  // namespace game
