#pragma once
// ImpactEffectLibrary: which effect and decal a strike on each kind of surface shows. A data asset (one JSON
// file, named by the rifle's config) read through engine::Assets and shared by pointer with the scene's impact
// spawner; read-only in play. Entries name pooled templates, so the library's look is the templates' look.

#include <string>
#include <vector>

#include "engine/assets/AssetSchema.h"
#include "game/ballistics/SurfaceType.h"

namespace game {

struct ImpactEffectLibrary {
    struct Entry {
        std::string name;  // a label for people
        SurfaceType surface = SurfaceType::Default;
        std::string impactEffect;    // template of the effect; empty: none
        std::string decal;           // template of the decal; empty: none
        float decalLifetime = 8.0f;  // s of game time, at least 0.1 is used
        float decalScale = 0.0f;     // uniform local scale of the decal; <= 0 keeps the template's
    };

    std::vector<Entry> entries;

    // The first entry for `surface` in list order; false, with `out` left empty, when there is none.
    bool TryGet(SurfaceType surface, Entry& out) const;
    // The entry a strike on `surface` uses: its own, else the Default one, else null.
    const Entry* EntryFor(SurfaceType surface) const;
};

}  // namespace game

template <>
struct engine::AssetSchema<game::ImpactEffectLibrary::Entry> {
    static void Describe(engine::AssetFields<game::ImpactEffectLibrary::Entry>& f) {
        using E = game::ImpactEffectLibrary::Entry;
        f.Field("name", &E::name);
        f.Field("surface", &E::surface);
        f.Field("impactEffect", &E::impactEffect);
        f.Field("decal", &E::decal);
        f.Field("decalLifetime", &E::decalLifetime).Min(0);
        f.Field("decalScale", &E::decalScale);
    }
};

template <>
struct engine::AssetSchema<game::ImpactEffectLibrary> {
    static void Describe(engine::AssetFields<game::ImpactEffectLibrary>& f) {
        f.Field("entries", &game::ImpactEffectLibrary::entries);
    }
};
