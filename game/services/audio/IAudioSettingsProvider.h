#pragma once
// IAudioSettingsProvider: where the audio service reads and writes the music and sound switches. The service
// finds it on a component of its scene (a behaviour that also implements this interface), so the store can be
// swapped for a fake in tests.

namespace game {

class IAudioSettingsProvider {
public:
    virtual ~IAudioSettingsProvider() = default;

    virtual bool IsMusicEnabled() = 0;
    virtual bool IsSoundEnabled() = 0;
    virtual void SetMusicEnabled(bool value) = 0;
    virtual void SetSoundEnabled(bool value) = 0;
};

}  // namespace game
