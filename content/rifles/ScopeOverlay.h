#pragma once
// The scope's full-screen overlay (the rifle's ReticleScope): the eyepiece the renderer draws over the 3D
// view while the object is active, as a lens mask on a global post-processing volume: a round aperture on
// every screen shape, its rim darkened and fringed, a reticle with posts and mil-dots, black beyond. It takes
// no touches: touches pass through to the touch surface.

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct ScopeOverlayDef {
    float aperture = 0.94f;  // diameter, share of the screen's shorter side
    engine::Color reticleColor{0.02f, 0.02f, 0.02f, 1.0f};
    engine::Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};  // beyond the aperture
};

// Builds the overlay under `parent`, inactive; returns its root.
engine::GameObject& BuildScopeOverlay(engine::Transform& parent, const ScopeOverlayDef& def = {});

}  // namespace content
