#pragma once
// ShaderSource: every shader of the desktop program is written once, without a `#version` line, in the
// part of GLSL that both OpenGL 3.3 core (GLSL 3.30) and OpenGL ES 3.0 (GLSL ES 3.00) accept, and is
// composed here with the prelude of the context it runs on: the version line and, for ES, the default
// precisions (a phone GPU needs them; highp everywhere, since world positions and depth need it).
//
// What the common subset rules out, so no shader of ours uses it: implicit int to float conversion
// (write 1.0, float(i)), `texture2D` and the other pre-1.30 names, `gl_FragData`, double precision,
// `textureQueryLevels`, geometry stages. Samplers of shadow maps need the ES precision the prelude gives.

#include <initializer_list>
#include <string>
#include <string_view>

namespace desktop {

enum class GlslProfile {
    Core330,  // OpenGL 3.3 core: the desktop program's context
    Es300,    // OpenGL ES 3.0: a phone's context (`--gles`)
};

enum class ShaderStage { Vertex, Fragment };

// How the desktop renderer is set up before its first frame. One setting chooses the shading language's
// profile for every pass; the program sets it from the context it created.
struct RendererOptions {
    GlslProfile glsl = GlslProfile::Core330;
};

// "#version 330 core" or "#version 300 es" (what ImGui's back end takes as its version string).
const char* GlslVersionLine(GlslProfile profile);

// The profile's prelude followed by `parts` in order (shared chunks first, then the stage's body).
std::string ComposeShader(GlslProfile profile, ShaderStage stage, std::initializer_list<std::string_view> parts);

}  // namespace desktop
