#include "app/desktop/SceneShaders.h"

namespace desktop::shaders {

// Fog and the shared uniforms of every pass that shades world positions.
const char* const kFog = R"(
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
vec3 ApplyFog(vec3 color, float dist) {
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-3);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else if (uFogMode == 3) { float d = uFogParams.x * dist; f = exp(-d * d); }
    return mix(uFogColor, color, clamp(f, 0.0, 1.0));
}
)";

// Skinning: a skinned vertex's bone indices (12) and weights (13); the instance's first bone in the palette
// (14, x; -1 for rigid meshes). The palette holds three texels per bone, the rows of a 3 x 4 matrix, 1024
// texels a row (SceneRenderer::kBoneTextureWidth).
const char* const kSkinning = R"(
layout(location = 12) in vec4 aBoneIndices;
layout(location = 13) in vec4 aBoneWeights;
layout(location = 14) in vec4 iSkin;
uniform highp sampler2D uBones;
mat4 BoneMatrix(float bone) {
    int t = (int(iSkin.x + 0.5) + int(bone + 0.5)) * 3;
    vec4 r0 = texelFetch(uBones, ivec2(t % 1024, t / 1024), 0);
    vec4 r1 = texelFetch(uBones, ivec2((t + 1) % 1024, (t + 1) / 1024), 0);
    vec4 r2 = texelFetch(uBones, ivec2((t + 2) % 1024, (t + 2) / 1024), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}
mat4 SkinMatrix() {
    if (iSkin.x < -0.5) return mat4(1.0);
    return BoneMatrix(aBoneIndices.x) * aBoneWeights.x + BoneMatrix(aBoneIndices.y) * aBoneWeights.y +
           BoneMatrix(aBoneIndices.z) * aBoneWeights.z + BoneMatrix(aBoneIndices.w) * aBoneWeights.w;
}
)";

// Per instance: the model matrix (locations 3-6), the normal matrix (7-9), the colour (10) and the emission
// with the flags in w (11: 1 unlit, 2 receives shadows).
const char* const kGeometryVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out int vFlags;
void main() {
    mat4 skin = SkinMatrix();
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * (skin * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * (mat3(skin) * aNormal);
    vShadow = uShadowMatrix * world;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vFlags = int(iEmission.w + 0.5);
    gl_Position = uViewProjection * world;
}
)";

const char* const kGeometryFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in int vFlags;
uniform vec3 uEye;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uSunOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowWide;
uniform int uLocalCount;
uniform vec4 uLocalPositionRange[4];
uniform vec4 uLocalColor[4];
uniform vec4 uLocalDirectionCos[4];
out vec4 fragColor;

