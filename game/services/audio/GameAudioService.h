#pragma once
// GameAudioService: every sound of the game goes through this one service, created in the first scene and kept
// across scene loads (a copy a later scene brings destroys its own object; the first one keeps its settings and
// routines). Reached through the static Instance; callers test for it and skip when it is missing.
//
//  - Music: two sources (A, B) crossfade between the menu and gameplay tracks on real time, so a fade finishes
//    at any time scale; a third (C) plays the level's combat track at volume 1. The service remembers the
//    track last asked for (the requested track), even while music is off: turning music on plays it, and a
//    request is compared against it, so a switch back during a fade is honoured. StopMusic forgets it.
//  - Effects by event: the event table picks a clip; flat effects overlap as one-shots on the 2D source,
//    world effects go through the pool of 3D sources at volume 0.5.
//  - Repeating sounds under a key re-fire every delay of game time (pausing with it) and can follow an object;
//    a key can be stopped and blocked for the rest of the run. Continuous loops each get a source of their own;
//    they do not start while sound is off, but one already playing goes on when sound is switched off.
//
// The switches come from the IAudioSettingsProvider on `settingsProviderBehaviour`; without one nothing plays.
// Fields are set by the scene builder before the object is first active (Awake reads them).

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/context/AudioEventType.h"
#include "game/services/audio/AudioEventDatabase.h"
#include "game/services/audio/IAudioSettingsProvider.h"
#include "game/services/audio/SfxSourcePool.h"

namespace game {

enum class ButtonSoundType { Primary = 0, Secondary = 1 };

class GameAudioService final : public engine::Behaviour {
public:
    GameAudioService() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<GameAudioService> Instance;

    engine::Ref<engine::Behaviour> settingsProviderBehaviour;  // must implement IAudioSettingsProvider
    std::shared_ptr<const AudioEventDatabase> audioEventDatabase;
    engine::Ref<engine::AudioSource> musicSourceA, musicSourceB;
    engine::Ref<engine::AudioSource> musicSourceC;
    engine::AudioClipPtr combatMusic;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<SfxSourcePool> sfxPool;
    engine::AudioClipPtr menuMusic, gameplayMusic;
    engine::AudioClipPtr buttonClickClip, buttonClickSecondaryClip;
    bool playMenuMusicOnStart = true;
    float musicVolume = 1.0f;        // of sources A and B, 0..1
    float crossfadeDuration = 1.0f;  // s of real time

    // ---- switches
    bool IsMusicEnabled() const;
    bool IsSoundEnabled() const;
    void SetMusicEnabled(bool value);
    void SetSoundEnabled(bool value);
    void ToggleMusic() { SetMusicEnabled(!IsMusicEnabled()); }
    void ToggleSound() { SetSoundEnabled(!IsSoundEnabled()); }
    void ApplySavedSettings() { ApplyMusicState(); }

    // ---- music
    void PlayMenuMusic() { SwitchMusic(menuMusic); }
    void PlayGameplayMusic() { SwitchMusic(gameplayMusic); }
    void SwitchMusic(const engine::AudioClipPtr& newClip);
    void StopMusic();
    void SetMenuMusicClip(engine::AudioClipPtr clip, bool playNow);
    void SetGameplayMusicClip(engine::AudioClipPtr clip, bool playNow);
    // Starts the combat track once per level (called when a level's gameplay scene starts).
    void OnPlayerFirstShot();
    void OnLevelComplete() { StopCombatMusic(); }
    void StopCombatMusic();
    void SetCombatMusicClip(engine::AudioClipPtr clip) { combatMusic = std::move(clip); }

    // ---- effects
    void PlaySfx(const engine::AudioClipPtr& clip);
    void PlayButtonClick() { PlaySfx(buttonClickClip); }
    void PlayButtonClickSecondary() { PlaySfx(buttonClickSecondaryClip); }
    void PlayButtonSound(ButtonSoundType type) {
        type == ButtonSoundType::Secondary ? PlayButtonClickSecondary() : PlayButtonClick();
    }
    void PlayEvent(AudioEventType eventType);
    void PlayEventSpatial(AudioEventType eventType, engine::Vector3 worldPosition);
    void PlaySpatialSfx(const engine::AudioClipPtr& clip, engine::Vector3 worldPosition, float volume);
    engine::AudioClipPtr GetEventClip(AudioEventType eventType) const;

