#pragma once
// AudioSource: a component that plays clips at its object's position. One main voice (Play: the `clip`,
// looping when `loop`) plus any number of overlapping one-shots (PlayOneShot: a clip played once with the
// source's settings, scaled by its own volume). All voices of a source follow its live settings every
// frame: volume, pitch, mute, the 2D-to-3D blend and the fall-off.
//
// Timing is the AudioSystem's virtual clock: voices advance by the frame's real (unscaled) time × pitch,
// so the game's time scale never slows sound, and pausing the listener (AudioListener::SetPause) holds
// every source that does not ignore it. A voice started during a frame first advances in the next frame.
//
// Lifecycle: enabling the source plays the clip when `playOnAwake` (silently nothing without a clip);
// disabling or destroying it stops all its voices. Changing `clip` does not affect a voice already playing.
// Out-of-range settings are clamped when used, with one logged error per source and setting.
// The source needs an AudioSystem in its Engine; without one every call logs an error (once) and is a no-op.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

// How a 3D sound fades with distance between minDistance and maxDistance (see AudioSpatial.h).
enum class AudioRolloffMode {
    Logarithmic,  // minDistance / distance, constant beyond maxDistance
    Linear,       // full up to minDistance, silent from maxDistance, a straight line between
};

class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // 0..3: playback speed (0 holds the voices still)
    bool loop = false;          // the main voice starts again at its end
    bool mute = false;          // silent, but time goes on
    bool playOnAwake = true;    // play `clip` whenever the source becomes enabled
    float spatialBlend = 0.0f;  // 0: flat 2D, 1: fully 3D (placed and faded with distance)
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;          // m, >= 0: no fall-off closer than this
    float maxDistance = 500.0f;        // m, >= minDistance
    bool ignoreListenerPause = false;  // keeps playing while the listener is paused (menu sounds)

    // Plays `clip` from the start (or from the time given by SetTime while stopped); a paused main voice
    // resumes instead. Replaces a main voice already playing; one-shots go on. Without a clip: a logged
    // warning and nothing. An empty (silent) clip plays nothing.
    void Play();
    // Stops the main voice and every one-shot; the playback time goes back to 0.
    void Stop();
    // Holds / resumes every voice of the source where it is.
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once over whatever else plays, at volume × volumeScale (volumeScale >= 0).
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);

    // True while the main voice or a one-shot plays (false while paused).
    bool isPlaying() const;
    bool isPaused() const;
    // Position of the main voice in seconds of the clip (0 when stopped, unless set).
    double time() const;
    // Moves the main voice (or sets where the next Play starts), clamped to 0..clip length with a logged
    // error when outside.
    void SetTime(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* System() const;  // logs once when there is none

    double _pendingTime = 0.0;
    mutable bool _missingSystemLogged = false;
    std::uint8_t _loggedSettings = 0;  // bit per setting already reported out of range
};

}  // namespace engine
