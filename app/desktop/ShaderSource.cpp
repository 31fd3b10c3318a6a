#include "app/desktop/ShaderSource.h"

namespace desktop {

const char* GlslVersionLine(GlslProfile profile) {
    return profile == GlslProfile::Es300 ? "#version 300 es" : "#version 330 core";
}

std::string ComposeShader(GlslProfile profile, ShaderStage stage, std::initializer_list<std::string_view> parts) {
    std::string source = GlslVersionLine(profile);
    source += '\n';
    if (profile == GlslProfile::Es300) {
        source += "precision highp float;\nprecision highp int;\n";
        if (stage == ShaderStage::Fragment) {
            // Shadow samplers have no default precision in ES; colour samplers default to lowp, too coarse
            // for depth reads and HDR-ish colour.
            source += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
        }
    }
    for (std::string_view part : parts) {
        source += part;
        if (!part.empty() && part.back() != '\n') source += '\n';
    }
    return source;
}

}  // namespace desktop
