/*
 * Turns the rifle's sound operations into clip requests to the audio service. The public methods
 * only pair an override clip with an event type; Play does the choosing and sending.
 */
#include "game/rifle/PlayerAudioController.h"

#include "engine/core/Transform.h"
#include "game/services/audio/GameAudioService.h"

namespace game {

void PlayerAudioController::Play(const engine::AudioClipPtr& overrideClip, AudioEventType eventType) {
    GameAudioService* audio = GameAudioService::Instance.Get();
    if (audio == nullptr) return;
    // The event table is consulted only without an override. An override still needs the service,
    // because the service does the playing.
    const engine::AudioClipPtr clip = overrideClip ? overrideClip : audio->GetEventClip(eventType);
    if (!clip) return;
    // A spatial sound gets the position the rifle has at this call.
    if (useSpatialAudio)
        audio->PlaySpatialSfx(clip, transform().position(), 1.0f);
    else
        audio->PlaySfx(clip);
}

void PlayerAudioController::OnScopeOpen() {
    Play(overrideScopeOpen, AudioEventType::PlayerScopeOpen);
}
void PlayerAudioController::OnShoot() {
    Play(overrideShoot, AudioEventType::PlayerShoot);
}
void PlayerAudioController::OnPlayerRecoil() {
    Play(overrideRecoil, AudioEventType::PlayerRecoil);
}
void PlayerAudioController::OnPlayerReload() {
    Play(overrideReload, AudioEventType::PlayerReload);
}
void PlayerAudioController::OnBodyHit() {
    Play(overrideBodyHit, AudioEventType::PlayerBodyHit);
}
void PlayerAudioController::OnDeath() {
    Play(overrideDeath, AudioEventType::PlayerDeath);
}

}  // namespace game