float Shadow(float slope) {
    if (uShadowOn == 0 || (vFlags & 2) == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= uShadowTexel * (1.5 + 3.0 * slope);
    // Hardware comparison filtering gives 2x2 taps per lookup.
    float lit = texture(uShadowMap, p);
    if (uShadowWide == 1) {
        float o = uShadowTexel * 1.5;
        lit = (lit * 2.0 + texture(uShadowMap, p + vec3(o, o, 0.0)) + texture(uShadowMap, p + vec3(-o, o, 0.0)) +
               texture(uShadowMap, p + vec3(o, -o, 0.0)) + texture(uShadowMap, p + vec3(-o, -o, 0.0))) / 6.0;
    }
    return lit;
}

void main() {
    vec3 color = vColor.rgb;
    if ((vFlags & 1) == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float up = clamp(n.y, -1.0, 1.0);
        vec3 light = up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
        if (uSunOn == 1) {
            float nl = dot(n, -uSunDirection);
            if (nl > 0.0) light += uSunColor * nl * Shadow(1.0 - nl);
        }
        for (int i = 0; i < uLocalCount; ++i) {
            vec3 toLight = uLocalPositionRange[i].xyz - vWorld;
            float dist = length(toLight);
            vec3 l = toLight / max(dist, 1e-4);
            float fall = clamp(1.0 - (dist * dist) / (uLocalPositionRange[i].w * uLocalPositionRange[i].w), 0.0, 1.0);
            fall *= fall;
            float cone = dot(-l, uLocalDirectionCos[i].xyz);
            if (uLocalDirectionCos[i].w > -1.5) fall *= smoothstep(uLocalDirectionCos[i].w, uLocalDirectionCos[i].w + 0.05, cone);
            light += uLocalColor[i].rgb * max(dot(n, l), 0.0) * fall;
        }
        color *= light;
        // A soft shoulder instead of a hard clip: sunlit snow keeps its shading instead of going flat white.
        vec3 over = max(color - 0.8, 0.0);
        color = min(color, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    }
    color += vEmission;
    fragColor = vec4(ApplyFog(color, distance(vWorld, uEye)), vColor.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * (SkinMatrix() * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uSunOn;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0)))
                              : mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    if (uSunOn == 1) {
        float s = max(dot(dir, -uSunDirection), 0.0);
        color += uSunColor * (pow(s, 600.0) * 1.5 + pow(s, 12.0) * 0.15);
    }
    fragColor = vec4(color, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aCornerSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCenter + (uCameraRight * aCornerSize.x + uCameraUp * aCornerSize.y) * aCornerSize.z;
    vCorner = aCornerSize.xy * 2.0;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.5, 1.0, r));
    if (a <= 0.002) discard;
    fragColor = vec4(ApplyFog(vColor.rgb, distance(vWorld, uEye)), a);
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Gathers a disc of samples around each pixel whose radius is the pixel's circle of confusion. A sample
// counts only as far as its own blur reaches this pixel, so a sharp subject does not smear into the
// blurred background behind it.
const char* const kDepthOfFieldFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform float uNear;
uniform float uFar;
uniform float uFocus;
uniform float uStrength;
uniform float uMaxRadius;
out vec4 fragColor;
float LinearDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}
float Coc(vec2 uv) {
    float z = LinearDepth(texture(uDepth, uv).r);
    return clamp(uStrength * abs(z - uFocus) / max(z, 1e-3), 0.0, 1.0) * uMaxRadius;
}
void main() {
    vec4 center = texture(uColor, vUv);
    float coc = Coc(vUv);
    if (coc < 0.5) {
        fragColor = center;
        return;
    }
    vec3 sum = center.rgb;
    float total = 1.0;
    const int kTaps = 16;
    for (int i = 0; i < kTaps; ++i) {
        float t = (float(i) + 0.5) / float(kTaps);
        float angle = float(i) * 2.39996;
        vec2 offset = vec2(cos(angle), sin(angle)) * sqrt(t) * coc;
        vec2 uv = vUv + offset * uTexel;
        float reach = Coc(uv);
        float w = clamp(reach - length(offset) + 1.0, 0.0, 1.0);
        sum += texture(uColor, uv).rgb * w;
        total += w;
    }
    fragColor = vec4(sum / total, 1.0);
}
)";

// Edge smoothing after the picture is finished: where the brightness changes sharply, blend along the edge's
// direction (found from the four diagonal neighbours), falling back to the narrower blend when the wider
// one would bring in a brightness the neighbourhood does not have.
const char* const kEdgeSmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
// Unfiltered reads for the neighbourhood test: a software rasteriser pays dearly for filtering.
vec3 At(ivec2 p, ivec2 size) { return texelFetch(uColor, clamp(p, ivec2(0), size - 1), 0).rgb; }
void main() {
    ivec2 size = textureSize(uColor, 0);
    ivec2 p = ivec2(vUv * vec2(size));
    vec3 m = At(p, size);
    float lumaM = dot(m, kLuma);
    float nw = dot(At(p + ivec2(-1, 1), size), kLuma);
    float ne = dot(At(p + ivec2(1, 1), size), kLuma);
    float sw = dot(At(p + ivec2(-1, -1), size), kLuma);
    float se = dot(At(p + ivec2(1, -1), size), kLuma);
    float lo = min(lumaM, min(min(nw, ne), min(sw, se)));
    float hi = max(lumaM, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    // Rows run bottom to top here: "north" is +y.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 narrow = 0.5 * (texture(uColor, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uColor, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = narrow * 0.5 + 0.25 * (texture(uColor, vUv - dir * 0.5).rgb + texture(uColor, vUv + dir * 0.5).rgb);
    float lumaWide = dot(wide, kLuma);
    fragColor = vec4((lumaWide < lo || lumaWide > hi) ? narrow : wide, 1.0);
}
)";

}  // namespace desktop::shaders
