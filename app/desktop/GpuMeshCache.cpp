/*
 * Turns mesh data from built-in shapes, the generated art or OBJ text into OpenGL vertex arrays
 * and hands out pointers to them. Whatever the source, the data ends in Upload, which the
 * constructor calls for the shapes and the quad, and LoadArt and LoadObj call for named assets.
 * BoundsOf and ShapeOf go through Find, which loads on a miss, so even asking for bounds can read
 * a file and upload buffers. Nothing here evicts an entry, so a pointer from Find stays good as
 * long as the cache lives.
 */
#include "app/desktop/GpuMeshCache.h"

#include <cstddef>
#include <fstream>
#include <sstream>

#include "app/art/ArtPaths.h"
#include "app/desktop/ArtMeshes.h"
#include "app/soundgen/SoundPaths.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace desktop {

GpuMeshCache::GpuMeshCache() : GpuMeshCache(art::FindArtFolder(soundgen::ExecutableFolder())) {}

GpuMeshCache::GpuMeshCache(const std::filesystem::path& artFolder) {
    if (artFolder.empty()) {
        engine::Log::Warning("renderer: no generated art found (set SNIPER_ART); named meshes are read as OBJ files");
    } else {
        std::string error;
        // A failed open leaves _art empty, and Find takes that to mean every named mesh goes to
        // LoadObj.
        _art = art::ArtLibrary::Open(artFolder, error);
        if (!_art) engine::Log::Error("renderer: " + error + "; named meshes are read as OBJ files");
    }
    // Kinds not listed here keep null slots, and Find passes that null on as "no mesh".
    for (engine::MeshKind kind : {engine::MeshKind::Box, engine::MeshKind::Sphere, engine::MeshKind::Capsule,
                                  engine::MeshKind::Cylinder, engine::MeshKind::Plane}) {
        _primitives[0][static_cast<int>(kind)] = Upload(BuildPrimitive(kind, MeshDetail::Fine));
        // Only curved shapes have fewer segments to gain from. The coarse slots of Box and Plane
        // stay null, and Find falls back to the fine mesh for them.
        const bool round =
            kind == engine::MeshKind::Sphere || kind == engine::MeshKind::Capsule || kind == engine::MeshKind::Cylinder;
        if (round) _primitives[1][static_cast<int>(kind)] = Upload(BuildPrimitive(kind, MeshDetail::Coarse));
    }
    _quad = Upload(BuildQuad());
}

// The attribute locations set here (0 position, 1 normal, 2 uv, 12 bones, 13 weights) are a
// contract with the vertex shaders, so a change must be made on both sides.
std::unique_ptr<GpuMesh> GpuMeshCache::Upload(const MeshData& data) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->vertexArray = MakeVertexArray();
    mesh->vertices = MakeBuffer();
    mesh->indices = MakeBuffer();
    mesh->subMeshes = data.subMeshes;
    mesh->bounds = data.bounds;
    mesh->triangleCount = data.indices.size() / 3;
    // The vertex array must be bound first, since the index buffer binding and the attribute
    // set-up below are recorded in whichever one is current.
    glBindVertexArray(mesh->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Skinning needs exactly one SkinVertex per vertex. With any other count the mesh is uploaded
    // unskinned, because a shorter buffer would be read past its end when drawing.
    if (!data.skin.empty() && data.skin.size() == data.vertices.size()) {
        mesh->skin = MakeBuffer();
        mesh->binding = data.binding;
        // Rebinding GL_ARRAY_BUFFER here does not disturb attributes 0 to 2: each
        // glVertexAttribPointer call captured the buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, mesh->skin.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.skin.size() * sizeof(SkinVertex)), data.skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(12);
        // The indices go through the float variant of the call, so the shader receives them as a
        // vec4 and not as integers.
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<const void*>(offsetof(SkinVertex, bones)));
        glEnableVertexAttribArray(13);
        glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<const void*>(offsetof(SkinVertex, weights)));
    }
    // Unbound so that a later GL_ELEMENT_ARRAY_BUFFER binding elsewhere cannot replace this mesh's
    // index buffer.
    glBindVertexArray(0);
    CheckGlError("mesh upload");
    return mesh;
}

