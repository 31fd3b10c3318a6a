#pragma once
// The game's content as the programs see it: every scene and template registered with an Engine, and the
// scene a normal start begins with.

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

// Registers every scene builder and template of the game with this engine.
void RegisterContent(engine::Engine& engine);

// Declares every authored data file to the asset checker (engine::Assets::Register), for --check-data.
void RegisterAssetChecks();

// The scenes the data check builds, each on its own (registered with the current engine).
std::vector<std::string> CheckedScenes();

// The scene a run starts in when no --scene is given.
std::string NormalStartScene();

}  // namespace content
