#pragma once
// The first scene's other persistent objects: the interstitial timer and the device-memory quality profile.
// Like the audio service they are built once and kept across scene loads; a scene started on its own builds
// the ones still missing.

namespace game {
class MobileAdTimer;
}

namespace content {

// The live timer, or a new one (debug logs on in development builds only).
game::MobileAdTimer& EnsureAdTimer();
// Builds every persistent service that is missing: audio, the interstitial timer, the quality profile.
void EnsurePersistentServices();

}  // namespace content
