#include "app/desktop/SceneShaders.h"

namespace desktop::shaders {

// Fog, tone curve and grade: shared by every pass that draws the world. Colours given by the game (materials,
// fog, sky) are display colours; lighting runs in linear light and ToneMap brings it back.
const char* const kAtmosphere = R"(
uniform vec3 uEye;
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec2 uFogHeight;  // thinning per metre above the base height, base height
uniform float uExposure;
uniform vec3 uGrade;  // saturation, contrast, unused
uniform vec3 uTint;
// How much of the surface's colour is left after the fog between it and the eye.
float FogKeep(vec3 world) {
    if (uFogMode == 0) return 1.0;
    float dist = distance(world, uEye);
    float thin = 1.0;
    if (uFogHeight.x > 0.0) thin = exp(-uFogHeight.x * max(0.5 * (uEye.y + world.y) - uFogHeight.y, 0.0));
    float f = 1.0;
    if (uFogMode == 1) f = 1.0 - (1.0 - clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0)) * thin;
    else if (uFogMode == 2) f = exp(-uFogParams.x * thin * dist);
    else { float d = uFogParams.x * thin * dist; f = exp(-d * d); }
    return clamp(f, 0.0, 1.0);
}
vec3 ApplyFog(vec3 display, vec3 world) { return mix(uFogColor, display, FogKeep(world)); }
vec3 ToLinear(vec3 display) { return display * display; }
// A filmic curve (a fit of the usual cinema one) from linear light to display colour: highlights roll off
// instead of clipping, so sunlit snow and sand keep their shading.
vec3 ToneMap(vec3 linear) {
    vec3 x = max(linear * uExposure, 0.0);
    vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return sqrt(mapped);
}
vec3 Grade(vec3 display) {
    float luma = dot(display, vec3(0.2126, 0.7152, 0.0722));
    vec3 c = mix(vec3(luma), display, uGrade.x);
    c = (c - 0.5) * uGrade.y + 0.5;
    return clamp(c * uTint, 0.0, 1.0);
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

// Per instance: the model matrix (locations 3-6), the normal matrix (7-9), the colour (10), the emission with
// the flags in w (11: 1 unlit, 2 receives shadows, 4 textured, 8 by the mesh's own texture coordinates instead
// of the world's, 16 normal mapped) and the surface (15: x texture repeats per metre or per mesh repeat).
const char* const kGeometryVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 15) in vec4 iSurface;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out int vFlags;
flat out float vRepeat;
void main() {
    mat4 skin = SkinMatrix();
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * (skin * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * (mat3(skin) * aNormal);
    vUv = aUv;
    vShadow = uShadowMatrix * world;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vFlags = int(iEmission.w + 0.5);
    vRepeat = iSurface.x;
    gl_Position = uViewProjection * world;
}
)";

const char* const kGeometryFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in int vFlags;
flat in float vRepeat;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uSunOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowTaps;
uniform sampler2D uAlbedo;
uniform sampler2D uNormalMap;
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
    // Each lookup is already a 2x2 comparison filter; more of them widen the penumbra.
    float lit = texture(uShadowMap, p);
    if (uShadowTaps >= 5) {
        float o = uShadowTexel * 1.5;
        lit = lit * 2.0 + texture(uShadowMap, p + vec3(o, o, 0.0)) + texture(uShadowMap, p + vec3(-o, o, 0.0)) +
              texture(uShadowMap, p + vec3(o, -o, 0.0)) + texture(uShadowMap, p + vec3(-o, -o, 0.0));
        if (uShadowTaps >= 9) {
            float w = uShadowTexel * 2.5;
            lit += texture(uShadowMap, p + vec3(w, 0.0, 0.0)) + texture(uShadowMap, p + vec3(-w, 0.0, 0.0)) +
                   texture(uShadowMap, p + vec3(0.0, w, 0.0)) + texture(uShadowMap, p + vec3(0.0, -w, 0.0));
            lit /= 10.0;
        } else {
            lit /= 6.0;
        }
    }
    return lit;
}

