/*
 * Makes the clips and the silent audio system that the sound tests run on. Clip names tie the two
 * together: the event clips take their names from the enum, and ClipStarts asks the backend for
 * voices by those same names, so renaming a clip changes what tests must count.
 */
#include "game/services/AudioTestKit.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace game::testing {

engine::AudioClipPtr TestClip(std::string name, double seconds) {
    constexpr int kRate = 8000;
    // The cast drops any fraction of a sample; 0.5 s gives 4000 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * static_cast<float>(std::sin(0.3 * static_cast<double>(i)));
    return engine::AudioClip::FromPcmFloat(std::move(name), kRate, 1, samples);
}

content::AudioServiceClips TestAudioClips() {
    auto database = std::make_shared<AudioEventDatabase>();
    for (const auto& entry : engine::EnumNames<AudioEventType>::entries) {
        if (entry.value == AudioEventType::None) continue;
        // With one clip per event, the random pick has a single outcome and starts can be counted
        // by event name.
        database->events.push_back(
            {.eventType = entry.value, .clips = {TestClip(std::string(entry.name), kTestEffectSeconds)}});
    }
    content::AudioServiceClips clips;
    clips.events = database;
    clips.menuMusic = TestClip("menu", kTestMusicSeconds);
    clips.gameplayMusic = TestClip("gameplay", kTestMusicSeconds);
    clips.combatMusic = TestClip("combat", kTestMusicSeconds);
    clips.buttonClick = TestClip("click", kTestEffectSeconds);
    clips.buttonClickSecondary = TestClip("click2", kTestEffectSeconds);
    return clips;
}

engine::NullAudioBackend& InstallTestAudio(engine::Engine& engine) {
    engine::AudioSystem* system = engine.GetSubsystem<engine::AudioSystem>();
    if (system == nullptr) system = &engine.AddSubsystem<engine::AudioSystem>();
    // The cast is unchecked, so an audio system the engine already has must be using the null
    // backend.
    return static_cast<engine::NullAudioBackend&>(system->backend());
}

std::size_t ClipStarts(engine::Engine& engine, std::string_view clipName) {
    return InstallTestAudio(engine).StartsOf(clipName);
}

}  // namespace game::testing
