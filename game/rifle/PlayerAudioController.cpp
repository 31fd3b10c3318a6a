#include "game/rifle/PlayerAudioController.h"

#include "game/context/AudioEventType.h"
#include "game/context/LevelContext.h"

namespace game {

namespace {

// Sounds are the level's feedback: the audio service listens to the level's context.
void Play(AudioEventType event) {
    if (LevelContext* context = LevelContext::Instance.Get()) context->PlaySound(event);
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
