// GameAudioService: repeating sounds under a key and continuous loops.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/services/audio/GameAudioService.h"

namespace game {

void GameAudioService::PlayLoopingEvent2D(const std::string& loopKey, AudioEventType eventType, float repeatDelay,
                                          bool playImmediately, bool restartIfAlreadyPlaying) {
    StartLooping({.key = loopKey,
                  .eventType = eventType,
                  .placement = LoopPlacement::Flat,
                  .repeatDelay = repeatDelay,
                  .playImmediately = playImmediately,
                  .restartIfAlreadyPlaying = restartIfAlreadyPlaying});
}

void GameAudioService::PlayLoopingEventAtPosition(const std::string& loopKey, AudioEventType eventType,
                                                  engine::Vector3 worldPosition, float repeatDelay,
                                                  bool playImmediately, bool restartIfAlreadyPlaying) {
    StartLooping({.key = loopKey,
                  .eventType = eventType,
                  .placement = LoopPlacement::Fixed,
                  .position = worldPosition,
                  .repeatDelay = repeatDelay,
                  .playImmediately = playImmediately,
                  .restartIfAlreadyPlaying = restartIfAlreadyPlaying});
}

void GameAudioService::PlayLoopingEventOnTransform(const std::string& loopKey, AudioEventType eventType,
                                                   engine::Transform* followTarget, float repeatDelay,
                                                   bool playImmediately, bool restartIfAlreadyPlaying) {
    if (followTarget == nullptr) return;  // no place to sound from: the origin would be wrong
    StartLooping({.key = loopKey,
                  .eventType = eventType,
                  .placement = LoopPlacement::Follow,
                  .target = engine::Ref<engine::Transform>(followTarget),
                  .repeatDelay = repeatDelay,
                  .playImmediately = playImmediately,
                  .restartIfAlreadyPlaying = restartIfAlreadyPlaying});
}

// Unlike PlayLoopingEventOnTransform, a null target is accepted here and the clip then plays flat.
// Choosing Flat matters because a Follow loop without a target would end on its first pass.
void GameAudioService::PlayLoopingClipOnTransform(const std::string& loopKey, engine::AudioClipPtr clip,
                                                  engine::Transform* followTarget, float repeatDelay,
                                                  bool playImmediately, bool restartIfAlreadyPlaying) {
    const bool hasTarget = followTarget != nullptr;
    StartLooping({.key = loopKey,
                  .clip = std::move(clip),
                  .placement = hasTarget ? LoopPlacement::Follow : LoopPlacement::Flat,
                  .target = engine::Ref<engine::Transform>(followTarget),
                  .repeatDelay = repeatDelay,
                  .playImmediately = playImmediately,
                  .restartIfAlreadyPlaying = restartIfAlreadyPlaying});
}

// Common entry of the repeating sounds, which keeps at most one registered loop per key and
// ignores blocked keys.
void GameAudioService::StartLooping(LoopRequest request) {
    if (request.key.empty()) {
        engine::Log::Warning("GameAudioService: Looping sound needs a valid loopKey.");
        return;
    }
    if (_blockedKeys.contains(request.key)) return;
    if (IsLoopingSoundRunning(request.key)) {
        if (!request.restartIfAlreadyPlaying) return;
        // False keeps the key unblocked; blocking it here would make the new routine end on its
        // first check.
        StopLoopingSound(request.key, false);
    }
    request.repeatDelay = std::max(request.repeatDelay, kMinRepeatDelay);
    const std::uint64_t serial = _nextLoopSerial++;
    // Copied because `request` is moved into the routine below.
    const std::string key = request.key;
    // Registered before the routine starts: a routine that ends at once unregisters its own entry.
    _loopingSoundRoutines[key] = RunningLoop{.routine = {}, .serial = serial};
    engine::RoutineHandle handle = StartRoutine(LoopRoutine(std::move(request), serial));
    // Looked up again because the routine can run before StartRoutine() returns and erase its
    // entry; a different serial means the key now belongs to another loop. In both cases the
    // handle must not be stored.
    auto it = _loopingSoundRoutines.find(key);
    if (it == _loopingSoundRoutines.end() || it->second.serial != serial) return;
    if (!handle.IsRunning()) {
        _loopingSoundRoutines.erase(it);
        return;
    }
    it->second.routine = handle;
}

// Plays, waits and repeats until the key is blocked, the followed target is gone or the routine is
// stopped. The request is taken by value so it lives in the coroutine across its waits. With a
// delay of 2 s the sound comes at about 0, 2 and 4 s when playImmediately is set, at 2, 4 and 6 s
// otherwise; the clip's length is not added.
engine::Routine GameAudioService::LoopRoutine(LoopRequest request, std::uint64_t serial) {
    if (!request.playImmediately) co_await engine::WaitGameSeconds{request.repeatDelay};
    const bool needsTarget = request.placement == LoopPlacement::Follow;
    while (true) {
        // Checked after each wait, since the target can be destroyed in between; this is what
        // makes the dereference in the Follow case valid.
        if (_blockedKeys.contains(request.key) || (needsTarget && !request.target)) {
            Unregister(request.key, serial);
            co_return;
        }
        // With sound off the loop goes on silently and can be heard again at the next repeat after
        // it is switched on.
        if (IsSoundEnabled()) {
            engine::AudioClipPtr clip = request.clip;
            // Asked for on each repeat, so an event with several clips can vary from one to the
            // next.
            if (!clip && request.eventType != AudioEventType::None) clip = GetEventClip(request.eventType);
            if (clip) {
                switch (request.placement) {
                    case LoopPlacement::Flat:
                        PlaySfx(clip);
                        break;
                    case LoopPlacement::Fixed:
                        PlaySpatialSfx(clip, request.position, 1.0f);
                        break;
                    case LoopPlacement::Follow:
                        PlaySpatialSfx(clip, request.target->position(), 1.0f);
                        break;
                }
            }
        }
        co_await engine::WaitGameSeconds{request.repeatDelay};
    }
}

// The serial guards a restarted key: if loop 5 was replaced by loop 6, a late call for 5 leaves
// the entry of 6 in place.
void GameAudioService::Unregister(const std::string& key, std::uint64_t serial) {
    auto it = _loopingSoundRoutines.find(key);
    if (it != _loopingSoundRoutines.end() && it->second.serial == serial) _loopingSoundRoutines.erase(it);
}

bool GameAudioService::IsLoopingSoundRunning(const std::string& loopKey) const {
    return _loopingSoundRoutines.contains(loopKey);
}

// With neverPlayAgain the key is blocked even if nothing runs under it, and StartLooping() then
// ignores it.
void GameAudioService::StopLoopingSound(const std::string& loopKey, bool neverPlayAgain) {
    if (loopKey.empty()) return;
    if (neverPlayAgain) _blockedKeys.insert(loopKey);
    auto it = _loopingSoundRoutines.find(loopKey);
    if (it == _loopingSoundRoutines.end()) return;
    // The handle is copied first because erasing destroys the entry that holds it.
    const engine::RoutineHandle routine = it->second.routine;
    _loopingSoundRoutines.erase(it);
    StopRoutine(routine);
}

void GameAudioService::StopAllLoopingSounds(bool neverPlayAgain) {
    // StopLoopingSound() erases from the map, which would invalidate an iteration over it, so the
    // keys are collected first. Only keys registered now get blocked.
    std::vector<std::string> keys;
    keys.reserve(_loopingSoundRoutines.size());
    for (const auto& [key, loop] : _loopingSoundRoutines) keys.push_back(key);
    for (const std::string& key : keys) StopLoopingSound(key, neverPlayAgain);
}

// Lets an audio source repeat one clip by itself, picked once at the start, unlike the
// routine-driven repeats. These loops have their own map and do not consult _blockedKeys.
void GameAudioService::PlayTrueLoopingEvent2D(const std::string& loopKey, AudioEventType eventType,
                                              bool restartIfAlreadyPlaying) {
    if (loopKey.empty()) return;
    if (IsTrueLoopPlaying(loopKey)) {
        if (!restartIfAlreadyPlaying) return;
        StopTrueLoopingSound(loopKey);
    }
    // A loop is not started against the player's wish; one already running is left alone when sound goes off.
    if (!IsSoundEnabled()) return;
    engine::AudioClipPtr clip = GetEventClip(eventType);
    if (!clip) return;
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = std::move(clip);
    source.loop = true;
    source.spatialBlend = 0.0f;
    source.volume = 1.0f;
    source.Play();
    _activeLoopSources[loopKey] = engine::Ref<engine::AudioSource>(&source);
}

void GameAudioService::StopTrueLoopingSound(const std::string& loopKey) {
    auto it = _activeLoopSources.find(loopKey);
    if (it == _activeLoopSources.end()) return;
    // Copied before the erase; the source may already have been destroyed, in which case only the
    // entry goes.
    engine::Ref<engine::AudioSource> source = it->second;
    _activeLoopSources.erase(it);
    if (engine::AudioSource* s = source.Get()) {
        s->Stop();
        engine::Destroy(s);
    }
}

// Tells whether the source still exists, not whether it is sounding; an entry with a destroyed
// source counts as absent and is overwritten by the next successful start.
bool GameAudioService::IsTrueLoopPlaying(const std::string& loopKey) const {
    auto it = _activeLoopSources.find(loopKey);
    return it != _activeLoopSources.end() && it->second;
}

}  // namespace game
