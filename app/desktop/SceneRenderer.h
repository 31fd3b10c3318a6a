#pragma once
// SceneRenderer: draws a RenderFrame's world into the bound framebuffer: per view opaque geometry front to
// back, then the sky where nothing stands, decals, transparent geometry and particle billboards back to
// front; before the views, the sun's shadow map (back faces of the opaque casters, planes excepted) when the
// quality level allows shadows and the sun casts them. Lighting is the sun, up to four local lights and the
// ambient of the render settings (flat, three-colour or sky-derived), with fog by distance.
//
// Skinned characters bend in the vertex shader: their bone palettes sit in one float texture for the frame, and
// each instance names its first bone, so bodies of one mesh still share an instanced call.
//
// A software rasteriser pays per draw call and per triangle more than per pixel, so every run of one mesh
// is one instanced call, and round primitives under 40 px on screen (and all shadow casters) use their
// coarse cut. Quality changes only cost: the shadow map's size and filtering, and (through the render
// targets and the post pass) resolution and anti-aliasing.
//
// Owned by the desktop renderer; needs the GL context current.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/desktop/GlCore.h"
#include "app/desktop/GpuMeshCache.h"
#include "app/desktop/GpuTextureCache.h"
#include "app/desktop/RenderFrame.h"
#include "app/desktop/WaterPass.h"

namespace desktop {

struct SceneStats {
    int draws = 0;        // draw calls of the views (each draws a run of instances of one mesh)
    int instances = 0;    // mesh instances drawn by the views
    int shadowDraws = 0;  // draw calls into the shadow map
    int shadowInstances = 0;
    std::size_t shadowTriangles = 0;
    int particles = 0;
    std::size_t triangles = 0;
};

class SceneRenderer {
public:
    static constexpr int kBoneTextureWidth = 1024;  // texels per row of the bone palette texture
    static constexpr int kBoneTextureUnit = 7;      // clear of the material and shadow textures
    explicit SceneRenderer(GlslProfile profile);

    GpuMeshCache& meshes() { return _meshes; }
    GpuTextureCache& textures() { return _textures; }

    // Draws the frame into the bound framebuffer of `targetWidth` x `targetHeight` px; `pixelScale` (0..1]
    // maps the views' screen pixel rectangles onto it (the quality level's resolution scale). Leaves the
    // bound framebuffer bound. Without views it draws from an eye at the origin looking down +Z.
    void Render(const RenderFrame& frame, int targetWidth, int targetHeight, float pixelScale);

    const SceneStats& stats() const { return _stats; }
    // The shadow map's size in texels for a quality level (0: no shadows).
    static int ShadowMapSize(const engine::QualityLevel& level);

private:
    struct Prepared {
        const DrawItem* item;
        const GpuMesh* mesh;
        float distance;
        const GpuSurface* surface;
    };
    // Items of one mesh drawn with one instanced call: a software renderer pays per call, not per triangle.
    struct Batch {
        const GpuMesh* mesh;
        std::uint32_t subMesh;
        std::uint32_t first, count;  // instances
        bool mirrored;
        bool decal;
        float nearest;              // m from the eye to the batch's nearest item
        const GpuSurface* surface;  // textured: its maps are bound for the batch
    };
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float emission[4];  // w: flags (1 unlit, 2 receives shadows, 4 textured, 8 mesh UVs, 16 normal mapped)
        float skin[4];      // x: the first bone in the palette texture, -1 for a rigid mesh
        float surface[4];   // x: texture repeats per metre (world mapping) or per mesh repeat
    };

    void RenderShadowMap(const RenderFrame& frame, const ViewInfo& view, int size);
    void RenderView(const RenderFrame& frame, const ViewInfo& view, int x, int y, int width, int height,
                    bool clearColor);
    void SetSceneUniforms(const ShaderProgram& program, const RenderFrame& frame, const ViewInfo& view) const;
    // Appends the instances of `items` and their batches; runs of the same mesh share a batch (never one
    // before index `mergeFrom`).
    void AddBatches(std::span<const Prepared> items, std::size_t mergeFrom, bool normalMaps);
    // The textured surface of an item (null: plain colour).
    const GpuSurface* SurfaceOf(const DrawItem& item);
    void UploadInstances(GLuint buffer);
    void DrawBatches(std::span<const Batch> batches, GLuint instanceBuffer, bool blended);
    static void PointInstances(GLuint buffer, std::size_t firstInstance);
    void DrawParticles(const RenderFrame& frame, const ViewInfo& view);
    // Uploads the frame's bone palettes into the palette texture (kBoneTextureWidth texels a row, three per
    // bone) and binds it to kBoneTextureUnit for the skinned vertices.
    void UploadBones(const RenderFrame& frame);

    GpuMeshCache _meshes;
    GpuTextureCache _textures;
    WaterPass _water;
    ShaderProgram _geometry;
    ShaderProgram _shadow;
    ShaderProgram _sky;
    ShaderProgram _particle;
    GlVertexArray _emptyVertexArray;  // full-screen triangles take their corners from gl_VertexID

    GlFramebuffer _shadowFramebuffer;
    GlTexture _shadowTexture;
    int _shadowSize = 0;
    bool _shadowActive = false;
    engine::Matrix4x4 _shadowMatrix = engine::Matrix4x4::Identity();

    GlTexture _boneTexture;
    std::vector<float> _boneRows;

    GlVertexArray _particleArray;
    GlBuffer _particleVertices;
    GlBuffer _particleIndices;
    std::vector<float> _particleData;
    std::vector<std::size_t> _particleOrder;

    std::vector<Prepared> _opaque, _blended;
    std::vector<Instance> _instances;
    std::vector<Batch> _batches;
    GlBuffer _instanceBuffer;
    GlBuffer _shadowInstanceBuffer;
    SceneStats _stats;
};

}  // namespace desktop
