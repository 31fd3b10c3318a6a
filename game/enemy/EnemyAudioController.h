#pragma once
// EnemyAudioController: an enemy's sounds, on the enemy template, always placed in the world at the enemy (so a
// far enemy's shot is heard far away). Override clips win over the event table; nothing without a service or a
// clip. Voice lines are silent.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/context/AudioEventType.h"

namespace game {

class EnemyAudioController final : public engine::Behaviour {
public:
    EnemyAudioController() : Behaviour(engine::FrameHooks::None) {}

    engine::AudioClipPtr overrideShoot, overrideBodyHit, overrideActionCamBodyHit, overrideDeath;

    void OnShoot();
    void OnBodyHit();
    void OnActionCamBodyHit();
    void OnDeath();
    void PlayVoiceLine() {}

private:
    void Play(const engine::AudioClipPtr& overrideClip, AudioEventType eventType);
};

}  // namespace game
