/*
 * Keeps two music sources for crossfading, a third for combat music and an effects path gated by
 * the sound switch. SwitchMusic() records the wanted track in _requestedTrack and either parks it,
 * plays it or fades to it; ApplyMusicState() brings the sources in line with the music switch.
 * _active and _standby name the roles of the two sources and trade places when a fade ends or is
 * interrupted. Awake() has to run first, because it resolves the settings provider and assigns
 * both roles.
 */
#include "game/services/audio/GameAudioService.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace game {

void GameAudioService::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (gameObject().transform().parent() == nullptr) engine::DontDestroyOnLoad(&gameObject());

    // Decided once: without a provider of the right type here, both switches read as off from then
    // on.
    _providerResolved = dynamic_cast<IAudioSettingsProvider*>(settingsProviderBehaviour.Get()) != nullptr;
    if (!_providerResolved)
        engine::Log::Error("GameAudioService: settingsProviderBehaviour must implement IAudioSettingsProvider.");

    if (SfxSourcePool* pool = sfxPool.Get()) pool->Init();

    for (engine::AudioSource* music : {musicSourceA.Get(), musicSourceB.Get()}) {
        if (music == nullptr) continue;
        music->playOnAwake = false;
        music->loop = true;
        music->volume = musicVolume;
    }
    if (engine::AudioSource* combat = musicSourceC.Get()) {
        combat->playOnAwake = false;
        combat->loop = true;
        combat->volume = 1.0f;
    }
    if (engine::AudioSource* sfx = sfxSource.Get()) {
        sfx->playOnAwake = false;
        sfx->loop = false;
    }
    _active = musicSourceA;
    _standby = musicSourceB;

    // Needs the roles assigned above; with music off it also silences sources that are already
    // playing.
    ApplyMusicState();
    if (playMenuMusicOnStart) SwitchMusic(menuMusic);
}

void GameAudioService::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Cast afresh on each call, so a provider destroyed since Awake() gives null instead of a stale
// pointer.
IAudioSettingsProvider* GameAudioService::Provider() const {
    if (!_providerResolved) return nullptr;
    return dynamic_cast<IAudioSettingsProvider*>(settingsProviderBehaviour.Get());
}

// ---- switches -------------------------------------------------------------------------------------------

bool GameAudioService::IsMusicEnabled() const {
    IAudioSettingsProvider* provider = Provider();
    return provider != nullptr && provider->IsMusicEnabled();
}

bool GameAudioService::IsSoundEnabled() const {
    IAudioSettingsProvider* provider = Provider();
    return provider != nullptr && provider->IsSoundEnabled();
}

void GameAudioService::SetMusicEnabled(bool value) {
    IAudioSettingsProvider* provider = Provider();
    if (provider == nullptr) return;
    provider->SetMusicEnabled(value);
    ApplyMusicState();
}

// Stores the switch and nothing more: effects check it when they start, so sounds already playing
// run on.
void GameAudioService::SetSoundEnabled(bool value) {
    if (IAudioSettingsProvider* provider = Provider()) provider->SetSoundEnabled(value);
}

// ---- music ----------------------------------------------------------------------------------------------

void GameAudioService::ApplyMusicState() {
    engine::AudioSource* combat = musicSourceC.Get();
    if (IsMusicEnabled()) {
        // The requested track, not whatever the source last held: after StopMusic only the combat track returns.
        engine::AudioSource* active = _active.Get();
        if (active != nullptr && _requestedTrack && !active->isPlaying()) {
            active->clip = _requestedTrack;
            active->volume = musicVolume;
            active->Play();
        }
        // The flag survives music being switched off, which is how the combat track knows to
        // return.
        if (_combatMusicStarted && combat != nullptr && !combat->isPlaying()) {
            combat->volume = 1.0f;
            combat->Play();
        }
        return;
    }
    // Comes before stopping the sources; a fade left running would go on setting volumes and end
    // by swapping the roles.
    InterruptCrossfade();
    if (engine::AudioSource* a = musicSourceA.Get()) a->Stop();
    if (engine::AudioSource* b = musicSourceB.Get()) b->Stop();
    if (combat != nullptr) combat->Stop();
}

// Relies on _active still naming the outgoing source during a fade, which holds because
// Crossfade() swaps the roles in its last steps.
void GameAudioService::InterruptCrossfade() {
    if (!_crossfadeRoutine.IsRunning()) return;
    StopRoutine(_crossfadeRoutine);
    _crossfadeRoutine = {};
    // The fade ends where it was heading: the incoming track is the active one from now on, so turning music
    // back on (or the next switch) starts from it, never from the track that was leaving.
    std::swap(_active, _standby);
}

void GameAudioService::SwitchMusic(const engine::AudioClipPtr& newClip) {
    engine::AudioSource* a = musicSourceA.Get();
    engine::AudioSource* b = musicSourceB.Get();
    if (!newClip || a == nullptr || b == nullptr) return;
    // Asking again for the current track goes on only if music is enabled, no fade is running and
    // the active source is not playing; it is then started again.
    if (newClip == _requestedTrack) {
        engine::AudioSource* active = _active.Get();
        // Already heard (or on its way in): nothing to do. Music off keeps the request for later.
        if (!IsMusicEnabled() || isCrossfading() || (active != nullptr && active->isPlaying())) return;
    }
    _requestedTrack = newClip;
    // After an interrupted fade both sources may still be sounding; the half-risen track becomes
    // the outgoing one below and the other source is reused.
    InterruptCrossfade();
    engine::AudioSource* active = _active.Get();
    if (!IsMusicEnabled()) {
        // Waits on the active source until music is switched on.
        if (active != nullptr) {
            active->Stop();
            active->clip = newClip;
            active->volume = musicVolume;
        }
        return;
    }
    if (a->isPlaying() || b->isPlaying()) {
        _crossfadeRoutine = StartRoutine(Crossfade(newClip));
        return;
    }
    if (active != nullptr) {
        active->clip = newClip;
        active->volume = musicVolume;
        active->Play();
    }
}

