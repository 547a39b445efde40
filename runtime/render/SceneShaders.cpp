/*
 * Puts together the GLSL text of the scene, shadow, sky and blob passes from fixed bodies held as
 * raw strings. Pieces are joined in the order GLSL needs: variant defines, then the tone curve for
 * the scene and sky fragment stages, then the body. The two stages of a pass share varyings, so a
 * change to one side's outputs needs the same change in the other.
 */
#include "runtime/render/SceneShaders.h"

namespace rt {
namespace {

// The bodies test these names with ifdef, so a feature that is off must leave its name undefined;
// defining it as 0 would still turn it on.
std::string Defines(SceneShaderVariant variant) {
    std::string defines = "#define MAX_LAMPS " + std::to_string(kMaxLamps) + "\n";
    if (variant.shadowed) defines += "#define SHADOWED 1\n";
    if (variant.textured) defines += "#define TEXTURED 1\n";
    return defines;
}

// A filmic curve that also encodes for the display (no separate gamma step).
constexpr const char* kToneCurve = R"(
vec3 ToneCurve(vec3 c) {
    vec3 x = max(vec3(0.0), c - 0.004);
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}
)";

// uLampCount must not exceed MAX_LAMPS, the size of both lamp arrays. A lamp's light ends exactly
// at its range: with range 10 and distance 5, reach is 1 - 25 * 0.01 = 0.75, squared to 0.5625. A
// face turned away still gets 0.35 of that. iModel takes locations 3 to 6, so iColor starts at 7.
// Surface coordinates drop the object-space axis the normal leans on most, so the picture moves
// with the mesh.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iColor;
layout(location = 8) in vec3 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientAbove;
uniform vec3 uAmbientBelow;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform float uExposure;
uniform int uLampCount;
uniform vec4 uLampPlaces[MAX_LAMPS];
uniform vec3 uLampColors[MAX_LAMPS];
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
out vec3 vShadowCoord;
#endif
#ifdef TEXTURED
uniform float uSurfaceScale;
out vec2 vSurfaceCoord;
#endif
out vec3 vBase;
out vec3 vFill;
out vec3 vSun;
out vec3 vEmissive;
out float vFog;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(iModel) * aNormal);
    vec3 fill = mix(uAmbientBelow, uAmbientAbove, normal.y * 0.5 + 0.5);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPlaces[i].xyz - world.xyz;
        float reach = max(1.0 - dot(toLamp, toLamp) * uLampPlaces[i].w, 0.0);
        float facing = 0.35 + 0.65 * max(dot(normal, normalize(toLamp)), 0.0);
        fill += uLampColors[i] * (reach * reach * facing);
    }
    vFill = fill * uExposure;
    vSun = uSunColor * (max(dot(normal, uToSun), 0.0) * uExposure);
    vBase = iColor * aColor;
    vEmissive = iEmissive;
    vFog = 0.0;
    if (uFogRange.y > uFogRange.x) {
        vFog = clamp((length(world.xyz - uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    }
#ifdef SHADOWED
    vShadowCoord = (uShadowMatrix * world).xyz;
#endif
#ifdef TEXTURED
    vec3 across = abs(aNormal);
    vec2 projected = across.x > across.y && across.x > across.z ? aPosition.zy
              : across.y > across.z                       ? aPosition.xz
                                                          : aPosition.xy;
    // Pictures have their first row at the top: v runs down the face.
    vSurfaceCoord = vec2(projected.x, -projected.y) / uSurfaceScale + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The shadow tap scales vSun alone, so ambient and lamp light still reach shadowed places. vFill
// and vSun arrive with the exposure applied; vEmissive and uFogColor are used as given. Fog covers
// emissive light too: at vFog 1 only uFogColor is left.
constexpr const char* kSceneFragment = R"(
in vec3 vBase;
in vec3 vFill;
in vec3 vSun;
in vec3 vEmissive;
in float vFog;
uniform vec3 uFogColor;
#ifdef SHADOWED
uniform highp sampler2DShadow uShadowMap;
in vec3 vShadowCoord;
#endif
#ifdef TEXTURED
uniform mediump sampler2DArray uSurfaces;
uniform float uSurfaceLayer;
in vec2 vSurfaceCoord;
#else
// Drawn without textures, a surface keeps the average colour of its texture.
uniform vec3 uSurfaceTint;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 light = vFill;
#ifdef SHADOWED
    light += vSun * texture(uShadowMap, vShadowCoord);
#else
    light += vSun;
#endif
    vec3 base = vBase;
#ifdef TEXTURED
    base *= texture(uSurfaces, vec3(vSurfaceCoord, uSurfaceLayer)).rgb;
#else
    base *= uSurfaceTint;
#endif
    vec3 color = mix(base * light + vEmissive, uFogColor, vFog);
    fragColor = vec4(ToneCurve(color), 1.0);
}
)";

// Uses locations 0 and 3 as the scene's vertex stage does, so one mesh and instance layout can
// feed both.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One triangle over the whole screen at the far plane; each corner carries the world point it shows, in
// homogeneous form, so the direction of view is exact at every pixel after the divide.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The gradient reaches the full zenith colour at direction.y = 1 / 1.8, about 0.56. Three
// squarings raise toward to the eighth power: 0.9 gives about 0.43. The disc ramps from 0 at a
// cosine of 0.9990 to 1 at 0.9995, which softens its edge.
constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float up = direction.y;
    // Cheap shapes for a software rasteriser: a clamped ramp for the gradient, squarings for the glow.
    vec3 color = mix(uHorizon, uZenith, clamp(up * 1.8, 0.0, 1.0));
    color *= 1.0 - 0.2 * clamp(-up * 3.3, 0.0, 1.0);
    float toward = max(dot(direction, uToSun), 0.0);
    float glow = toward * toward;
    glow *= glow;
    glow *= glow;
    float disc = clamp((toward - 0.9990) * 2000.0, 0.0, 1.0);
    color += uSunColor * (glow * 0.25 + disc * 4.0);
    fragColor = vec4(ToneCurve(color), 1.0);
}
)";

