#pragma once
// PlayerAudioController (stand-in): the rifle's sounds. Each operation names one sound event and hands it
// to the scene's audio service when there is one (nothing otherwise). Until the audio subsystem brings its
// own controller (override clips, spatial sound) this is all the rifle needs; it is replaced, not extended.

#include "engine/core/Behaviour.h"

namespace game {

class PlayerAudioController final : public engine::Behaviour {
public:
    PlayerAudioController() : Behaviour(engine::FrameHooks::None) {}

    void OnScopeOpen();
    void OnScopeClose();  // silent
    void OnShoot();
    void OnPlayerRecoil();
    void OnPlayerReload();
    void OnBodyHit();
    void OnDeath();
};

}  // namespace game
