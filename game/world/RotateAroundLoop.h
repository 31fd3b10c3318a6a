#pragma once
// rotateAroundLoop: spins its object about its own axes at (SpeedX, SpeedY, SpeedZ) degrees per second of real
// time, so it turns on while the game is paused or in slow motion. (Fans and radar dishes; the class keeps the
// name the scenes know it by.)

#include "engine/core/Behaviour.h"

namespace game {

class rotateAroundLoop final : public engine::Behaviour {
public:
    rotateAroundLoop() : Behaviour(engine::FrameHooks::Update) {}

    float SpeedX = 0.0f, SpeedY = 0.0f, SpeedZ = 0.0f;

protected:
    void Update() override;
};

}  // namespace game
