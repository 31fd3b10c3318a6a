#pragma once
// Turns authored scenery into scene objects: props (a primitive mesh, a collider on its layer and a
// navigation source), lights and a map's ambient light. Shared by the map scenes and the level layouts.

#include <string_view>

#include "content/level/LevelContentData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The prop as one object under `parent` (nullptr: a scene root). An unknown layer logs an error naming the
// prop and uses Default.
engine::GameObject& BuildProp(const PropData& prop, engine::Transform* parent);
engine::GameObject& BuildLight(const LightData& light, engine::Transform* parent);
// Writes the ambient light, background and fog into the current Engine's render settings.
void ApplyAmbient(const AmbientData& ambient, std::string_view source);

}  // namespace content