const GpuMesh* GpuMeshCache::Find(const engine::MeshRef& mesh, MeshDetail detail) {
    if (mesh.kind != engine::MeshKind::Asset) {
        const int index = static_cast<int>(mesh.kind);
        // The 7 must match the second dimension of _primitives; it keeps an out-of-range kind from
        // indexing past the array.
        if (index < 0 || index >= 7) return nullptr;
        if (detail == MeshDetail::Coarse && _primitives[1][index]) return _primitives[1][index].get();
        return _primitives[0][index].get();
    }
    if (mesh.asset.empty()) return nullptr;
    auto found = _assets.find(mesh.asset);
    if (found != _assets.end()) return found->second.get();
    // The manifest decides the source once. A mesh it lists that then fails to load is not retried
    // as an OBJ file.
    std::unique_ptr<GpuMesh> uploaded =
        _art && _art->manifest().meshes.contains(mesh.asset) ? LoadArt(mesh.asset) : LoadObj(mesh.asset);
    const GpuMesh* result = uploaded.get();
    // Stored even when null, so a broken asset is read and logged once instead of on every lookup.
    // The raw pointer is taken beforehand because the move empties `uploaded`; the mesh itself
    // stays put when the map rehashes.
    _assets.emplace(mesh.asset, std::move(uploaded));
    return result;
}

// Requires _art to be set, which Find checks before choosing this path.
std::unique_ptr<GpuMesh> GpuMeshCache::LoadArt(const std::string& name) {
    std::string error;
    const art::MeshData* source = _art->Mesh(name, error);
    if (source == nullptr) {
        engine::Log::Error("renderer: generated mesh '" + name + "' cannot be read: " + error + "; it draws nothing");
        return nullptr;
    }
    ArtMesh converted = FromArtMesh(*source);
    std::unique_ptr<GpuMesh> uploaded = Upload(converted.mesh);
    // One part is pushed per material, in order, so parts[i] describes sub-mesh i. A material
    // without a manifest entry would keep the white tint, and alpha is fixed at 1.
    for (const std::string& material : converted.materials) {
        ArtPartLook part{material, engine::Color::White()};
        // ReadManifest checked that every part's material is listed.
        if (auto entry = _art->manifest().materials.find(material); entry != _art->manifest().materials.end())
            part.tint = {entry->second.tint[0], entry->second.tint[1], entry->second.tint[2], 1.0f};
        uploaded->parts.push_back(std::move(part));
    }
    return uploaded;
}

std::unique_ptr<GpuMesh> GpuMeshCache::LoadObj(const std::string& name) {
    const std::string relative = "meshes/" + name + ".obj";
    const std::string path = engine::Assets::Root() + "/" + relative;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("renderer: mesh asset '" + name + "' is neither a generated mesh" +
                           (_art ? " in " + (_art->folder() / art::kManifestName).string() : std::string()) +
                           " nor a file (" + engine::Assets::DisplayPath(relative) + "); it draws nothing");
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    ObjParseResult parsed = ParseObj(text.str(), engine::Assets::DisplayPath(relative));
    // Parse errors are logged whether or not a mesh came out, so a file can report problems and
    // still be drawn.
    for (const std::string& error : parsed.errors) engine::Log::Error("renderer: " + error);
    return parsed.mesh ? Upload(*parsed.mesh) : nullptr;
}

engine::Bounds GpuMeshCache::BoundsOf(const engine::MeshRef& mesh) {
    const GpuMesh* gpu = Find(mesh);
    return gpu != nullptr ? gpu->bounds : engine::Bounds{};
}

// The bind pose is passed as a pointer into the cached mesh, so the result must not outlive this
// cache. An unskinned mesh has no bone names and gives null there.
AssetShape GpuMeshCache::ShapeOf(const engine::MeshRef& mesh) {
    const GpuMesh* gpu = Find(mesh);
    if (gpu == nullptr) return {};
    return {gpu->bounds, gpu->parts, gpu->binding.boneNames.empty() ? nullptr : &gpu->binding};
}

// firstIndex counts indices while GL wants a byte offset: a sub-mesh starting at index 36 begins
// at byte 144. The vertex array is left bound afterwards.
void GpuMeshCache::Draw(const GpuMesh& mesh, std::uint32_t subMesh) {
    if (subMesh >= mesh.subMeshes.size()) return;
    const SubMesh& part = mesh.subMeshes[subMesh];
    glBindVertexArray(mesh.vertexArray.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * sizeof(std::uint32_t)));
}

}  // namespace desktop