// Fades linearly over crossfadeDuration in unscaled time, so a time scale of zero does not hold it
// up. With a 2 s fade and both volumes at 0.8, 0.5 s in gives t = 0.25: outgoing 0.6, incoming
// 0.2. A duration of zero skips the loop and the change is immediate.
engine::Routine GameAudioService::Crossfade(engine::AudioClipPtr newClip) {
    engine::Ref<engine::AudioSource> from = _active;
    engine::Ref<engine::AudioSource> to = _standby;
    if (engine::AudioSource* incoming = to.Get()) {
        incoming->Stop();
        incoming->clip = std::move(newClip);
        incoming->volume = 0.0f;
        incoming->Play();
    }
    // Taken from the source, because a track caught by an interruption may be below musicVolume
    // and would otherwise jump up.
    const float startVolume = from ? from->volume : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < crossfadeDuration) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = crossfadeDuration > 0.0f ? engine::Mathf::Clamp01(elapsed / crossfadeDuration) : 1.0f;
        if (engine::AudioSource* outgoing = from.Get()) outgoing->volume = startVolume * (1.0f - t);
        if (engine::AudioSource* incoming = to.Get()) incoming->volume = t * musicVolume;
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* outgoing = from.Get()) {
        outgoing->Stop();
        outgoing->volume = musicVolume;
    }
    if (engine::AudioSource* incoming = to.Get()) incoming->volume = musicVolume;
    _active = to;
    _standby = from;
    _crossfadeRoutine = {};
}

void GameAudioService::StopMusic() {
    InterruptCrossfade();
    if (engine::AudioSource* a = musicSourceA.Get()) a->Stop();
    if (engine::AudioSource* b = musicSourceB.Get()) b->Stop();
    if (engine::AudioSource* c = musicSourceC.Get()) c->Stop();
    // Forgetting the combat flag and the request keeps ApplyMusicState() from bringing either
    // track back.
    _combatMusicStarted = false;
    _requestedTrack = nullptr;
}

void GameAudioService::SetMenuMusicClip(engine::AudioClipPtr clip, bool playNow) {
    menuMusic = std::move(clip);
    if (playNow) SwitchMusic(menuMusic);
}

void GameAudioService::SetGameplayMusicClip(engine::AudioClipPtr clip, bool playNow) {
    gameplayMusic = std::move(clip);
    if (playNow) SwitchMusic(gameplayMusic);
}

void GameAudioService::OnPlayerFirstShot() {
    engine::AudioSource* combat = musicSourceC.Get();
    // Leaves the flag clear when music is off or no clip is set, so a later shot can still start
    // the track.
    if (_combatMusicStarted || combat == nullptr || !combatMusic || !IsMusicEnabled()) return;
    _combatMusicStarted = true;
    combat->clip = combatMusic;
    combat->volume = 1.0f;
    combat->Play();
}

void GameAudioService::StopCombatMusic() {
    _combatMusicStarted = false;
    if (engine::AudioSource* combat = musicSourceC.Get()) combat->Stop();
}

// ---- effects --------------------------------------------------------------------------------------------

void GameAudioService::PlaySfx(const engine::AudioClipPtr& clip) {
    engine::AudioSource* sfx = sfxSource.Get();
    if (!IsSoundEnabled() || sfx == nullptr || !clip) return;
    sfx->PlayOneShot(clip);
}

void GameAudioService::PlayEvent(AudioEventType eventType) {
    // Tested before the lookup, so with sound off no random clip is drawn and no missing-database
    // warning is logged.
    if (!IsSoundEnabled()) return;
    PlaySfx(GetEventClip(eventType));
}

void GameAudioService::PlayEventSpatial(AudioEventType eventType, engine::Vector3 worldPosition) {
    if (!IsSoundEnabled()) return;
    PlaySpatialSfx(GetEventClip(eventType), worldPosition, 1.0f);
}

void GameAudioService::PlaySpatialSfx(const engine::AudioClipPtr& clip, engine::Vector3 worldPosition, float volume) {
    if (!IsSoundEnabled() || !clip) return;
    // Without a pool the clip is played flat, and position and volume have no effect.
    if (SfxSourcePool* pool = sfxPool.Get())
        pool->PlayAtPosition(clip, worldPosition, volume);
    else
        PlaySfx(clip);
}

// Null when the database is missing or has no clip for the event; the play methods above drop a
// null clip silently.
engine::AudioClipPtr GameAudioService::GetEventClip(AudioEventType eventType) const {
    if (!audioEventDatabase) {
        engine::Log::Warning("AudioEventDatabase not assigned.");
        return nullptr;
    }
    return audioEventDatabase->GetClip(eventType);
}

}  // namespace game
