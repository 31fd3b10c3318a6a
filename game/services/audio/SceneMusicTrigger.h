#pragma once
// SceneMusicTrigger: a scene's music, decided on its first frame. The menu switches to the menu track; a map
// scene stops all music (the level's combat track starts when its gameplay scene starts, so the trigger lives in
// the map scene, which loads, and so starts, before the gameplay scene).

#include "engine/core/Behaviour.h"

namespace game {

enum class SceneMusicType { None = 0, Menu = 1, Gameplay = 2 };

class SceneMusicTrigger final : public engine::Behaviour {
public:
    SceneMusicTrigger() : Behaviour(engine::FrameHooks::None) {}

    SceneMusicType musicType = SceneMusicType::Menu;

protected:
    void Start() override;
};

}  // namespace game
