#include "app/desktop/GpuMeshCache.h"

#include <cstddef>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace desktop {

GpuMeshCache::GpuMeshCache() {
    for (engine::MeshKind kind : {engine::MeshKind::Box, engine::MeshKind::Sphere, engine::MeshKind::Capsule,
                                  engine::MeshKind::Cylinder, engine::MeshKind::Plane}) {
        _primitives[0][static_cast<int>(kind)] = Upload(BuildPrimitive(kind, MeshDetail::Fine));
        const bool round =
            kind == engine::MeshKind::Sphere || kind == engine::MeshKind::Capsule || kind == engine::MeshKind::Cylinder;
        if (round) _primitives[1][static_cast<int>(kind)] = Upload(BuildPrimitive(kind, MeshDetail::Coarse));
    }
    _quad = Upload(BuildQuad());
}

std::unique_ptr<GpuMesh> GpuMeshCache::Upload(const MeshData& data) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->vertexArray = MakeVertexArray();
    mesh->vertices = MakeBuffer();
    mesh->indices = MakeBuffer();
    mesh->subMeshes = data.subMeshes;
    mesh->bounds = data.bounds;
    mesh->triangleCount = data.indices.size() / 3;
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
    glBindVertexArray(0);
    CheckGlError("mesh upload");
    return mesh;
}

const GpuMesh* GpuMeshCache::Find(const engine::MeshRef& mesh, MeshDetail detail) {
    if (mesh.kind != engine::MeshKind::Asset) {
        const int index = static_cast<int>(mesh.kind);
        if (index < 0 || index >= 7) return nullptr;
        if (detail == MeshDetail::Coarse && _primitives[1][index]) return _primitives[1][index].get();
        return _primitives[0][index].get();
    }
    if (mesh.asset.empty()) return nullptr;
    auto found = _assets.find(mesh.asset);
    if (found != _assets.end()) return found->second.get();

    const std::string relative = "meshes/" + mesh.asset + ".obj";
    const std::string path = engine::Assets::Root() + "/" + relative;
    std::unique_ptr<GpuMesh> uploaded;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("renderer: mesh asset '" + mesh.asset + "' not found (" +
                           engine::Assets::DisplayPath(relative) + "); it draws nothing");
    } else {
        std::stringstream text;
        text << file.rdbuf();
        ObjParseResult parsed = ParseObj(text.str(), engine::Assets::DisplayPath(relative));
        for (const std::string& error : parsed.errors) engine::Log::Error("renderer: " + error);
        if (parsed.mesh) uploaded = Upload(*parsed.mesh);
    }
    const GpuMesh* result = uploaded.get();
    _assets.emplace(mesh.asset, std::move(uploaded));
    return result;
}

engine::Bounds GpuMeshCache::BoundsOf(const engine::MeshRef& mesh) {
    const GpuMesh* gpu = Find(mesh);
    return gpu != nullptr ? gpu->bounds : engine::Bounds{};
}

void GpuMeshCache::Draw(const GpuMesh& mesh, std::uint32_t subMesh) {
    if (subMesh >= mesh.subMeshes.size()) return;
    const SubMesh& part = mesh.subMeshes[subMesh];
    glBindVertexArray(mesh.vertexArray.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * sizeof(std::uint32_t)));
}

}  // namespace desktop
