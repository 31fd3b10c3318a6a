#pragma once
// The game's persistent sound objects, built once in the first scene: the audio service with its store-backed
// switches, its four sources and its pool of world sources. Scenes started on their own (a level run with
// --scene, the tests) build it when no service exists yet.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/services/audio/AudioEventDatabase.h"

namespace game {
class GameAudioService;
}

namespace content {

// What the service plays: the event table and the named clips.
struct AudioServiceClips {
    std::shared_ptr<const game::AudioEventDatabase> events;
    engine::AudioClipPtr menuMusic, gameplayMusic, combatMusic;
    engine::AudioClipPtr buttonClick, buttonClickSecondary;
};

// The clips of the current Engine's SoundBank (all empty without one).
AudioServiceClips ClipsFromSoundBank();

// Enemies stand 40 to 250 m from the rifle: the world sources keep full level up to kWorldMinDistance and fade
// in a straight line to silence at kWorldMaxDistance, so the farthest enemy is still heard at about a third.
inline constexpr float kWorldMinDistance = 20.0f;
inline constexpr float kWorldMaxDistance = 380.0f;

// The live service, or a new one made from `clips` (a root object kept across scene loads). A level started on
// its own makes it without starting the menu track (its scene's music trigger ran before the service existed).
game::GameAudioService& EnsureAudioService(const AudioServiceClips& clips, bool startMenuMusic = true);
game::GameAudioService& EnsureAudioService(bool startMenuMusic = true);

}  // namespace content
