#pragma once
// The scope's full-screen overlay (the rifle's ReticleScope): a black vignette around a round aperture and a
// thin reticle with mil-dots, drawn with the engine UI over the 3D view. It is its own root canvas under the
// rifle (below the heads-up display), laid out against a fixed reference height so the aperture stays round
// on every screen shape. Nothing in it is a raycast target: touches pass through to the touch surface.

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct ScopeOverlayDef {
    float apertureDiameter = 1000.0f;  // canvas px at the 1080 px reference height
    engine::Color reticleColor{0.02f, 0.02f, 0.02f, 1.0f};
    engine::Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    int sortingOrder = -10;  // below the heads-up display
};

// Builds the overlay under `parent`, inactive; returns its root.
engine::GameObject& BuildScopeOverlay(engine::Transform& parent, const ScopeOverlayDef& def = {});

}  // namespace content
