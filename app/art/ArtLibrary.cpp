/*
 * Serves meshes and texture pairs by name from one folder. Opening reads only the manifest; each
 * lookup then tries its own cache, the manifest entry and finally the disk. Only a complete
 * success is cached, so a failed request goes back to the disk when it is repeated. Lookups change
 * the maps without a lock, so calls from several threads need one outside.
 */
#include "app/art/ArtLibrary.h"

#include "app/art/MeshFile.h"

namespace art {

std::optional<ArtLibrary> ArtLibrary::Open(const std::filesystem::path& folder, std::string& error) {
    auto manifest = ReadManifest(folder, error);
    if (!manifest) return std::nullopt;
    ArtLibrary library;
    library._folder = folder;
    library._manifest = std::move(*manifest);
    return library;
}

const MeshData* ArtLibrary::Mesh(const std::string& name, std::string& error) {
    if (auto found = _meshes.find(name); found != _meshes.end()) return found->second.get();
    const auto entry = _manifest.meshes.find(name);
    if (entry == _manifest.meshes.end()) {
        error = "no mesh named " + name + " in " + (_folder / kManifestName).string();
        return nullptr;
    }
    auto mesh = ReadMeshFile(_folder / entry->second.file, error);
    if (!mesh) return nullptr;
    // Mesh and manifest are separate files, so a sound mesh can still disagree with its entry.
    // Equal part counts let the two part lists be paired by index.
    if (mesh->skinned() != entry->second.skinned || mesh->parts.size() != entry->second.parts.size()) {
        error = (_folder / entry->second.file).string() + ": does not match its manifest entry";
        return nullptr;
    }
    // The map owns the mesh through a pointer, so the address handed out stays the same as more
    // entries are added.
    return _meshes.emplace(name, std::make_unique<MeshData>(std::move(*mesh))).first->second.get();
}

const LoadedTexture* ArtLibrary::Texture(const std::string& name, std::string& error) {
    if (auto found = _textures.find(name); found != _textures.end()) return found->second.get();
    const auto entry = _manifest.textures.find(name);
    if (entry == _manifest.textures.end()) {
        error = "no texture named " + name + " in " + (_folder / kManifestName).string();
        return nullptr;
    }
    auto colour = LoadTexture(_folder / entry->second.colour, TextureUsage::Colour, error);
    if (!colour) return nullptr;
    // If this map fails, the decoded colour map is dropped and nothing is cached.
    auto normal = LoadTexture(_folder / entry->second.normal, TextureUsage::Normal, error);
    if (!normal) return nullptr;
    auto loaded = std::make_unique<LoadedTexture>(LoadedTexture{std::move(*colour), std::move(*normal)});
    return _textures.emplace(name, std::move(loaded)).first->second.get();
}

}  // namespace art
