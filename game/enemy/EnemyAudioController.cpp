/*
 * Turns an enemy's shot, hit and death calls into sounds at its position: each On method pairs one
 * override clip with one event type and leaves choice and playback to Play.
 */
#include "game/enemy/EnemyAudioController.h"

#include "engine/core/Transform.h"
#include "game/services/audio/GameAudioService.h"

namespace game {

void EnemyAudioController::Play(const engine::AudioClipPtr& overrideClip, AudioEventType eventType) {
    // Looked up on every call, so a sound is simply dropped while no service exists.
    GameAudioService* audio = GameAudioService::Instance.Get();
    if (audio == nullptr) return;
    const engine::AudioClipPtr clip = overrideClip ? overrideClip : audio->GetEventClip(eventType);
    if (clip) audio->PlaySpatialSfx(clip, transform().position(), 1.0f);
}

void EnemyAudioController::OnShoot() {
    Play(overrideShoot, AudioEventType::EnemyShoot);
}
void EnemyAudioController::OnBodyHit() {
    Play(overrideBodyHit, AudioEventType::EnemyBodyHit);
}
void EnemyAudioController::OnActionCamBodyHit() {
    Play(overrideActionCamBodyHit, AudioEventType::EnemyActionCamBodyHit);
}
void EnemyAudioController::OnDeath() {
    Play(overrideDeath, AudioEventType::EnemyDeath);
}

}  // namespace game
