/*
 * Forwards the static volume and pause calls to the current AudioSystem, and tells that system
 * when a listener component is enabled or disabled. The component stores none of these settings,
 * so without a system the getters return defaults and the setters log an error.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {

AudioListener::AudioListener() : Behaviour(FrameHooks::None) {}

AudioListener::~AudioListener() = default;

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->listenerVolume() : 1.0f;
}

// A value set while no system exists is dropped, not kept for a later one.
void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->SetListenerVolume(volume);
    } else {
        Log::Error("AudioListener.SetVolume: the Engine has no AudioSystem; ignored.");
    }
}

bool AudioListener::pause() {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->SetListenerPaused(paused);
    } else {
        Log::Error("AudioListener.SetPause: the Engine has no AudioSystem; ignored.");
    }
}

// Paired with OnDisable, so the system hears of both changes. Without a system both do nothing,
// silently.
void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) system->ListenerDisabled(*this);
}

}  // namespace engine
