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

void BackgroundPause::Hold(bool freezeTime, bool muteAudio) {
    if (_held) return;
    _held = true;
    if (freezeTime) {
        _froze = true;
        _savedScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    }
    if (muteAudio) {
        engine::AudioSystem* audio = Audio();
        if (audio && !audio->listenerPaused()) {
            audio->SetListenerPaused(true);
            _muted = true;
        }
    }
}

void BackgroundPause::Release() {
    if (!_held) return;
    _held = false;
    // Someone else set the scale meanwhile (a level resumed or paused under the panel): theirs stands.
    if (_froze && engine::Engine::TryCurrent() && engine::Time::timeScale() == 0.0f) {
        engine::Time::SetTimeScale(_savedScale);
    }
    _froze = false;
    if (_muted) {
        if (engine::AudioSystem* audio = Audio()) audio->SetListenerPaused(false);
        _muted = false;
    }
}

}  // namespace monetization
