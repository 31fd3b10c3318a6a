/*
 * Audio requests become a log line and an entry in _calls, while Awake and OnDestroy keep Instance
 * on a single copy. The loop calls bypass Record because their entry holds the key and their log
 * line must not.
 */
#include "game/services/GameAudioService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace game {

void GameAudioService::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameAudioService::OnDestroy() {
    // A duplicate that Awake destroyed also ends here; the check stops it from clearing the
    // reference to the first copy.
    if (Instance.Get() == this) Instance.Reset();
}

void GameAudioService::OnPlayerFirstShot() {
    // The flag is not cleared again, so later calls on the same service leave no entry.
    if (_combatStarted) return;
    _combatStarted = true;
    Record("OnPlayerFirstShot");
}

void GameAudioService::PlayEvent(AudioEventType eventType) {
    Record("PlayEvent " + engine::EnumToString(eventType));
}

// Loop keys carry instance ids, which differ from run to run: the log leaves them out so traces replay.
void GameAudioService::PlayTrueLoopingEvent2D(const std::string& key, AudioEventType eventType, bool restart) {
    const std::string call = "PlayTrueLoopingEvent2D " + engine::EnumToString(eventType) + (restart ? " restart" : "");
    engine::Log::Info("GameAudioService (stand-in): " + call);
    _calls.push_back(call + " " + key);
}

void GameAudioService::StopTrueLoopingSound(const std::string& key) {
    engine::Log::Info("GameAudioService (stand-in): StopTrueLoopingSound");
    _calls.push_back("StopTrueLoopingSound " + key);
}

void GameAudioService::Record(std::string call) {
    engine::Log::Info("GameAudioService (stand-in): " + call);
    _calls.push_back(std::move(call));
}

}  // namespace game
