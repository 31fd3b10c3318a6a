/*
 * Forwards the encounter's count each frame, or -1 when the context or the encounter is absent; 0
 * is a real count and stays visible.
 */
#include "game/hud/EnemiesLeftCounter.h"

#include "game/context/IEncounterProgress.h"
#include "game/context/LevelContext.h"
#include "game/hud/GameplayUIHandler.h"

namespace game {

void EnemiesLeftCounter::Update() {
    GameplayUIHandler* hud = display.Get();
    if (hud == nullptr) return;
    LevelContext* context = hud->gameplayHandler.Get();
    IEncounterProgress* encounter = context != nullptr ? context->encounterProgress.Get() : nullptr;
    hud->UpdateEnemiesLeft(encounter != nullptr ? encounter->EnemiesLeft() : -1);
}

}  // namespace game
