#pragma once
// SniperWeaponConfig: the firing values of one rifle (cooldown, magazine, reload timing, damage and the
// impact effects it uses). One JSON file per rifle under assets/rifles/, loaded through engine::Assets and
// shared by pointer with the rifle's fire controller; read-only in play. The loader enforces the lower
// bounds below (a value under its bound is reported with file and field, and the default is kept).

#include <string>

#include "engine/assets/AssetSchema.h"

namespace game {

struct SniperWeaponConfig {
    static constexpr float kMinFireCooldown = 0.01f;
    static constexpr int kMinMagazineSize = 1;
    static constexpr float kMinReloadDuration = 0.05f;
    static constexpr float kMinReloadStartDelay = 0.05f;

    float fireCooldown = 1.2f;      // s of game time between two shots, >= 0.01
    int magazineSize = 1;           // rounds per magazine, >= 1
    float reloadDuration = 2.2f;    // s of game time of the reload itself, >= 0.05
    float reloadStartDelay = 1.2f;  // s of game time from the reload request to the reload (scope stays up), >= 0.05
    float baseDamage = 100.0f;      // damage handed to the bullet
    // Asset path (under assets/) of the impact effect library this rifle uses; empty: the scene's own.
    std::string impactLibrary;
};

}  // namespace game

template <>
struct engine::AssetSchema<game::SniperWeaponConfig> {
    static void Describe(engine::AssetFields<game::SniperWeaponConfig>& f) {
        using C = game::SniperWeaponConfig;
        f.Field("fireCooldown", &C::fireCooldown).Min(C::kMinFireCooldown);
        f.Field("magazineSize", &C::magazineSize).Min(C::kMinMagazineSize);
        f.Field("reloadDuration", &C::reloadDuration).Min(C::kMinReloadDuration);
        f.Field("reloadStartDelay", &C::reloadStartDelay).Min(C::kMinReloadStartDelay);
        f.Field("baseDamage", &C::baseDamage);
        f.Field("impactLibrary", &C::impactLibrary).File();
    }
};
