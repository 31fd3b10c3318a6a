#pragma once
// GpuTextureCache: the generated art's surfaces on the GPU. An art material ("wall_brick", "ground_snow")
// names a texture and a tint; the texture's colour map (sRGB, so the shader reads linear light) and normal
// map are uploaded with the whole mip chain the loader built, once however many materials share them.
// Sampling is trilinear, anisotropic where the driver offers it and the caller asks (SetAnisotropic).
//
// Without the art library, or for a name the manifest does not list or whose files are bad, Find gives null
// (each logged once by name) and the surface is drawn in its plain colour. Owned by the scene renderer;
// needs the GL context current.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/art/ArtLibrary.h"
#include "app/desktop/GlCore.h"
#include "engine/math/Color.h"

namespace desktop {

struct GpuTexturePair {
    GlTexture colour;
    GlTexture normal;
    float metres = 1.0f;  // world size of one repeat
    std::size_t bytes = 0;
};

struct GpuSurface {
    const GpuTexturePair* maps = nullptr;
    engine::Color tint = engine::Color::White();  // over the colour map
};

class GpuTextureCache {
public:
    // Over the generated art `library` (the mesh cache's; null: none), which must outlive the cache.
    explicit GpuTextureCache(art::ArtLibrary* library);
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The named art material's surface, uploaded on first use; null when it cannot be had.
    const GpuSurface* Find(const std::string& material);

    // Binds the surface's maps to texture units 1 (colour) and 2 (normal), with the sampling asked for.
    void Bind(const GpuSurface& surface) const;
    // Takes the surfaces' sampling off units 1 and 2 again, so later passes sample their own textures as set.
    static void Unbind();
    // Anisotropic filtering for the surfaces from now on (where the driver offers it).
    void SetAnisotropic(bool on) { _anisotropic = on && _maxAnisotropy > 1.0f; }

    bool available() const { return _library != nullptr; }
    std::size_t textureBytes() const { return _bytes; }

private:
    const GpuTexturePair* Maps(const std::string& texture);

    art::ArtLibrary* _library = nullptr;
    bool _missingLogged = false;
    std::unordered_map<std::string, std::unique_ptr<GpuTexturePair>> _textures;  // null: could not be loaded
    std::unordered_map<std::string, std::unique_ptr<GpuSurface>> _surfaces;      // null: unknown or broken
    GLuint _trilinear = 0, _anisotropicSampler = 0;
    float _maxAnisotropy = 1.0f;
    bool _anisotropic = false;
    std::size_t _bytes = 0;
};

}  // namespace desktop
