#pragma once
// EnemiesLeftCounter: keeps the HUD's enemies-left counter current. Each frame it asks the level's encounter
// (through the display's level context) how many enemies are left and hands the number to the display, which
// redraws only on a change; without an encounter the counter hides.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameplayUIHandler;

class EnemiesLeftCounter final : public engine::Behaviour {
public:
    EnemiesLeftCounter() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<GameplayUIHandler> display;

    void Update() override;
};

}  // namespace game
