#pragma once
// The explosive and destructible props a layout can place by template name: an explosive barrel, a gas tank,
// a wooden crate that breaks into boards and a glass pane that shatters into fading shards. Each explosive's
// root carries its collider (on the Blastable layer) and its BlastableObject, an intact model that the blast
// switches off and a wrecked one it switches on; each destructible's root carries its collider (on Cover, which
// stops bullets and is in the blast's mask) and its InstantDestroy, with loose pieces that fly when it breaks.
// Every prop stands on its origin (the ground under its centre); its colliders have unit scale, so decals on
// it keep their authored size.

#include <array>
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace content {

inline constexpr std::string_view kExplosiveBarrelTemplate = "Explosive Barrel";
inline constexpr std::string_view kGasTankTemplate = "Gas Tank";
inline constexpr std::string_view kWoodenCrateTemplate = "Wooden Crate";
inline constexpr std::string_view kGlassPaneTemplate = "Glass Pane";
inline constexpr std::array<std::string_view, 4> kPropTemplates = {kExplosiveBarrelTemplate, kGasTankTemplate,
                                                                   kWoodenCrateTemplate, kGlassPaneTemplate};

// What a blast or a breaking prop damages: enemy and friendly hit zones, and the Cover layer, on which the
// destructible props stand.
engine::LayerMask PropDamageMask();

// Registers the templates above with the current Engine.
void RegisterPropTemplates();

}  // namespace content
