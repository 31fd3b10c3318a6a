#pragma once
// The uniforms of the shared atmosphere chunk (SceneShaders' kAtmosphere: fog with its height, the tone
// curve's exposure, the grade), set the same way by every pass that draws the world.

#include "app/desktop/GlCore.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"

namespace desktop {

void SetAtmosphereUniforms(const ShaderProgram& program, const engine::RenderSettings& settings, engine::Vector3 eye);

}  // namespace desktop
