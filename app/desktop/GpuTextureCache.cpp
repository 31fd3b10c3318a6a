/*
 * Resolves an art material name to a tint and a pair of GPU textures, and binds them for drawing.
 * Find looks the name up in the manifest and asks Maps for the texture it names, and Maps uploads
 * the colour and normal images through UploadMips. Surfaces and textures are cached separately, so
 * two materials with one texture share its upload and differ only in tint. Both caches also
 * remember failures as null. Filtering comes from sampler objects, so drawing a surface needs Bind
 * before it and Unbind before passes that rely on their textures' own settings.
 */
#include "app/desktop/GpuTextureCache.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace desktop {

namespace {

// Adds the size of each level's pixels to `bytes` without resetting it, so one counter can run
// over both maps of a pair.
GlTexture UploadMips(const art::TextureImage& image, bool srgb, std::size_t& bytes) {
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    // Four-byte texels meet this alignment at any width; setting it explicitly overrides whatever
    // an earlier upload left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint levels = static_cast<GLint>(image.levels.size());
    for (GLint level = 0; level < levels; ++level) {
        const art::MipLevel& mip = image.levels[static_cast<std::size_t>(level)];
        // With an sRGB format the GPU converts to linear on sampling. That suits colours but would
        // bend the directions stored in a normal map, hence the flag.
        glTexImage2D(GL_TEXTURE_2D, level, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, mip.width, mip.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, mip.rgba.data());
        bytes += mip.rgba.size();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is far beyond the chain uploaded, and a chain that stops short of
    // 1x1 would then count as incomplete. Ten levels give 9; the max keeps an empty image from
    // passing -1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(0, levels - 1));
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

GpuTextureCache::GpuTextureCache(art::ArtLibrary* library) : _library(library) {
    glGenSamplers(1, &_trilinear);
    glSamplerParameteri(_trilinear, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(_trilinear, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_trilinear, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(_trilinear, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Without the extension _maxAnisotropy stays 1, so SetAnisotropic cannot switch on and Bind
    // does not pick the sampler left at 0.
    if (HasGlExtension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_maxAnisotropy);
        glGenSamplers(1, &_anisotropicSampler);
        glSamplerParameteri(_anisotropicSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(_anisotropicSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(_anisotropicSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(_anisotropicSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Capped at 8: a driver offering 16 gets 8, one offering 4 gets 4.
        glSamplerParameterf(_anisotropicSampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(_maxAnisotropy, 8.0f));
    }
    CheckGlError("texture cache set-up");
}

// The samplers are plain GL names with no owning handle, so they are deleted by hand while the
// context is still current.
GpuTextureCache::~GpuTextureCache() {
    if (_trilinear != 0) glDeleteSamplers(1, &_trilinear);
    if (_anisotropicSampler != 0) glDeleteSamplers(1, &_anisotropicSampler);
}

// Dereferences _library unchecked; Find calls it only after ruling out null.
const GpuTexturePair* GpuTextureCache::Maps(const std::string& texture) {
    auto found = _textures.find(texture);
    if (found != _textures.end()) return found->second.get();
    std::unique_ptr<GpuTexturePair> pair;
    std::string error;
    if (const art::LoadedTexture* loaded = _library->Texture(texture, error)) {
        pair = std::make_unique<GpuTexturePair>();
        pair->colour = UploadMips(loaded->colour, true, pair->bytes);
        pair->normal = UploadMips(loaded->normal, false, pair->bytes);
        // Keeps the repeat size above zero, so a manifest value of 0 becomes 0.05.
        pair->metres = std::max(0.05f, _library->manifest().textures.at(texture).metres);
        _bytes += pair->bytes;
        CheckGlError("texture upload");
    } else {
        engine::Log::Error("renderer: texture '" + texture + "' cannot be loaded (" + error + "); drawn plain");
    }
    const GpuTexturePair* result = pair.get();
    _textures.emplace(texture, std::move(pair));
    return result;
}

const GpuSurface* GpuTextureCache::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = _surfaces.find(name);
    if (found != _surfaces.end()) return found->second.get();
    std::unique_ptr<GpuSurface> surface;
    // The missing library is reported once through the flag, not once per material. The null
    // stored below still spares later lookups of the same name.
    if (!_library) {
        if (!_missingLogged) {
            engine::Log::Warning("renderer: no generated art found; textured surfaces are drawn plain");
            _missingLogged = true;
        }
    } else if (auto entry = _library->manifest().materials.find(name); entry == _library->manifest().materials.end()) {
        engine::Log::Error("renderer: material texture '" + name + "' is not in the art; drawn plain");
    } else if (const GpuTexturePair* maps = Maps(entry->second.texture)) {
        surface = std::make_unique<GpuSurface>();
        // Points into _textures, whose entries are held by unique_ptr and so do not move when the
        // map grows.
        surface->maps = maps;
        const auto& tint = entry->second.tint;
        surface->tint = engine::Color{tint[0], tint[1], tint[2], 1.0f};
    }
    const GpuSurface* result = surface.get();
    _surfaces.emplace(name, std::move(surface));
    return result;
}

// Expects surface.maps to be set, as it is on each surface Find returns. A bound sampler overrides
// the texture's own filter and wrap settings, which UploadMips leaves at their defaults.
void GpuTextureCache::Bind(const GpuSurface& surface) const {
    const GLuint sampler = _anisotropic ? _anisotropicSampler : _trilinear;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, surface.maps->colour.get());
    glBindSampler(1, sampler);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, surface.maps->normal.get());
    glBindSampler(2, sampler);
    // Back to unit 0, so later glBindTexture calls that do not choose a unit leave these maps
    // alone.
    glActiveTexture(GL_TEXTURE0);
}

void GpuTextureCache::Unbind() {
    glBindSampler(1, 0);
    glBindSampler(2, 0);
}

}  // namespace desktop