// The surface's colour and normal from its maps: over a primitive, projected along the normal's strongest
// axis at the world's scale (faces of boxes and the ground tile without seams); over a generated mesh, by
// its own texture coordinates.
vec3 Surface(inout vec3 n) {
    vec2 uv;
    vec3 t;
    vec3 b;
    if ((vFlags & 8) != 0) {
        uv = vUv * vRepeat;
        vec3 dp1 = dFdx(vWorld);
        vec3 dp2 = dFdy(vWorld);
        vec2 duv1 = dFdx(uv);
        vec2 duv2 = dFdy(uv);
        vec3 dp2perp = cross(dp2, n);
        vec3 dp1perp = cross(n, dp1);
        t = dp2perp * duv1.x + dp1perp * duv2.x;
        b = dp2perp * duv1.y + dp1perp * duv2.y;
        float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
        t *= scale;
        b *= scale;
    } else {
        vec3 a = abs(n);
        vec3 p = vWorld * vRepeat;
        if (a.y >= a.x && a.y >= a.z) {
            float s = n.y >= 0.0 ? 1.0 : -1.0;
            uv = vec2(p.x, -p.z * s);
            t = vec3(1.0, 0.0, 0.0);
            b = vec3(0.0, 0.0, -s);
        } else if (a.x >= a.z) {
            float s = n.x >= 0.0 ? 1.0 : -1.0;
            uv = vec2(p.z * s, -p.y);
            t = vec3(0.0, 0.0, s);
            b = vec3(0.0, -1.0, 0.0);
        } else {
            float s = n.z >= 0.0 ? 1.0 : -1.0;
            uv = vec2(-p.x * s, -p.y);
            t = vec3(-s, 0.0, 0.0);
            b = vec3(0.0, -1.0, 0.0);
        }
    }
    if ((vFlags & 16) != 0) {
        vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
        n = normalize(t * m.x + b * m.y + n * max(m.z, 0.2));
    }
    return texture(uAlbedo, uv).rgb;
}

void main() {
    if ((vFlags & 1) != 0) {
        fragColor = vec4(Grade(ApplyFog(vColor.rgb + vEmission, vWorld)), vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = ToLinear(vColor.rgb);
    if ((vFlags & 4) != 0) albedo *= Surface(n);
    float up = clamp(n.y, -1.0, 1.0);
    vec3 light = up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
    vec3 toEye = normalize(uEye - vWorld);
    vec3 sheen = vec3(0.0);
    if (uSunOn == 1) {
        float nl = dot(n, -uSunDirection);
        if (nl > 0.0) {
            float lit = Shadow(1.0 - nl);
            light += uSunColor * nl * lit;
            vec3 h = normalize(toEye - uSunDirection);
            sheen = uSunColor * (pow(max(dot(n, h), 0.0), 48.0) * 0.06 * lit);
        }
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
    vec3 color = albedo * light + sheen + ToLinear(vEmission) * 2.0;
    fragColor = vec4(Grade(ApplyFog(ToneMap(color), vWorld)), vColor.a);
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

// The sky: a gradient from the horizon to the zenith, the sun's disc with its glow, and clouds from a few
// octaves of wrapped value noise on a plane above the eye (fewer octaves on the cheaper qualities).
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uSunOn;
uniform float uSunSize;
uniform vec4 uClouds;  // cover, octaves, drift x, drift z
uniform vec3 uCloudColor;
out vec4 fragColor;
float Hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash(i);
    float b = Hash(i + vec2(1.0, 0.0));
    float c = Hash(i + vec2(0.0, 1.0));
    float d = Hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0)))
                              : mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    float sunGlow = 0.0;
    if (uSunOn == 1) {
        float s = max(dot(dir, -uSunDirection), 0.0);
        float disc = smoothstep(1.0 - 0.00012 * uSunSize * uSunSize, 1.0 - 0.00004 * uSunSize * uSunSize, s);
        sunGlow = pow(s, 12.0) * 0.18 + pow(s, 200.0) * 0.35;
        color += uSunColor * (sunGlow + disc * 2.0);
    }
    if (uClouds.x > 0.0 && dir.y > 0.0) {
        vec2 p = dir.xz / (dir.y + 0.08) * 1.6 + uClouds.zw;
        float n = 0.0;
        float amplitude = 0.5;
        float total = 0.0;
        int octaves = int(uClouds.y);
        for (int i = 0; i < 5; ++i) {
            if (i >= octaves) break;
            n += Noise(p) * amplitude;
            total += amplitude;
            p = p * 2.03 + vec2(1.7, 9.2);
            amplitude *= 0.5;
        }
        n /= max(total, 1e-3);
        float density = smoothstep(1.0 - uClouds.x, 1.0 - uClouds.x + 0.35, n);
        // Thinner towards the horizon, where the plane's clouds crowd into a band; lit from the sun's side.
        density *= smoothstep(0.0, 0.18, dir.y);
        vec3 cloud = uCloudColor * (0.82 + 0.18 * n) + uSunColor * sunGlow * 0.5;
        color = mix(color, cloud, density * 0.9);
    }
    fragColor = vec4(Grade(color), 1.0);
}
)";

