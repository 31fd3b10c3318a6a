#pragma once
// Brings the monetization package into a run: hands it the game's remotely tunable constants and the
// player's level, then runs its start-up hooks around the first scene.

namespace engine {
class Engine;
}

namespace host {

// Before the first scene loads.
void ActivateMonetization(engine::Engine& engine);
// Once the first scene has loaded.
void StartMonetization();

}  // namespace host
