#pragma once
// AudioEventDatabase: which clips answer each sound event. Authored as data (the sound manifest's "events"
// table, built from it by SoundBank); shared by pointer and never changed after loading. A lookup walks the
// entries in order and takes the first whose event matches; when it lists several clips one is picked at
// random from the current Engine's seeded source, so a run replays exactly.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/context/AudioEventType.h"

namespace game {

struct AudioEventEntry {
    AudioEventType eventType = AudioEventType::None;
    std::vector<engine::AudioClipPtr> clips{};

    // A uniformly random clip of `clips`; none when there is none.
    engine::AudioClipPtr GetRandom() const;
};

struct AudioEventDatabase {
    std::vector<AudioEventEntry> events;

    // The first matching entry's pick; none without a matching entry.
    engine::AudioClipPtr GetClip(AudioEventType type) const;
};

}  // namespace game
