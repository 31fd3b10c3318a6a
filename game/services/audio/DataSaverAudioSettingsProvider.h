#pragma once
// DataSaverAudioSettingsProvider: the audio switches kept in the preference store ("DS_MUSIC_ON" and
// "DS_SOUND_ON", both on when nothing is saved). Read at every call, so a switch changed elsewhere (the settings
// screen stores it too) is seen at once.

#include "engine/core/Behaviour.h"
#include "game/services/audio/IAudioSettingsProvider.h"

namespace game {

class DataSaverAudioSettingsProvider final : public engine::Behaviour, public IAudioSettingsProvider {
public:
    DataSaverAudioSettingsProvider() : Behaviour(engine::FrameHooks::None) {}

    bool IsMusicEnabled() override;
    bool IsSoundEnabled() override;
    void SetMusicEnabled(bool value) override;
    void SetSoundEnabled(bool value) override;
};

}  // namespace game
