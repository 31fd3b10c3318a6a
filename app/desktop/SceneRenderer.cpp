/*
 * Draws a gathered frame into whichever framebuffer is bound on entry. Render uploads the bone
 * matrices, draws the sun's shadow map if there is one, then draws each view: opaque batches,
 * water, sky, blended batches, particles. Items pass through one pipeline in both the shadow and
 * the view passes: culled into a Prepared list, sorted so that equal meshes are neighbours, turned
 * by AddBatches into instances and batches, uploaded, then drawn instanced. These lists are
 * members reused from pass to pass, so each pass clears them and finishes its draws before the
 * next begins.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "app/desktop/AtmosphereUniforms.h"
#include "app/desktop/Frustum.h"
#include "app/desktop/SceneShaders.h"

namespace desktop {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

// Sizes the fixed index buffer built in the constructor and caps what DrawParticles draws; the two
// must agree, or a draw would read indices past the buffer's end.
constexpr std::size_t kMaxParticles = 8192;
constexpr float kShadowDistance = 150.0f;  // m of the main view covered by the shadow map

Vector3 Rgb(Color c, float scale = 1.0f) {
    return Vector3{c.r, c.g, c.b} * scale;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// Fog comes first, so the sky's horizon takes the colour that fog gives. A horizon colour with
// alpha 0 counts as not set, and the sky colour is then moved 45% towards white: 0.2 becomes 0.2 +
// 0.8 * 0.45 = 0.56.
Vector3 HorizonColor(const engine::RenderSettings& s) {
    if (s.fog) return Rgb(s.fogColor);
    if (s.skyHorizonColor.a > 0.0f) return Rgb(s.skyHorizonColor);
    return Mix(Rgb(s.skyColor), Vector3::One(), 0.45f);
}

// The inverse transpose keeps normals perpendicular to their surface under uneven scale: with a
// scale of (2, 1, 1) a normal's x is multiplied by 0.5, not 2.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    return model.Inverse().Transpose();
}

// Fills in what depends on the window; position, direction, clip planes and field of view stay at
// the ViewInfo defaults. Width and height are in screen pixels, as for any other view's pixelRect.
void DefaultView(ViewInfo& view, int width, int height) {
    view.aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    view.projection = Matrix4x4::Perspective(view.fieldOfView, view.aspect, view.nearClip, view.farClip);
    view.pixelRect = engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    view.isMain = true;
}

}  // namespace

// 0 means no shadow map. Otherwise 100 becomes 256 and 8192 becomes 4096.
int SceneRenderer::ShadowMapSize(const engine::QualityLevel& level) {
    if (!level.shadows || level.shadowMapSize <= 0) return 0;
    return std::clamp(level.shadowMapSize, 256, 4096);
}

// _textures is built from _meshes.art(), so _meshes must be declared before it in the class:
// members are constructed in declaration order, whatever the order written here.
SceneRenderer::SceneRenderer(GlslProfile profile)
    : _textures(_meshes.art()),
      _water(profile),
      _geometry("geometry", profile, {shaders::kSkinning, shaders::kGeometryVertex},
                {shaders::kAtmosphere, shaders::kGeometryFragment}),
      _shadow("shadow", profile, {shaders::kSkinning, shaders::kShadowVertex}, {shaders::kShadowFragment}),
      _sky("sky", profile, {shaders::kSkyVertex}, {shaders::kAtmosphere, shaders::kSkyFragment}),
      _particle("particles", profile, {shaders::kParticleVertex}, {shaders::kAtmosphere, shaders::kParticleFragment}),
      _emptyVertexArray(MakeVertexArray()),
      _instanceBuffer(MakeBuffer()),
      _shadowInstanceBuffer(MakeBuffer()) {
    _particleArray = MakeVertexArray();
    _particleVertices = MakeBuffer();
    _particleIndices = MakeBuffer();
    // The vertex array records the attribute layout and the index buffer bound while it is
    // current, so DrawParticles needs just this one bind to get both back.
    glBindVertexArray(_particleArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, _particleVertices.get());
    // Per corner: centre, corner and size, colour, velocity, and look, seed and age.
    const GLsizei stride = 16 * sizeof(float);
    // The offsets add up to 3 + 3 + 4 + 3 + 3 = 16 floats and must match the order in which
    // DrawParticles writes them.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(10 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(13 * sizeof(float)));
    std::vector<std::uint32_t> indices;
    indices.reserve(kMaxParticles * 6);
    // Two triangles per quad: particle 1 owns vertices 4 to 7 and gets indices 4, 5, 6, 4, 6, 7.
    // The pattern does not depend on the particles, so it is uploaded once.
    for (std::uint32_t i = 0; i < kMaxParticles; ++i) {
        const std::uint32_t b = i * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleIndices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    CheckGlError("scene renderer set-up");
}

// The order matters: bones go first because the shadow and the geometry pass both skin from them,
// and the shadow map comes before the views that sample it. pixelScale turns screen pixels into
// target pixels and must not be 0, as the fallback view divides by it.
void SceneRenderer::Render(const RenderFrame& frame, int targetWidth, int targetHeight, float pixelScale) {
    _stats = {};
    // Remembered because the shadow pass binds a framebuffer of its own; it is bound again before
    // the views are drawn.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);

    std::vector<ViewInfo> fallback;
    const std::vector<ViewInfo>* views = &frame.views;
    if (views->empty()) {
        // No camera: the sky (and whatever stands in front of it) from an eye at the origin looking ahead.
        fallback.emplace_back();
        // Divided by the scale here because the loop below multiplies each pixelRect by it.
        DefaultView(fallback.back(), static_cast<int>(targetWidth / pixelScale),
                    static_cast<int>(targetHeight / pixelScale));
        views = &fallback;
    }
    // The shadow map is fitted to this view. If several are marked main the last wins; if none is,
    // the first view serves.
    const ViewInfo* main = &views->front();
    for (const ViewInfo& view : *views) {
        if (view.isMain) main = &view;
    }

    UploadBones(frame);
    // Cleared each frame, since _shadowTexture outlives the frame and would otherwise be sampled
    // with old contents.
    _shadowActive = false;
    const int shadowSize = ShadowMapSize(frame.quality);
    if (shadowSize > 0 && frame.sun.present && frame.sun.shadows && _shadow.valid()) {
        RenderShadowMap(frame, *main, shadowSize);
        _shadowActive = true;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    bool first = true;
    for (const ViewInfo& view : *views) {
        // Rounding the origin down and the size up leaves no gap between neighbours: at scale 0.5
        // a view 101 wide at 0 covers 51 pixels, and the next one, at 101, starts at 50. The size
        // is then cut to what is left of the target.
        const int x = static_cast<int>(std::floor(view.pixelRect.x * pixelScale));
        const int y = static_cast<int>(std::floor(view.pixelRect.y * pixelScale));
        const int w = std::min(targetWidth - x, static_cast<int>(std::ceil(view.pixelRect.width * pixelScale)));
        const int h = std::min(targetHeight - y, static_cast<int>(std::ceil(view.pixelRect.height * pixelScale)));
        // A skipped view does not use up the first flag, so the next one drawn still paints the
        // sky.
        if (w <= 0 || h <= 0) continue;
        // The first view paints the sky everywhere it draws; later full-screen views draw over it.
        const bool covers = x <= 0 && y <= 0 && w >= targetWidth && h >= targetHeight;
        // A later view smaller than the target, such as an inset, clears its own rectangle and
        // paints its own sky; a later full-size one keeps the colours and clears just the depth.
        RenderView(frame, view, x, y, w, h, first || !covers);
        first = false;
    }
    // RenderView leaves the scissor on, and it would clip whatever is drawn or cleared next.
    glDisable(GL_SCISSOR_TEST);
    CheckGlError("scene");
}

// Fits the sun's orthographic box to the main view, draws the casters' depth, and leaves in
// _shadowMatrix the transform RenderView passes on for the lookup. The shadow framebuffer is still
// bound on return, so Render has to bind its own again.
void SceneRenderer::RenderShadowMap(const RenderFrame& frame, const ViewInfo& view, int size) {
    if (_shadowSize != size || !_shadowTexture) {
        _shadowTexture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, _shadowTexture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns the result of the depth test, and linear filtering
        // blends those results instead of the depths.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        _shadowFramebuffer = MakeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture.get(), 0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so drawing and reading colour are turned off
        // for it to count as complete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        _shadowSize = size;
    }

    // Fit an orthographic box around the part of the main view the shadows cover.
    const Matrix4x4 inverse = (view.projection * view.view).Inverse();
    // A far clip of 1000 m is cut to 150 m, which spends the map's texels on the nearer part of
    // the view.
    const float far = std::min(view.farClip, kShadowDistance);
    Vector3 corners[8];
    int n = 0;
    for (float zView : {view.nearClip, far}) {
        // Depth of a view-space distance in clip space (the engine's projection maps near to -1, far to +1).
        const Vector4 clip = view.projection * Vector4{0, 0, zView, 1};
        // Gives the clip depth of this distance, so the four corners unprojected below lie on the
        // plane at exactly that distance, even where the view's own far plane is further out.
        const float ndcZ = clip.z / clip.w;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f}) corners[n++] = inverse.MultiplyPoint(Vector3{x, y, ndcZ});
    }
    // A sphere around the corners instead of a tight box: its radius does not change as the camera
    // turns, and rounding it up to whole metres hides float noise. The texel size then stays
    // constant, which the snapping below relies on.
    Vector3 center = Vector3::Zero();
    for (const Vector3& c : corners) center += c;
    center = center / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, center));
    radius = std::max(1.0f, std::ceil(radius));

    const Vector3 direction = frame.sun.direction;
    // LookAt needs an up vector that is not parallel to the direction, so a nearly vertical sun
    // uses the forward axis.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // The light's view is placed at the origin and holds just the rotation; the position enters
    // through the Ortho bounds. The texel grid therefore stays fixed in the world while the box
    // moves over it.
    Matrix4x4 lightView = Matrix4x4::LookAt(Vector3::Zero(), direction, up).Inverse();
    // Snap the centre to whole texels so the shadows' edges do not crawl as the camera turns.
    Vector3 lightCenter = lightView.MultiplyPoint3x4(center);
    // With radius 100 and a 2048 map a texel is 200 / 2048 = 0.0977 m, and a centre at x = 10.03
    // snaps down to 102 texels, 9.96.
    const float texel = 2.0f * radius / static_cast<float>(size);
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    const float depthReach = radius + 200.0f;  // casters up to 200 m beyond the box towards the sun
    const Matrix4x4 projection =
        Matrix4x4::Ortho(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius, lightCenter.y + radius,
                         lightCenter.z - depthReach, lightCenter.z + radius);
    _shadowMatrix = projection * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.get());
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // Set before the clear, because clearing depth obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Only back faces cast (half the triangles, and lit faces cannot shadow themselves); a slope-scaled offset
    // covers the rest.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    _shadow.Use();
    _shadow.Set("uLightViewProjection", _shadowMatrix);
    _shadow.Set("uBones", kBoneTextureUnit);
    // Built from the light's matrix, so casters outside the camera's view but inside the light's
    // box are still drawn.
    const Frustum frustum(_shadowMatrix);
    _opaque.clear();
    for (const DrawItem& item : frame.items) {
        // Planes are floors and water: their shadow would only fall under them.
        if (!item.castShadows || item.look.transparent || item.mesh.kind == engine::MeshKind::Plane) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        // Coarse detail is enough for a shadow. An item the cache has no mesh for casts none.
        if (const GpuMesh* mesh = _meshes.Find(item.mesh, MeshDetail::Coarse))
            _opaque.push_back({&item, mesh, 0.0f, nullptr});
    }
    // Brings equal meshes, parts and windings together so AddBatches can merge them. Distance
    // plays no part, since a depth-only pass gives the same map in any order.
    std::sort(_opaque.begin(), _opaque.end(), [](const Prepared& a, const Prepared& b) {
        return std::make_tuple(a.mesh, a.item->subMesh, a.item->mirrored) <
               std::make_tuple(b.mesh, b.item->subMesh, b.item->mirrored);
    });
    _instances.clear();
    _batches.clear();
    AddBatches(_opaque, 0, false);
    UploadInstances(_shadowInstanceBuffer.get());
    for (const Batch& batch : _batches) {
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(batch.mesh->vertexArray.get());
        PointInstances(_shadowInstanceBuffer.get(), batch.first);
        // firstIndex counts indices, while the draw call takes a byte offset, hence the factor 4
        // for 32-bit indices.
        const SubMesh& part = batch.mesh->subMeshes[batch.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * 4),
                                static_cast<GLsizei>(batch.count));
        ++_stats.shadowDraws;
        _stats.shadowInstances += static_cast<int>(batch.count);
        _stats.shadowTriangles += static_cast<std::size_t>(part.indexCount / 3) * batch.count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

// Puts the bone matrices into a float texture, one matrix row per texel, so a bone takes three
// texels and 100 bones take 1200 floats or 300 texels. The texture stays bound on its own unit for
// the shadow and geometry passes. With no bones the old contents remain, which is harmless as
// unskinned items carry a boneBase of -1.
void SceneRenderer::UploadBones(const RenderFrame& frame) {
    if (!_boneTexture) {
        _boneTexture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, _boneTexture.get());
        // Filtering would mix neighbouring matrix rows.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE0 + kBoneTextureUnit);
    glBindTexture(GL_TEXTURE_2D, _boneTexture.get());
    if (!frame.bones.empty()) {
        const std::size_t texels = frame.bones.size() / 4;
        // Rounded up to whole rows and padded with zeros: the upload reads complete rows and would
        // run past the end of frame.bones if given it directly.
        const std::size_t rows = (texels + kBoneTextureWidth - 1) / kBoneTextureWidth;
        _boneRows.assign(rows * kBoneTextureWidth * 4, 0.0f);
        std::copy(frame.bones.begin(), frame.bones.end(), _boneRows.begin());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBoneTextureWidth, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT,
                     _boneRows.data());
    }
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::SetSceneUniforms(const ShaderProgram& program, const RenderFrame& frame,
                                     const ViewInfo& view) const {
    program.Set("uViewProjection", view.projection * view.view);
    SetAtmosphereUniforms(program, frame.atmosphere, view.position);
}

// Draws one view into its rectangle. Opaque geometry comes first to fill the depth buffer, then
// water and sky, then what blends over them. clearColor false means an earlier view's picture
// stays, so neither the colour clear nor the sky is done; depth is cleared either way, as it
// belongs to the other camera.
void SceneRenderer::RenderView(const RenderFrame& frame, const ViewInfo& view, int x, int y, int width, int height,
                               bool clearColor) {
    const engine::RenderSettings& s = frame.atmosphere;
    glViewport(x, y, width, height);
    // glClear ignores the viewport, so the scissor is what keeps it inside this view's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const Matrix4x4 viewProjection = view.projection * view.view;
    const Vector3 horizon = HorizonColor(s);

    // The sky is drawn after the opaque geometry, at the far plane, so only the pixels it shows are shaded.
    auto drawSky = [&] {
        if (!clearColor || !_sky.valid()) return;
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal is needed: the sky lies at the far plane, the same depth as the cleared
        // buffer, and a strict test would reject it.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        _sky.Use();
        _sky.Set("uInverseViewProjection", viewProjection.Inverse());
        SetAtmosphereUniforms(_sky, s, view.position);
        // Clamp lets a NaN through, so a value that is not finite is replaced before it reaches
        // the shader.
        _sky.Set("uSunSize", std::isfinite(s.sunDiscSize) ? std::clamp(s.sunDiscSize, 0.0f, 10.0f) : 1.0f);
        // The clouds drift slowly on game time; the cheaper qualities take fewer octaves of noise.
        const float drift = static_cast<float>(std::fmod(frame.gameTime * 0.004, 1000.0));
        // Gives 2 to 4 octaves. The drift above wraps at 1000, after 250,000 s, and is reduced in
        // double before it becomes a float, so long game times do not make it jerky.
        const int octaves = 2 + (frame.quality.normalMaps ? 1 : 0) + (frame.quality.bloom ? 1 : 0);
        glUniform4f(_sky.Location("uClouds"), std::isfinite(s.cloudCover) ? std::clamp(s.cloudCover, 0.0f, 1.0f) : 0.0f,
                    static_cast<float>(octaves), drift, drift * 0.6f);
        _sky.SetRgb("uCloudColor", s.cloudColor);
        _sky.Set("uZenith", Rgb(s.skyColor));
        _sky.Set("uHorizon", horizon);
        _sky.Set("uGround", Mix(horizon, Rgb(s.ambientGroundColor) + Rgb(s.skyColor, 0.3f), 0.5f));
        _sky.Set("uSunOn", frame.sun.present ? 1 : 0);
        _sky.Set("uSunDirection", frame.sun.direction);
        // The intensity is capped at 2 for the sky alone; the geometry below gets the full value.
        _sky.Set("uSunColor", Rgb(frame.sun.color, std::min(frame.sun.intensity, 2.0f)));
        glBindVertexArray(_emptyVertexArray.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    };
    if (clearColor) {
        // Behind everything, in case the sky's pass cannot run.
        glClearColor(s.skyColor.r, s.skyColor.g, s.skyColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!_geometry.valid()) {
        drawSky();
        return;
    }

    // Sort what this view sees: opaque front to back (the depth test then skips hidden pixels), blended back
    // to front, decals before other blended surfaces at the same distance.
    _opaque.clear();
    _blended.clear();
    const Frustum frustum(viewProjection);
    // Round primitives smaller than this many pixels on screen are drawn coarse.
    constexpr float kFineFromPixels = 40.0f;
    // For 1080 pixels and 60 degrees this is 1080 / (2 * tan 30) = 935. A sphere of radius 0.5
    // then measures about 47 pixels at 20 m and is drawn fine, but 31 pixels at 30 m and is drawn
    // coarse.
    const float pixelsPerRadian =
        static_cast<float>(height) / (2.0f * std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f));
    const float drawDistance =
        std::isfinite(frame.quality.drawDistance) ? std::max(frame.quality.drawDistance, 1.0f) : view.farClip;
    for (const DrawItem& item : frame.items) {
        // Masking the layer keeps the shift within 0 to 31; layer 33 tests bit 1.
        if ((view.cullingMask & (1u << (item.layer & 31))) == 0) continue;
        if (!frustum.Sees(item.center, item.radius)) continue;
        const float distance = Vector3::Distance(item.center, view.position);
        // Measured to the near side of the bounding sphere, so a large object stays until all of
        // it is out of range.
        if (distance - item.radius > drawDistance) continue;
        // The floor of 0.01 avoids dividing by zero when the eye is at the item's centre.
        const float pixels = 2.0f * item.radius / std::max(distance, 0.01f) * pixelsPerRadian;
        const GpuMesh* mesh = _meshes.Find(item.mesh, pixels < kFineFromPixels ? MeshDetail::Coarse : MeshDetail::Fine);
        if (mesh == nullptr) continue;
        (item.look.transparent ? _blended : _opaque).push_back({&item, mesh, distance, SurfaceOf(item)});
    }
    // Opaque items grouped by surface and mesh (one call per group; a change of textures splits a batch),
    // the groups front to back; blended ones strictly back to front, with runs of one mesh merged (instances
    // draw in order).
    std::sort(_opaque.begin(), _opaque.end(), [](const Prepared& a, const Prepared& b) {
        // Surfaces and meshes compare by address: the order between groups means nothing, it just
        // makes equal ones neighbours. Distance comes last, so instances within a group run near
        // to far.
        return std::make_tuple(a.surface, a.mesh, a.item->subMesh, a.item->mirrored, a.distance) <
               std::make_tuple(b.surface, b.mesh, b.item->subMesh, b.item->mirrored, b.distance);
    });
    std::sort(_blended.begin(), _blended.end(), [](const Prepared& a, const Prepared& b) {
        // Decals go before the other blended items whatever their distance, so glass or smoke in
        // front of them blends over them.
        if (a.item->look.decal != b.item->look.decal) return a.item->look.decal;
        return a.distance > b.distance;
    });
    _instances.clear();
    _batches.clear();
    AddBatches(_opaque, 0, frame.quality.normalMaps);
    // Marks where the opaque batches end. Reordering them next is harmless because each batch
    // carries the index of its first instance. The blended batches are added after that sort,
    // since their back-to-front order must not change.
    const std::size_t opaqueBatches = _batches.size();
    // Front to back by batch, but batches of one surface kept together so its maps are bound once.
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
        return std::make_tuple(a.surface, a.nearest) < std::make_tuple(b.surface, b.nearest);
    });
    // Merging starts at opaqueBatches, so a blended item cannot join the last opaque batch and be
    // drawn without blending.
    AddBatches(_blended, opaqueBatches, frame.quality.normalMaps);
    // One upload serves both the opaque and the blended draws of this view.
    UploadInstances(_instanceBuffer.get());

    _geometry.Use();
    SetSceneUniforms(_geometry, frame, view);
    // Ambient light by the render settings' mode. A flat colour is used as given (a map's lighting component
    // leaves the intensity at 0 by default, which must not black out its shadows); the others are scaled.
    const float ambientScale =
        s.ambientMode == engine::AmbientMode::Flat ? 1.0f : std::clamp(s.ambientIntensity, 0.0f, 8.0f);
    Vector3 sky, equator, ground;
    // Flat uses one colour for all three directions, Trilight takes three from the settings, and
    // Skybox derives them from the sky and horizon colours.
    switch (s.ambientMode) {
        case engine::AmbientMode::Flat:
            sky = equator = ground = Rgb(s.ambientLight);
            break;
        case engine::AmbientMode::Trilight:
            sky = Rgb(s.ambientLight);
            equator = Rgb(s.ambientEquatorColor);
            ground = Rgb(s.ambientGroundColor);
            break;
        case engine::AmbientMode::Skybox:
            // Light from the sky itself: its colour above, the horizon's around, a dim bounce below.
            sky = Rgb(s.skyColor, 0.55f);
            equator = horizon * 0.42f;
            ground = Mix(Rgb(s.ambientGroundColor), horizon, 0.3f) * 0.6f;
            break;
    }
    _geometry.Set("uAmbientSky", sky * ambientScale);
    _geometry.Set("uAmbientEquator", equator * ambientScale);
    _geometry.Set("uAmbientGround", ground * ambientScale);
    _geometry.Set("uSunOn", frame.sun.present ? 1 : 0);
    _geometry.Set("uSunDirection", frame.sun.direction);
    _geometry.Set("uSunColor", Rgb(frame.sun.color, frame.sun.intensity));
    _geometry.Set("uShadowOn", _shadowActive ? 1 : 0);
    _geometry.Set("uShadowTaps", std::clamp(frame.quality.shadowFilter, 1, 9));
    // Unit 0 holds the shadow map, 1 and 2 the surface maps, and the bone texture has its own
    // unit; _textures.Bind has to use the same numbers.
    _geometry.Set("uAlbedo", 1);
    _geometry.Set("uNormalMap", 2);
    _textures.SetAnisotropic(frame.quality.antiAliasing >= 4);
    _geometry.Set("uShadowTexel", _shadowSize > 0 ? 1.0f / static_cast<float>(_shadowSize) : 0.0f);
    _geometry.Set("uShadowMatrix", _shadowMatrix);
    _geometry.Set("uShadowMap", 0);
    _geometry.Set("uBones", kBoneTextureUnit);
    glActiveTexture(GL_TEXTURE0);
    // Without shadows this frame, nothing is bound, so last frame's map cannot be sampled.
    glBindTexture(GL_TEXTURE_2D, _shadowActive ? _shadowTexture.get() : 0);
    const int locals = static_cast<int>(std::min(frame.localLights.size(), RenderFrame::kMaxLocalLights));
    _geometry.Set("uLocalCount", locals);
    // Four lights of four floats each, tied to kMaxLocalLights and to the count of 4 in the
    // uploads below; raising the limit means changing all of them. Unused lights are sent as
    // zeros.
    float positionRange[16] = {}, color[16] = {}, directionCos[16] = {};
    for (int i = 0; i < locals; ++i) {
        const LocalLight& l = frame.localLights[i];
        // The fourth component carries the range and the cone's cosine, saving separate uniforms.
        // Intensity is multiplied into the colour here. A point light's -2 lies below any real
        // cosine.
        const float values[3][4] = {{l.position.x, l.position.y, l.position.z, l.range},
                                    {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1},
                                    {l.direction.x, l.direction.y, l.direction.z, l.spotCos}};
        std::copy(values[0], values[0] + 4, positionRange + i * 4);
        std::copy(values[1], values[1] + 4, color + i * 4);
        std::copy(values[2], values[2] + 4, directionCos + i * 4);
    }
    glUniform4fv(_geometry.Location("uLocalPositionRange"), 4, positionRange);
    glUniform4fv(_geometry.Location("uLocalColor"), 4, color);
    glUniform4fv(_geometry.Location("uLocalDirectionCos"), 4, directionCos);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const std::span<const Batch> all(_batches);
    DrawBatches(all.first(opaqueBatches), _instanceBuffer.get(), false);
    // Drawn after the opaque items so their depth hides it, and before the sky.
    _water.Draw(frame, view, Mix(equator, sky, 0.7f) * ambientScale);
    drawSky();
    // The water and sky passes use their own programs, and the sky turns culling off, so both are
    // set again before the blended batches.
    _geometry.Use();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but do not write depth, so they cannot cut
    // out what is drawn after them.
    glDepthMask(GL_FALSE);
    DrawBatches(all.subspan(opaqueBatches), _instanceBuffer.get(), true);
    DrawParticles(frame, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Null means a plain colour. The pointer is also a sort and batch key, so items with the same
// texture name should get the same surface back.
const GpuSurface* SceneRenderer::SurfaceOf(const DrawItem& item) {
    return item.look.texture.empty() ? nullptr : _textures.Find(item.look.texture);
}

// Appends one instance per item and either extends the last batch or starts a new one, so the
// items must already be sorted: a run A A B A gives batches of 2, 1 and 1. Batches before index
// mergeFrom are left untouched. An item whose subMesh the mesh does not have is dropped.
void SceneRenderer::AddBatches(std::span<const Prepared> items, std::size_t mergeFrom, bool normalMaps) {
    for (const Prepared& p : items) {
        const DrawItem& item = *p.item;
        if (item.subMesh >= p.mesh->subMeshes.size()) continue;
        Instance instance{};
        std::copy(item.model.m, item.model.m + 16, instance.model);
        const Matrix4x4 normal = NormalMatrix(item.model);
        // Written column by column, the order in which the three normal attributes in
        // PointInstances read it.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) instance.normal[column * 3 + row] = normal(row, column);
        Color c = item.look.color;
        // Bits packed into one float: 1 unlit, 2 receives shadows, 4 textured, 8 the mesh's own
        // UVs, 16 normal maps. A lit, textured primitive that receives shadows with normal maps on
        // has 2 + 4 + 16 = 22. Integers this small are exact in a float.
        int flags = (item.look.unlit ? 1 : 0) | (item.receiveShadows ? 2 : 0);
        if (p.surface != nullptr) {
            // The art material's tint over its colour map, under the material's own colour (a generated
            // mesh's parts come with their tint already in their colour).
            const bool meshUvs = item.mesh.kind == engine::MeshKind::Asset;
            if (!meshUvs) c = Color{c.r * p.surface->tint.r, c.g * p.surface->tint.g, c.b * p.surface->tint.b, c.a};
            flags |= 4 | (meshUvs ? 8 : 0) | (normalMaps ? 16 : 0);
            // A scale on the texture coordinates: maps with metres = 2 give 0.5, while a mesh with
            // its own UVs uses them unscaled.
            instance.surface[0] = meshUvs ? 1.0f : 1.0f / p.surface->maps->metres;
        }
        instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b, instance.color[3] = c.a;
        const Color& e = item.look.emission;
        instance.emission[0] = e.r, instance.emission[1] = e.g, instance.emission[2] = e.b;
        instance.emission[3] = static_cast<float>(flags);
        instance.skin[0] = static_cast<float>(item.boneBase);
        const auto index = static_cast<std::uint32_t>(_instances.size());
        _instances.push_back(instance);
        // A batch is drawn as one contiguous run with one set of states, so anything that would
        // need another bind, winding or offset starts a new batch. The last condition checks that
        // the run really ends where this instance was added.
        if (_batches.size() > mergeFrom) {
            Batch& last = _batches.back();
            if (last.mesh == p.mesh && last.subMesh == item.subMesh && last.mirrored == item.mirrored &&
                last.decal == item.look.decal && last.surface == p.surface && last.first + last.count == index) {
                ++last.count;
                // Kept as the smallest distance, because RenderView orders the opaque batches by
                // it.
                last.nearest = std::min(last.nearest, p.distance);
                continue;
            }
        }
        _batches.push_back({p.mesh, item.subMesh, index, 1, item.mirrored, item.look.decal, p.distance, p.surface});
    }
}

// Replaces the buffer's whole storage each time, so the driver can hand out new memory instead of
// waiting for draws that still read the old data.
void SceneRenderer::UploadInstances(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
}

// The batch's vertex array must be bound first, as the pointers are recorded in it. A batch whose
// first instance is 10 starts 10 * sizeof(Instance) bytes into the buffer.
void SceneRenderer::PointInstances(GLuint buffer, std::size_t firstInstance) {
    // GL 3.3 has no base instance: each batch points the per-instance attributes at its own run.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Instance);
    const std::size_t base = firstInstance * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix takes one location per column: 3 to 6 for the model with 16-byte columns, 7 to 9
    // for the normals with 12-byte ones. These numbers must match the vertex shaders, and 15 is
    // the last location GL guarantees.
    for (GLuint column = 0; column < 4; ++column) attribute(3 + column, 4, offsetof(Instance, model) + column * 16);
    for (GLuint column = 0; column < 3; ++column) attribute(7 + column, 3, offsetof(Instance, normal) + column * 12);
    attribute(10, 4, offsetof(Instance, color));
    attribute(11, 4, offsetof(Instance, emission));
    attribute(14, 4, offsetof(Instance, skin));
    attribute(15, 4, offsetof(Instance, surface));
}

// Draws the batches in the order given and binds a surface just when it differs from the last one
// bound. A batch without a surface leaves the earlier maps in place; its instances lack the
// textured flag. The caller sets program, blending and depth state.
void SceneRenderer::DrawBatches(std::span<const Batch> batches, GLuint instanceBuffer, bool blended) {
    // The amounts are set once here; the loop switches the offset on and off per batch.
    glPolygonOffset(-1.0f, -4.0f);
    const GpuSurface* bound = nullptr;
    for (const Batch& batch : batches) {
        if (batch.surface != nullptr && batch.surface != bound) {
            _textures.Bind(*batch.surface);
            bound = batch.surface;
        }
        // The engine's left-handed projection shows outward faces clockwise; mirrored objects flip that.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        // Decals sit on the surface below them: pulled towards the eye just enough to win the depth test.
        if (blended && batch.decal)
            glEnable(GL_POLYGON_OFFSET_FILL);
        else
            glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(batch.mesh->vertexArray.get());
        PointInstances(instanceBuffer, batch.first);
        const SubMesh& part = batch.mesh->subMeshes[batch.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * 4),
                                static_cast<GLsizei>(batch.count));
        ++_stats.draws;
        _stats.instances += static_cast<int>(batch.count);
        _stats.triangles += static_cast<std::size_t>(part.indexCount / 3) * batch.count;
    }
    // Restores the clockwise winding and no offset that later passes such as the water expect; a
    // last batch that was mirrored would otherwise leave culling reversed.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
    if (bound != nullptr) GpuTextureCache::Unbind();
}

// Builds camera-facing quads for the nearest particles and draws them in two calls, blended then
// additive, from one buffer. It relies on RenderView having turned blending on and depth writes
// off, so particles are hidden by solid geometry but not by each other.
void SceneRenderer::DrawParticles(const RenderFrame& frame, const ViewInfo& view) {
    if (frame.particles.empty() || !_particle.valid()) return;
    auto additive = [](engine::ParticleLook look) {
        return look == engine::ParticleLook::Glow || look == engine::ParticleLook::Spark;
    };
    // Squared distance sorts the same way and saves the square root.
    auto distance2 = [&](std::size_t i) { return (frame.particles[i].position - view.position).SqrMagnitude(); };
    _particleOrder.resize(frame.particles.size());
    for (std::size_t i = 0; i < frame.particles.size(); ++i) _particleOrder[i] = i;
    // Over the cap, the nearest stay: a storm of far impacts must not cost more than the budget.
    if (_particleOrder.size() > kMaxParticles) {
        // Moves the nearest 8192 to the front without sorting the rest, which is cheaper than a
        // full sort; with 10,000 particles the furthest 1,808 are dropped.
        std::nth_element(_particleOrder.begin(), _particleOrder.begin() + static_cast<std::ptrdiff_t>(kMaxParticles),
                         _particleOrder.end(),
                         [&](std::size_t a, std::size_t b) { return distance2(a) < distance2(b); });
        _particleOrder.resize(kMaxParticles);
    }
    // Blended ones back to front, then the additive ones (whose order does not matter).
    std::sort(_particleOrder.begin(), _particleOrder.end(), [&](std::size_t a, std::size_t b) {
        const bool addA = additive(frame.particles[a].look), addB = additive(frame.particles[b].look);
        // True when just b is additive, which puts a, the blended one, first.
        if (addA != addB) return addB;
        return distance2(a) > distance2(b);
    });
    _particleData.clear();
    // Counts the blended particles at the front of the order; this is where the two draw calls
    // split the index buffer.
    std::size_t blended = 0;
    static constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (std::size_t index : _particleOrder) {
        const ParticleSprite& p = frame.particles[index];
        if (!additive(p.look)) ++blended;
        const float look = static_cast<float>(p.look);
        for (const auto& corner : kCorners) {
            // The four corners repeat the particle's data and differ just in the corner offset.
            // The order must match the attribute offsets set in the constructor.
            _particleData.insert(_particleData.end(), {p.position.x, p.position.y, p.position.z, corner[0], corner[1],
                                                       p.size, p.color.r, p.color.g, p.color.b, p.color.a, p.velocity.x,
                                                       p.velocity.y, p.velocity.z, look, p.seed, p.age});
        }
    }
    _particle.Use();
    SetSceneUniforms(_particle, frame, view);
    // The camera's right, up and forward axes in world space are the first three rows of the view matrix.
    const Vector4 right = view.view.GetRow(0), up = view.view.GetRow(1), forward = view.view.GetRow(2);
    _particle.Set("uCameraRight", right.ToVector3());
    _particle.Set("uCameraUp", up.ToVector3());
    _particle.Set("uCameraForward", forward.ToVector3());
    // Uses the view's height in screen pixels, not the scaled target's, so the minimum size below
    // is in screen pixels too. Limiting the field of view to 1 to 179 degrees keeps the tangent
    // away from zero and infinity.
    _particle.Set("uPixelsPerRadian",
                  std::max(1.0f, view.pixelRect.height) /
                      (2.0f * std::tan(std::clamp(view.fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f)));
    _particle.Set("uMinPixels", 2.5f);
    // The corners run counter-clockwise while front faces are clockwise, so culling could drop the
    // quads.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_particleArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, _particleVertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)), _particleData.data(),
                 GL_STREAM_DRAW);
    if (blended > 0) {
        _particle.Set("uAdditive", 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(blended * 6), GL_UNSIGNED_INT, nullptr);
    }
    // The additive particles follow directly in the same index buffer: after 100 blended ones
    // their indices start at byte 100 * 6 * 4 = 2400.
    if (blended < _particleOrder.size()) {
        _particle.Set("uAdditive", 1);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((_particleOrder.size() - blended) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(blended * 6 * sizeof(std::uint32_t)));
        // Puts back the blend function RenderView set.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Added up over the views, so a particle drawn in two views counts twice.
    _stats.particles += static_cast<int>(_particleOrder.size());
    glBindVertexArray(0);
}

}  // namespace desktop
