/*
 * Builds the palette by appending twelve floats per joint, and blends a single point using the
 * same row layout. SkinPoint counts bones from the start of the span it gets, so a palette holding
 * several bodies has to be passed as one body's slice.
 */
#include "app/desktop/Skinning.h"

#include <algorithm>

namespace desktop {

void AppendSkinPalette(const SkinBinding& binding, std::span<const std::optional<engine::Matrix4x4>> boneWorld,
                       const engine::Matrix4x4& model, std::vector<float>& palette) {
    const engine::Matrix4x4 toModel = model.Inverse();
    for (std::size_t i = 0; i < binding.joints.size(); ++i) {
        engine::Matrix4x4 skin = engine::Matrix4x4::Identity();
        // A bone past the end of `boneWorld` or without a matrix still pushes an identity entry,
        // which keeps later bones at twelve times their index.
        if (i < boneWorld.size() && boneWorld[i]) {
            skin = toModel * *boneWorld[i] * engine::Matrix4x4::Translate(binding.joints[i] * -1.0f);
        }
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) palette.push_back(skin(row, column));
    }
}

engine::Vector3 SkinPoint(std::span<const float> palette, const SkinVertex& influence, engine::Vector3 position) {
    engine::Vector3 out = engine::Vector3::Zero();
    const std::size_t bones = palette.size() / 12;
    for (int k = 0; k < 4; ++k) {
        const float w = influence.weights[k];
        // Weights are used as given, without normalising: if all four are zero the result is the
        // origin.
        if (w == 0.0f) continue;
        const auto bone = static_cast<std::size_t>(std::max(0.0f, influence.bones[k]));
        if (bone >= bones) continue;
        const float* m = palette.data() + bone * 12;
        out += engine::Vector3{m[0] * position.x + m[1] * position.y + m[2] * position.z + m[3],
                               m[4] * position.x + m[5] * position.y + m[6] * position.z + m[7],
                               m[8] * position.x + m[9] * position.y + m[10] * position.z + m[11]} *
               w;
    }
    return out;
}

}  // namespace desktop
