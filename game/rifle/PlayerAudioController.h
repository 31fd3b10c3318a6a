#pragma once
// PlayerAudioController: the rifle's sounds, on the rifle template. Each operation plays its override clip when
// one is set, else the clip the event table gives for its event, through the audio service: flat (the rifle is
// the player's own ears) unless `useSpatialAudio` places it at the rifle. Nothing without a service or a clip.
// Lowering the scope is silent.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/context/AudioEventType.h"

namespace game {

class PlayerAudioController final : public engine::Behaviour {
public:
    PlayerAudioController() : Behaviour(engine::FrameHooks::None) {}

    engine::AudioClipPtr overrideScopeOpen, overrideShoot, overrideBodyHit, overrideDeath, overrideReload,
        overrideRecoil;
    bool useSpatialAudio = false;

    void OnScopeOpen();
    void OnScopeClose() {}
    void OnShoot();
    void OnPlayerRecoil();
    void OnPlayerReload();
    void OnBodyHit();
    void OnDeath();

private:
    void Play(const engine::AudioClipPtr& overrideClip, AudioEventType eventType);
};

}  // namespace game
