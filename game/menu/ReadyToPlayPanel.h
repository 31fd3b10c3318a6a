#pragma once
// ReadyToPlayPanel: the dialog a successful upgrade opens. Each time it is shown its inner panel appears after
// `delay` seconds of game time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class ReadyToPlayPanel final : public engine::Behaviour {
public:
    ReadyToPlayPanel() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> innerPanel;
    float delay = 0.5f;  // s of game time

protected:
    void OnEnable() override;

private:
    engine::Routine Reveal();
};

}  // namespace game
