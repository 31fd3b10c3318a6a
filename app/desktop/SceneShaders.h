#pragma once
// Sources of the scene passes: lit and unlit geometry, shadow depth, sky, particle billboards, and the
// depth-of-field and copy post passes. Kept apart from the passes' C++ so the shading reads as one file.
// Written without a version line, in the subset GLSL 3.30 and GLSL ES 3.00 share (ShaderSource composes
// them); the passes that draw the world put kAtmosphere (fog, tone curve, grade) before their fragment body,
// and the geometry and shadow passes put kSkinning before their vertex body.

namespace desktop::shaders {

extern const char* const kAtmosphere;
extern const char* const kSkinning;
extern const char* const kGeometryVertex;
extern const char* const kGeometryFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullScreenVertex;
extern const char* const kDepthOfFieldFragment;
extern const char* const kEdgeSmoothFragment;
extern const char* const kBloomExtractFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

}  // namespace desktop::shaders
