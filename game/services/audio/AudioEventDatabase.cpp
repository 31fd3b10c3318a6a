/*
 * Resolves a sound event to one clip, drawing a random number only when the entry offers a choice.
 */
#include "game/services/audio/AudioEventDatabase.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"

namespace game {

engine::AudioClipPtr AudioEventEntry::GetRandom() const {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips.front();
    // Relies on Range excluding its upper bound: three clips give 0, 1 or 2.
    const int pick = engine::Engine::Current().random().Range(0, static_cast<int>(clips.size()));
    return clips[static_cast<std::size_t>(pick)];
}

engine::AudioClipPtr AudioEventDatabase::GetClip(AudioEventType type) const {
    for (const AudioEventEntry& entry : events) {
        // The first match ends the search even when its clip list is empty.
        if (entry.eventType == type) return entry.GetRandom();
    }
    return nullptr;
}

}  // namespace game
