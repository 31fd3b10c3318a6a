/*
 * Turns the rifle's sound moments into audio events, all sent through one helper. The helper looks
 * the service up on every call and keeps no reference, so a service that appears later is picked
 * up and a sound requested without one is dropped, not queued.
 */
#include "game/rifle/PlayerAudioController.h"

#include "game/services/AudioEventType.h"
#include "game/services/GameAudioService.h"

namespace game {

namespace {

void Play(AudioEventType event) {
    if (GameAudioService* service = GameAudioService::Instance.Get()) service->PlayEvent(event);
}

}  // namespace

void PlayerAudioController::OnScopeOpen() {
    Play(AudioEventType::PlayerScopeOpen);
}
void PlayerAudioController::OnScopeClose() {}
void PlayerAudioController::OnShoot() {
    Play(AudioEventType::PlayerShoot);
}
void PlayerAudioController::OnPlayerRecoil() {
    Play(AudioEventType::PlayerRecoil);
}
void PlayerAudioController::OnPlayerReload() {
    Play(AudioEventType::PlayerReload);
}
void PlayerAudioController::OnBodyHit() {
    Play(AudioEventType::PlayerBodyHit);
}
void PlayerAudioController::OnDeath() {
    Play(AudioEventType::PlayerDeath);
}

}  // namespace game
