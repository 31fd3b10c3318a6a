#pragma once
// The scene builders of level play: a map scene (environment, lights, ambient light, loading panel and the
// loader that adds the gameplay scene) from its map file, and the gameplay scene (handlers, countdown, pool,
// main camera, every layout, display and panels) from the gameplay data file.

#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

void BuildMapScene(const std::string& mapFile);
void BuildGameplayScene(engine::Scene& scene);

}  // namespace content
