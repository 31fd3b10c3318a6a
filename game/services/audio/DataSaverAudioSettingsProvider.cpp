/*
 * Forwards each audio switch straight to DataSaver without caching it; the `true` given to the
 * getters is the fallback for a switch not saved yet.
 */
#include "game/services/audio/DataSaverAudioSettingsProvider.h"

#include "game/state/DataSaver.h"

namespace game {

bool DataSaverAudioSettingsProvider::IsMusicEnabled() {
    return DataSaver::GetMusicOn(true);
}
bool DataSaverAudioSettingsProvider::IsSoundEnabled() {
    return DataSaver::GetSoundOn(true);
}
void DataSaverAudioSettingsProvider::SetMusicEnabled(bool value) {
    DataSaver::SetMusicOn(value);
}
void DataSaverAudioSettingsProvider::SetSoundEnabled(bool value) {
    DataSaver::SetSoundOn(value);
}

}  // namespace game
