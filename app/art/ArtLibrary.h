#pragma once
// ArtLibrary: the desktop's view of the generated art folder. It reads the manifest at once and each mesh
// or texture on first request, keeping what it loaded (one copy however many objects use it). A missing or
// corrupt file is an error the caller gets back with the file named, never a crash; the library stays
// usable for the other entries.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/art/ArtManifest.h"
#include "app/art/MeshData.h"
#include "app/art/TextureImage.h"

namespace art {

struct LoadedTexture {
    TextureImage colour;
    TextureImage normal;
};

class ArtLibrary {
public:
    // The library over `folder`; nothing, with `error` set, when its manifest cannot be read.
    static std::optional<ArtLibrary> Open(const std::filesystem::path& folder, std::string& error);

    const ArtManifest& manifest() const { return _manifest; }
    const std::filesystem::path& folder() const { return _folder; }

    // The named mesh, loaded on first use; null with `error` set when it is unknown or its file is bad.
    const MeshData* Mesh(const std::string& name, std::string& error);
    // Both maps of the named texture, loaded on first use; null with `error` set as for Mesh.
    const LoadedTexture* Texture(const std::string& name, std::string& error);

private:
    std::filesystem::path _folder;
    ArtManifest _manifest;
    std::map<std::string, std::unique_ptr<MeshData>> _meshes;
    std::map<std::string, std::unique_ptr<LoadedTexture>> _textures;
};

}  // namespace art
