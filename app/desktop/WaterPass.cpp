/*
 * Draws water surfaces as flat grids that the vertex shader displaces, so the mesh data never
 * changes after construction. The constructor builds a fine and a coarse grid, and Draw picks one
 * for the whole frame. Draw sets the view, time, sun and fog uniforms once, then skips surfaces
 * outside the camera's layers or frustum and sets the wave and colour uniforms of each one left.
 * Both shaders work in world space, so wave length does not depend on a surface's scale.
 */
#include "app/desktop/WaterPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/AtmosphereUniforms.h"
#include "app/desktop/Frustum.h"
#include "app/desktop/SceneShaders.h"

namespace desktop {

namespace {

// Quads per side of the grid laid over each 10 x 10 m plane (scaled with it): enough for waves a few metres
// long on a pond; the cheapest quality takes the coarse grid (a software rasteriser pays per triangle).
constexpr int kFineCells = 64;
// At scale 1 a coarse cell is 10 / 24 = 0.42 m wide, about ten cells to the shorter 4.3 m wave;
// scaling a plane up stretches its cells but not the waves.
constexpr int kCoarseCells = 24;

// Grid coordinates of -0.5 to 0.5 become -5 to 5 m before the model matrix. Each phase is k *
// (distance along the direction - speed * time), so a crest moves at the given speed in world
// units per second. The slope is the derivative of the height: amplitude 0.1 on the 7 m wave gives
// at most 0.1 * 0.898 = 0.09. The normal is built from that slope alone. The 1e-6 keeps normalize
// from dividing by zero when a direction has no horizontal part, which then counts as +X.
const char* const kWaterVertex = R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uDirA;
uniform vec4 uDirB;
uniform vec4 uWaves;  // amplitude A, speed A, amplitude B, speed B
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out float vCrest;
const float kA = 6.2831853 / 7.0;  // wave numbers: 7 m and 4.3 m long
const float kB = 6.2831853 / 4.3;
void main() {
    vec3 world = (uModel * vec4(aGrid.x * 10.0, 0.0, aGrid.y * 10.0, 1.0)).xyz;
    vec2 dA = normalize(uDirA.xz + vec2(1e-6, 0.0));
    vec2 dB = normalize(uDirB.xz + vec2(1e-6, 0.0));
    float pA = kA * (dot(dA, world.xz) - uWaves.y * uTime);
    float pB = kB * (dot(dB, world.xz) - uWaves.w * uTime);
    float h = uWaves.x * sin(pA) + uWaves.z * sin(pB);
    vec2 slope = uWaves.x * kA * cos(pA) * dA + uWaves.z * kB * cos(pB) * dB;
    world.y += h;
    vWorld = world;
    vNormal = normalize(vec3(-slope.x, 1.0, -slope.y));
    float total = max(uWaves.x + uWaves.z, 1e-4);
    vCrest = h / total;  // -1 .. 1
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uEye, uFogColor, ApplyFog and Grade are not declared here, so the atmosphere source must come
// before this one in the program. The depth mix is 0 looking straight down on a crest (facing 1,
// vCrest 1), 0.25 in a trough seen from above and 0.8 in a trough at a grazing angle. Crest foam
// starts at vCrest 0.55: at 0.75 the smoothstep is 0.5 and adds 0.275. Foam is lit with at least
// 0.6, so it stays visible in the dark.
const char* const kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vCrest;
uniform vec3 uShallow;
uniform vec3 uDeep;
uniform vec3 uAmbient;
uniform int uSunOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uFoam;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    // Looking down into the water shows the shallow colour; grazing views and troughs the deep one.
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float depth = clamp(0.55 * (1.0 - facing) + 0.25 * (0.5 - 0.5 * vCrest), 0.0, 1.0);
    vec3 color = mix(uShallow, uDeep, depth);
    vec3 light = uAmbient;
    if (uSunOn == 1) {
        vec3 l = -uSunDirection;
        light += uSunColor * max(dot(n, l), 0.0) * 0.6;
        float glint = pow(max(dot(reflect(-l, n), v), 0.0), 80.0);
        color = color * light + uSunColor * glint * 0.8;
    } else {
        color *= light;
    }
    float fresnel = pow(1.0 - facing, 4.0);
    color = mix(color, uFogColor, fresnel * 0.35);
    float foam = smoothstep(0.55, 0.95, vCrest) * 0.55 + clamp(uFoam, 0.0, 5.0) * 0.04;
    color = mix(color, vec3(0.92, 0.95, 0.97) * max(light, vec3(0.6)), clamp(foam, 0.0, 0.8));
    fragColor = vec4(Grade(ApplyFog(color, vWorld)), 1.0);
}
)";

engine::Vector3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// Builds (cells + 1) squared shared vertices and six indices per cell: 24 cells give 625 vertices
// and 3456 indices. The count must be above zero, since the coordinates are divided by it.
WaterPass::Grid WaterPass::MakeGrid(int cells) {
    std::vector<float> vertices;
    vertices.reserve(static_cast<std::size_t>((cells + 1) * (cells + 1) * 2));
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            vertices.push_back(static_cast<float>(x) / static_cast<float>(cells) - 0.5f);
            vertices.push_back(static_cast<float>(z) / static_cast<float>(cells) - 0.5f);
        }
    }
    std::vector<unsigned int> indices;
    indices.reserve(static_cast<std::size_t>(cells * cells * 6));
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Vertices lie row by row, so the next row is cells + 1 further on: with 24 cells, x =
            // 2 and z = 1 give a = 27, b = 28, c = 52 and d = 53.
            const unsigned int a = static_cast<unsigned int>(z * (cells + 1) + x);
            const unsigned int b = a + 1, c = a + static_cast<unsigned int>(cells + 1), d = c + 1;
            // Counter-clockwise seen from above (+Y), like the engine's plane.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    Grid grid;
    grid.indexCount = static_cast<int>(indices.size());
    grid.array = MakeVertexArray();
    grid.vertices = MakeBuffer();
    grid.indices = MakeBuffer();
    glBindVertexArray(grid.array.get());
    glBindBuffer(GL_ARRAY_BUFFER, grid.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Bound while the vertex array is, which records it; that is why Draw binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grid.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return grid;
}

