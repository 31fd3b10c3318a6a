#pragma once
// Sound for game tests: an audio system on the null backend (so every voice the game starts is counted by its
// clip's name) and an audio service whose clips are short tones named after what they stand for: one per sound
// event ("PlayerShoot", ...), "menu", "gameplay" and "combat" music, "click" and "click2".

#include <cstddef>
#include <string_view>

#include "content/services/AudioServiceBuilder.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
class Engine;
}

namespace game::testing {

// Seconds of every event clip and of every music clip.
inline constexpr double kTestEffectSeconds = 0.5;
inline constexpr double kTestMusicSeconds = 3.0;

// A tone of `seconds` named `name`.
engine::AudioClipPtr TestClip(std::string name, double seconds);
content::AudioServiceClips TestAudioClips();

// Adds the audio system to `engine` when it has none; returns its backend.
engine::NullAudioBackend& InstallTestAudio(engine::Engine& engine);
// Voices started so far with the clip of that name.
std::size_t ClipStarts(engine::Engine& engine, std::string_view clipName);

}  // namespace game::testing
