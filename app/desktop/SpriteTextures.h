#pragma once
// SpriteTextures: the textures behind the UI's sprites (SpriteInfo::texture). A texture name is read as an
// image file (PNG and the other formats stb_image reads) at that path, absolute or under the asset root,
// trying "<root>/<name>", "<root>/textures/<name>" and the same with ".png" added. Names starting with
// "builtin/" are drawn here instead, since the game ships no art files:
//   builtin/white     a plain white square
//   builtin/rounded   a white rounded rectangle (64 px, 16 px corners): the panels' look, nine-sliced
//   builtin/circle    a white disc with a soft edge
//   builtin/ring      a white ring (buttons, markers)
//   builtin/vignette  black outside a clear circle: the scope's view
//   builtin/arrow     an indicator's chevron
//   builtin/icon-cash, icon-gold, icon-ammo, icon-enemy   the HUD's icons (64 px): a banknote, a coin, a
//                     cartridge, a head and shoulders
// A texture that cannot be read logs one error by name and draws as a plain tinted quad.
// Owned by the UI renderer; needs the GL context current.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/desktop/GlCore.h"

namespace desktop {

struct SpriteTexture {
    GlTexture texture;
    int width = 0, height = 0;
    float border = 0.0f;  // texels of the nine-slice border on every side (0: none known)
};

class SpriteTextures {
public:
    // The texture by name, or null when it cannot be had.
    const SpriteTexture* Find(std::string_view name);

    // The pixels of a built-in texture (RGBA, rows bottom to top), or false for an unknown name.
    static bool BuiltinPixels(std::string_view name, int& size, std::vector<unsigned char>& rgba, float& border);

private:
    std::unordered_map<std::string, std::unique_ptr<SpriteTexture>> _textures;  // null: failed
};

}  // namespace desktop
