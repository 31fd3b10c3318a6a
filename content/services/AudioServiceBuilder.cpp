#include "content/services/AudioServiceBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/services/audio/DataSaverAudioSettingsProvider.h"
#include "game/services/audio/GameAudioService.h"
#include "game/services/audio/SfxSourcePool.h"
#include "game/services/audio/SoundBank.h"

namespace content {

using engine::GameObject;

AudioServiceClips ClipsFromSoundBank() {
    AudioServiceClips clips;
    game::SoundBank* bank = game::SoundBank::Current();
    if (bank == nullptr || !bank->ok()) return clips;
    clips.events = bank->EventDatabase();
    clips.menuMusic = bank->FirstOf("music", "menu");
    clips.gameplayMusic = bank->FirstOf("music", "gameplay");
    clips.combatMusic = bank->FirstOf("music", "combat");
    clips.buttonClick = bank->FirstOf("buttons", "primary");
    clips.buttonClickSecondary = bank->FirstOf("buttons", "secondary");
    return clips;
}

game::GameAudioService& EnsureAudioService(bool startMenuMusic) {
    if (game::GameAudioService* live = game::GameAudioService::Instance.Get()) return *live;
    return EnsureAudioService(ClipsFromSoundBank(), startMenuMusic);
}

game::GameAudioService& EnsureAudioService(const AudioServiceClips& clips, bool startMenuMusic) {
    if (game::GameAudioService* live = game::GameAudioService::Instance.Get()) return *live;
    // Built inactive and switched on once every field is set: the service reads them as it wakes.
    GameObject& root = GameObject::Create(engine::GameObjectDef{.name = "Game Audio Service", .active = false});
    // The sources sit on the service's own object, ahead of the service, so they are awake when it starts
    // the menu track.
    auto source = [&root]() -> engine::AudioSource& {
        auto& s = root.AddComponent<engine::AudioSource>();
        s.playOnAwake = false;
        s.ignoreListenerPause = true;  // music and the interface go on over a paused game
        return s;
    };
    engine::AudioSource& a = source();
    engine::AudioSource& b = source();
    engine::AudioSource& c = source();
    engine::AudioSource& sfx = source();
    auto& provider = root.AddComponent<game::DataSaverAudioSettingsProvider>();
    GameObject& poolObject = GameObject::Create(engine::GameObjectDef{.name = "Sfx Pool", .parent = &root.transform()});
    auto& pool = poolObject.AddComponent<game::SfxSourcePool>();
    pool.poolSize = 12;
    pool.rolloffMode = engine::AudioRolloffMode::Linear;
    pool.minDistance = kWorldMinDistance;
    pool.maxDistance = kWorldMaxDistance;

    auto& service = root.AddComponent<game::GameAudioService>();
    service.settingsProviderBehaviour = engine::Ref<engine::Behaviour>(&provider);
    service.audioEventDatabase = clips.events;
    service.musicSourceA = a;
    service.musicSourceB = b;
    service.musicSourceC = c;
    service.sfxSource = sfx;
    service.sfxPool = pool;
    service.menuMusic = clips.menuMusic;
    service.gameplayMusic = clips.gameplayMusic;
    service.combatMusic = clips.combatMusic;
    service.buttonClickClip = clips.buttonClick;
    service.buttonClickSecondaryClip = clips.buttonClickSecondary;
    service.playMenuMusicOnStart = startMenuMusic;
    service.musicVolume = 0.8f;  // the tracks are mixed well under the effects already
    service.crossfadeDuration = 1.0f;
    root.SetActive(true);
    return service;
}

}  // namespace content
