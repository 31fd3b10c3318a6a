/*
 * Stops game time and mutes audio as one pause, remembering which of the two it really took so
 * that Release undoes only those.
 */
#include "monetization/internet/BackgroundPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace monetization {

namespace {
engine::AudioSystem* Audio() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetSubsystem<engine::AudioSystem>() : nullptr;
}
}  // namespace

void BackgroundPause::Hold(bool freezeTime, bool muteAudio, const char* holder) {
    // A second Hold changes nothing, not even with other flags, and one Release ends the pause.
    if (_held) return;
    _held = true;
    if (freezeTime) _time = engine::Time::owners().Hold(holder);
    if (muteAudio) {
        engine::AudioSystem* audio = Audio();
        // Audio that was already paused leaves _muted false, so Release will not resume it.
        if (audio && !audio->listenerPaused()) {
            audio->SetListenerPaused(true);
            _muted = true;
        }
    }
}

void BackgroundPause::Release() {
    if (!_held) return;
    _held = false;
    // The hold's handle outlives its Engine quietly; a hold is released without touching the scale.
    if (_time.held()) _time.Release();
    if (_muted) {
        // Looked up again because the Engine may be gone by now; the flag is cleared either way.
        if (engine::AudioSystem* audio = Audio()) audio->SetListenerPaused(false);
        _muted = false;
    }
}

}  // namespace monetization