    // ---- repeating sounds (repeatDelay in s of game time, raised to at least kMinRepeatDelay)
    static constexpr float kMinRepeatDelay = 0.05f;
    void PlayLoopingEvent2D(const std::string& loopKey, AudioEventType eventType, float repeatDelay,
                            bool playImmediately, bool restartIfAlreadyPlaying);
    void PlayLoopingEventAtPosition(const std::string& loopKey, AudioEventType eventType, engine::Vector3 worldPosition,
                                    float repeatDelay, bool playImmediately, bool restartIfAlreadyPlaying);
    // A missing target does nothing (the key is not registered).
    void PlayLoopingEventOnTransform(const std::string& loopKey, AudioEventType eventType,
                                     engine::Transform* followTarget, float repeatDelay, bool playImmediately,
                                     bool restartIfAlreadyPlaying);
    void PlayLoopingClipOnTransform(const std::string& loopKey, engine::AudioClipPtr clip,
                                    engine::Transform* followTarget, float repeatDelay, bool playImmediately,
                                    bool restartIfAlreadyPlaying);
    void StopLoopingSound(const std::string& loopKey, bool neverPlayAgain);
    void StopAllLoopingSounds(bool neverPlayAgain);
    void AllowLoopingSoundAgain(const std::string& loopKey) { _blockedKeys.erase(loopKey); }
    void ClearAllLoopingSoundBlocks() { _blockedKeys.clear(); }
    bool IsLoopingSoundRunning(const std::string& loopKey) const;
    bool IsLoopingSoundBlocked(const std::string& loopKey) const { return _blockedKeys.contains(loopKey); }

    // ---- continuous loops
    void PlayTrueLoopingEvent2D(const std::string& loopKey, AudioEventType eventType, bool restartIfAlreadyPlaying);
    void StopTrueLoopingSound(const std::string& loopKey);
    bool IsTrueLoopPlaying(const std::string& loopKey) const;

    // ---- read-outs for tests and the developer overlay
    engine::AudioSource* activeMusicSource() const { return _active.Get(); }
    engine::AudioSource* inactiveMusicSource() const { return _standby.Get(); }
    const engine::AudioClipPtr& requestedTrack() const { return _requestedTrack; }
    bool combatMusicStarted() const { return _combatMusicStarted; }
    bool isCrossfading() const { return _crossfadeRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class LoopPlacement { Flat, Fixed, Follow };
    struct LoopRequest {
        std::string key{};
        engine::AudioClipPtr clip{};  // direct clip, or none: the event's clip each time
        AudioEventType eventType = AudioEventType::None;
        LoopPlacement placement = LoopPlacement::Flat;
        engine::Vector3 position = engine::Vector3::Zero();
        engine::Ref<engine::Transform> target{};
        float repeatDelay = 1.0f;
        bool playImmediately = true;
        bool restartIfAlreadyPlaying = false;
    };
    struct RunningLoop {
        engine::RoutineHandle routine;
        std::uint64_t serial = 0;
    };

    void ApplyMusicState();
    void InterruptCrossfade();
    engine::Routine Crossfade(engine::AudioClipPtr newClip);
    void StartLooping(LoopRequest request);
    engine::Routine LoopRoutine(LoopRequest request, std::uint64_t serial);
    void Unregister(const std::string& key, std::uint64_t serial);

    IAudioSettingsProvider* Provider() const;

    bool _providerResolved = false;
    engine::Ref<engine::AudioSource> _active, _standby;
    engine::RoutineHandle _crossfadeRoutine;
    engine::AudioClipPtr _requestedTrack;
    bool _combatMusicStarted = false;
    std::map<std::string, engine::Ref<engine::AudioSource>> _activeLoopSources;
    std::map<std::string, RunningLoop> _loopingSoundRoutines;
    std::set<std::string> _blockedKeys;
    std::uint64_t _nextLoopSerial = 1;
};

}  // namespace game
