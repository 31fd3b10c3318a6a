#pragma once
// Skinning: the bone palette a skinned body is drawn with, and the same blend the vertex shader does, on the
// CPU (the tests check a posed body against it). A palette entry takes a bind-pose position of the mesh to
// the renderer's own space: the bone's drawn world matrix, brought into the renderer's space, after the bind
// pose's inverse (a translation back from the bone's joint, since bind-pose bones are unrotated). A bone the
// game does not drive stays at its bind pose (the identity).

#include <optional>
#include <span>
#include <vector>

#include "app/desktop/MeshBuilder.h"
#include "engine/math/Matrix4x4.h"

namespace desktop {

// Appends one entry per bone of `binding` to `palette` (12 floats each: the 3 x 4 matrix's rows).
// `boneWorld[i]` is bone i's drawn world matrix, or none for a bone without a transform; `model` is the
// renderer's world matrix.
void AppendSkinPalette(const SkinBinding& binding, std::span<const std::optional<engine::Matrix4x4>> boneWorld,
                       const engine::Matrix4x4& model, std::vector<float>& palette);

// A bind-pose position blended by the vertex's four influences over a palette (as AppendSkinPalette wrote it).
engine::Vector3 SkinPoint(std::span<const float> palette, const SkinVertex& influence, engine::Vector3 position);

}  // namespace desktop