// A flat quad on the ground per blob, darkening what is already drawn: the square is rounded off by the
// fragment stage's falloff.
constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;
layout(location = 2) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vAcross;
out float vStrength;
void main() {
    vAcross = aCorner;
    vStrength = iStrength;
    vec3 world = vec3(iBlob.x + aCorner.x * iBlob.w, iBlob.y + 0.015, iBlob.z + aCorner.y * iBlob.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength holds out to 0.25 of the radius and fades to nothing at 1, so the quad's corners,
// at about 1.41, stay clear. At 0.625 edge is 0.5, making alpha a quarter of vStrength. Darkening
// relies on alpha blending.
constexpr const char* kBlobFragment = R"(
in vec2 vAcross;
in float vStrength;
layout(location = 0) out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.25, 1.0, length(vAcross));
    fragColor = vec4(0.0, 0.0, 0.0, vStrength * edge * edge);
}
)";

}  // namespace

// Needs the same variant as SceneFragmentShader: the shadow and surface varyings exist only when
// their define is set.
std::string SceneVertexShader(SceneShaderVariant variant) {
    return Defines(variant) + kSceneVertex;
}

std::string SceneFragmentShader(SceneShaderVariant variant) {
    return Defines(variant) + kToneCurve + kSceneFragment;
}

std::string ShadowVertexShader() {
    return kShadowVertex;
}

std::string ShadowFragmentShader() {
    return kShadowFragment;
}

std::string SkyVertexShader() {
    return kSkyVertex;
}

std::string SkyFragmentShader() {
    // The std::string is needed because two character pointers cannot be added.
    return std::string(kToneCurve) + kSkyFragment;
}

std::string BlobVertexShader() {
    return kBlobVertex;
}

std::string BlobFragmentShader() {
    return kBlobFragment;
}

}  // namespace rt