// Particles: a camera-facing quad each, its corner in aCornerSize.xy (+-0.5) and its size in z; aLook holds the
// look (engine::ParticleLook: 0 soft, 1 glow, 2 spark, 3 chunk, 4 drop), a fixed random seed and the age
// (0..1). Sparks stretch along their flight as the screen shows it; chunks turn as they fly; none is drawn
// smaller than uMinPixels across.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aCornerSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aVelocity;
layout(location = 4) in vec3 aLook;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
uniform vec3 uEye;
uniform float uPixelsPerRadian;
uniform float uMinPixels;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
out float vSeed;
flat out int vLook;
void main() {
    int look = int(aLook.x + 0.5);
    vec3 right = uCameraRight;
    vec3 up = uCameraUp;
    float width = aCornerSize.z;
    float height = aCornerSize.z;
    if (look == 2) {
        vec3 v = aVelocity - uCameraForward * dot(aVelocity, uCameraForward);
        float speed = length(v);
        if (speed > 1e-3) {
            right = v / speed;
            up = cross(uCameraForward, right);
            width = aCornerSize.z + speed * 0.025;
            height = aCornerSize.z * 0.3;
        }
    } else if (look == 3) {
        float turn = aLook.y * 6.2832 + aLook.z * (3.0 + 9.0 * aLook.y);
        right = uCameraRight * cos(turn) + uCameraUp * sin(turn);
        up = uCameraUp * cos(turn) - uCameraRight * sin(turn);
    }
    // Never thinner than a few pixels: a chip or a drop 100 m away through the scope still shows.
    float least = uMinPixels * max(dot(aCenter - uEye, uCameraForward), 0.01) / uPixelsPerRadian;
    width = max(width, least);
    height = max(height, least * (look == 2 ? 0.6 : 1.0));
    vec3 world = aCenter + right * (aCornerSize.x * width) + up * (aCornerSize.y * height);
    vCorner = aCornerSize.xy * 2.0;
    vColor = aColor;
    vWorld = world;
    vSeed = aLook.y;
    vLook = look;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Each look's shape, drawn in the quad (vCorner -1..1). Glows and sparks are added to the scene (the pass
// blends them additively and they ignore the fog's colour, only fading with it); the others blend over it.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
in float vSeed;
flat in int vLook;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec2 p = vCorner;
    float r = length(p);
    float angle = atan(p.y, p.x);
    vec3 color = vColor.rgb;
    float a;
    if (vLook == 1) {
        a = exp(-r * r * 3.5) * (1.0 - smoothstep(0.85, 1.0, r));
        color *= 1.0 + 0.7 * exp(-r * r * 18.0);
    } else if (vLook == 2) {
        a = (1.0 - smoothstep(0.2, 1.0, abs(p.y))) * (1.0 - smoothstep(0.5, 1.0, abs(p.x)));
        color *= 1.0 + 0.8 * (1.0 - smoothstep(0.0, 0.5, abs(p.y)));
    } else if (vLook == 3) {
        float edge = 0.72 + 0.16 * cos(angle * 3.0 + vSeed * 19.0) + 0.08 * cos(angle * 5.0 - vSeed * 7.0);
        a = 1.0 - smoothstep(edge - 0.1, edge, r);
        color *= 0.7 + 0.55 * clamp(0.5 + 0.45 * (p.y - p.x), 0.0, 1.0);
    } else if (vLook == 4) {
        a = 1.0 - smoothstep(0.72, 0.95, r);
        color *= 0.75 + 0.6 * clamp(1.0 - length(p - vec2(-0.35, 0.35)) * 1.6, 0.0, 1.0);
    } else {
        float lumps = 0.13 * sin(angle * 5.0 + vSeed * 40.0) + 0.07 * sin(angle * 3.0 - vSeed * 17.0);
        a = 1.0 - smoothstep(0.3 + lumps, 0.95 + lumps * 0.4, r);
        color *= 0.82 + 0.3 * (1.0 - r);
    }
    a *= vColor.a;
    if (a <= 0.002) discard;
    // Added light only dims with the fog; it never adds the fog's own colour.
    vec3 shown = uAdditive == 1 ? color * FogKeep(vWorld) : ApplyFog(color, vWorld);
    fragColor = vec4(Grade(shown), a);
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

// Bright parts of the picture at a quarter of its size: what bloom spreads. Four filtered taps cover the
// 4x4 texels each output texel stands for.
const char* const kBloomExtractFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;  // of the source
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uColor, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uColor, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uColor, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uColor, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    // By brightness, not by the strongest channel: a clear blue sky must not glow.
    float bright = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float keep = max(bright - uThreshold, 0.0) / max(bright, 1e-4);
    fragColor = vec4(c * keep, 1.0);
}
)";