// Both grids exist from the start, so a change of quality needs no new upload.
WaterPass::WaterPass(GlslProfile profile)
    : _program("water", profile, {kWaterVertex}, {shaders::kAtmosphere, kWaterFragment}),
      _fine(MakeGrid(kFineCells)),
      _coarse(MakeGrid(kCoarseCells)) {}

void WaterPass::Draw(const RenderFrame& frame, const ViewInfo& view, const engine::Vector3& ambient) {
    // Reset before the early return, so a frame without water reports zero draws instead of the
    // previous count.
    _draws = 0;
    if (frame.water.empty() || !_program.valid()) return;
    const engine::RenderSettings& s = frame.atmosphere;
    _program.Use();
    _program.Set("uViewProjection", view.projection * view.view);
    // Waves repeat, so the phase's clock can wrap without a visible jump only at whole periods; an hour of
    // play keeps full float precision.
    _program.Set("uTime", static_cast<float>(std::fmod(frame.gameTime, 3600.0)));
    _program.Set("uAmbient", ambient);
    _program.Set("uSunOn", frame.sun.present ? 1 : 0);
    _program.Set("uSunDirection", frame.sun.direction);
    _program.Set("uSunColor", Rgb(frame.sun.color) * frame.sun.intensity);
    SetAtmosphereUniforms(_program, s, view.position);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The water is opaque and writes depth, so later passes that test depth are hidden behind it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // the waves may tilt a triangle past edge-on
    // The normal map setting doubles as the switch for the grid's detail.
    const Grid& grid = frame.quality.normalMaps ? _fine : _coarse;
    const Frustum frustum(view.projection * view.view);
    glBindVertexArray(grid.array.get());
    for (const WaterSurface& water : frame.water) {
        // Masking with 31 keeps the shift within the 32 bits: layer 4 tests bit 4, layer 33 would
        // test bit 1.
        if ((view.cullingMask & (1u << (water.layer & 31))) == 0) continue;
        // The waves lift the surface by at most their two amplitudes.
        if (!frustum.Sees(water.center, water.radius + std::abs(water.amplitudeA) + std::abs(water.amplitudeB)))
            continue;
        _program.Set("uModel", water.model);
        // glUniform4f writes to the program in use, so this relies on the Use call above. The
        // shader reads only x and z of a direction.
        glUniform4f(_program.Location("uDirA"), water.directionA.x, water.directionA.y, water.directionA.z, 0.0f);
        glUniform4f(_program.Location("uDirB"), water.directionB.x, water.directionB.y, water.directionB.z, 0.0f);
        glUniform4f(_program.Location("uWaves"), water.amplitudeA, water.speedA, water.amplitudeB, water.speedB);
        _program.Set("uShallow", Rgb(water.shallow));
        _program.Set("uDeep", Rgb(water.deep));
        _program.Set("uFoam", water.foamRange);
        glDrawElements(GL_TRIANGLES, grid.indexCount, GL_UNSIGNED_INT, nullptr);
        ++_draws;
    }
    glBindVertexArray(0);
    // Culling is switched back on for the passes that follow; the early return above comes before
    // any state is changed.
    glEnable(GL_CULL_FACE);
}

}  // namespace desktop
