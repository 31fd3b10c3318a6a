#pragma once
// SurfaceTypeProvider: marks the surface of the collider on its object (metal, wood, flesh, ...), so a bullet
// that stops there shows the right impact. A collider without one counts as Concrete for the player's bullet.
// Plain data, set when the object is built.

#include "engine/core/Component.h"
#include "game/ballistics/SurfaceType.h"

namespace game {

class SurfaceTypeProvider final : public engine::Component {
public:
    SurfaceTypeProvider() = default;
    explicit SurfaceTypeProvider(SurfaceType surface) : surfaceType(surface) {}

    SurfaceType surfaceType = SurfaceType::Default;
};

}  // namespace game