// One direction of a separable blur: five filtered taps stand for nine texels of a Gaussian.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uStep;  // one texel along the blur's direction
out vec4 fragColor;
void main() {
    vec3 c = texture(uColor, vUv).rgb * 0.227027;
    c += (texture(uColor, vUv + uStep * 1.384615).rgb + texture(uColor, vUv - uStep * 1.384615).rgb) * 0.316216;
    c += (texture(uColor, vUv + uStep * 3.230769).rgb + texture(uColor, vUv - uStep * 3.230769).rgb) * 0.070270;
    fragColor = vec4(c, 1.0);
}
)";

// The finished picture into the window: the scene (scaled to the window), its bloom, and the scope's
// eyepiece when it is up. The eyepiece is computed per device pixel, so it is round and smooth at any
// aspect and resolution: the aperture's coverage ramps over a pixel and a half, the rim darkens, fringes
// and blurs a little, and the reticle's strokes are filtered boxes never narrower than one pixel.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uPixel;  // one device pixel of the window, in texture coordinates
uniform sampler2D uBloom;
uniform float uBloomStrength;  // 0: no bloom
uniform int uScopeOn;
uniform vec4 uScope;      // centre x, y (device px), radius (px), the fine strokes' half width (px)
uniform vec4 uScopeLook;  // rim darkening 0..1, colour fringe (px), rim blur (px), the posts' half width (px)
uniform vec3 uOutside;
uniform vec4 uReticle;
out vec4 fragColor;

// Coverage of a stroke of half width `h` by a pixel whose centre is `d` px from the stroke's middle.
float Stroke(float d, float h) { return clamp(h + 0.5 - abs(d), 0.0, 1.0); }

vec3 Scene(vec2 uv) {
    vec3 c = texture(uColor, uv).rgb;
    if (uBloomStrength > 0.0) c += texture(uBloom, uv).rgb * uBloomStrength;
    return c;
}

void main() {
    if (uScopeOn == 0) {
        fragColor = vec4(min(Scene(vUv), vec3(1.0)), 1.0);
        return;
    }
    vec2 p = gl_FragCoord.xy - uScope.xy;
    float r = uScope.z;
    float d = length(p);
    float rim = smoothstep(0.72 * r, r, d);  // 0 inside the clear middle, 1 at the rim
    vec3 c;
    if (rim > 0.0 && d < r + 2.0) {
        vec2 radial = p / max(d, 1e-3);
        vec2 fringe = radial * uScopeLook.y * rim * uPixel;
        vec2 blur = vec2(uScopeLook.z * rim) * uPixel;
        vec3 base = Scene(vUv);
        if (uScopeLook.z > 0.0) {
            base = (base * 2.0 + Scene(vUv + vec2(blur.x, 0.0)) + Scene(vUv - vec2(blur.x, 0.0)) +
                    Scene(vUv + vec2(0.0, blur.y)) + Scene(vUv - vec2(0.0, blur.y))) / 6.0;
        }
        c = vec3(Scene(vUv - fringe).r, base.g, Scene(vUv + fringe).b);
        c *= 1.0 - uScopeLook.x * rim * rim;
    } else {
        c = Scene(vUv);
    }
    c = min(c, vec3(1.0));
    float inside = clamp(0.5 - (d - r) / 1.5, 0.0, 1.0);
    // The reticle: a fine cross, heavy posts from the outer part of the left, right and lower arms, and
    // four dots on each arm.
    float h = uScope.w;
    float post = uScopeLook.w;
    float postStart = 0.55 * r;
    float line = max(Stroke(p.y, h), Stroke(p.x, h));
    line = max(line, Stroke(p.y, post) * clamp(abs(p.x) - postStart + 0.5, 0.0, 1.0));
    line = max(line, Stroke(p.x, post) * clamp(-p.y - postStart + 0.5, 0.0, 1.0));
    float spacing = postStart / 5.0;
    float dot = max(h * 1.6, 1.5);
    float kx = clamp(floor(abs(p.x) / spacing + 0.5), 1.0, 4.0);
    float ky = clamp(floor(abs(p.y) / spacing + 0.5), 1.0, 4.0);
    line = max(line, clamp(dot + 0.5 - length(vec2(abs(p.x) - kx * spacing, p.y)), 0.0, 1.0));
    line = max(line, clamp(dot + 0.5 - length(vec2(p.x, abs(p.y) - ky * spacing)), 0.0, 1.0));
    c = mix(c, uReticle.rgb, line * uReticle.a);
    fragColor = vec4(mix(uOutside, c, inside), 1.0);
}
)";

}  // namespace desktop::shaders
