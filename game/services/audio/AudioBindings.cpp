// The small components that bind scenes to the audio service: event players and scene music.
#include "game/services/audio/AudioEventPlayer.h"
#include "game/services/audio/GameAudioService.h"
#include "game/services/audio/SceneMusicTrigger.h"

namespace game {

void AudioEventPlayer::Play() {
    if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->PlayEvent(eventType);
}

void SceneMusicTrigger::Start() {
    GameAudioService* audio = GameAudioService::Instance.Get();
    if (audio == nullptr) return;
    switch (musicType) {
        case SceneMusicType::Menu:
            audio->PlayMenuMusic();
            break;
        case SceneMusicType::Gameplay:
            audio->StopMusic();
            break;
        case SceneMusicType::None:
            break;
    }
}

}  // namespace game
