/*
 * Both lookups scan the entries in list order and the first match wins; EntryFor falls back to
 * Default, TryGet does not.
 */
#include "game/impact/ImpactEffectLibrary.h"

namespace game {

const ImpactEffectLibrary::Entry* ImpactEffectLibrary::EntryFor(SurfaceType surface) const {
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries) {
        if (entry.surface == surface) return &entry;
        // Only remembered here, since an exact match may still follow later in the list.
        if (fallback == nullptr && entry.surface == SurfaceType::Default) fallback = &entry;
    }
    return fallback;
}

bool ImpactEffectLibrary::TryGet(SurfaceType surface, Entry& out) const {
    for (const Entry& entry : entries) {
        if (entry.surface == surface) {
            out = entry;
            return true;
        }
    }
    out = Entry{};
    return false;
}

}  // namespace game
