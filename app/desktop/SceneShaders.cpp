/*
 * Holds the GLSL text of three vertex and fragment pairs, which meet the C++ side only through
 * attribute locations and uniform names. A surface's colour is uniform colour times vertex colour
 * times texture, then lit, then given emission, and fog is mixed in last so that it covers
 * emission too. Only the directional light at index 0 is tested against the shadow map, so the
 * light the map was drawn for has to come first. The array sizes 2 and 8 are plain numbers in the
 * text and must change together with kMaxSuns and kMaxLamps.
 */
#include "app/desktop/SceneShaders.h"

namespace game {

// The world position is worked out once and feeds lighting, the shadow lookup and the clip
// position, so all three agree. Normals may leave here with any length, because the lit fragment
// code normalizes them after interpolation. Texture coordinates are scaled before they are offset:
// 0.5 with scale 2 and offset 0.1 becomes 1.1. The outputs must keep the names and types of the
// fragment source's inputs, or the program does not link. The SURFACE_ defines belong after the
// fragment source's #version line, since GLSL wants that line first.
const char* const SceneShaders::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Built in variants (SurfaceVariant): SURFACE_LIT 0/1, SURFACE_SHADOWS 0 none / 1 hard / 2 soft,
// SURFACE_FOG 0 none / 1 linear / 2 exponential / 3 exponential squared, SURFACE_LAMPS 0/1.
const char* const SceneShaders::kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uGlossiness;
uniform vec3 uAmbient;
uniform int uSunCount;
uniform vec3 uSunDirection[2];  // where the rays travel
uniform vec3 uSunColor[2];
uniform int uLampCount;
uniform vec4 uLampPosition[8];   // xyz, w range (m)
uniform vec3 uLampColor[8];
uniform vec4 uLampDirection[8];  // xyz beam, w cos of half the beam; -2 for a point light
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;  // density, start, end
uniform sampler2D uShadowMap;
out vec4 fragColor;

#if SURFACE_LIT && SURFACE_SHADOWS != 0
float SunVisibility(vec3 normal, vec3 toSun) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(normal, toSun)), 0.0008);
#if SURFACE_SHADOWS == 1
    return p.z - bias > texture(uShadowMap, p.xy).r ? 0.0 : 1.0;
#else
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += p.z - bias > texture(uShadowMap, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
    return lit / 9.0;
#endif
}
#endif

void main() {
    vec4 albedo = uColor * vColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
#if SURFACE_LIT
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 light = uAmbient;
    vec3 shine = vec3(0.0);
    float specularPower = 4.0 + 124.0 * uGlossiness;
    for (int i = 0; i < uSunCount; ++i) {
        vec3 toSun = -normalize(uSunDirection[i]);
        float facing = max(dot(normal, toSun), 0.0);
#if SURFACE_SHADOWS != 0
        float visible = i == 0 ? SunVisibility(normal, toSun) : 1.0;
#else
        float visible = 1.0;
#endif
        light += uSunColor[i] * facing * visible;
        shine += uSunColor[i] * pow(max(dot(normal, normalize(toSun + toEye)), 0.0), specularPower) *
                 uGlossiness * 0.25 * visible * step(0.0001, facing);
    }
#if SURFACE_LAMPS
    for (int i = 0; i < uLampCount; ++i) {
        vec3 offset = uLampPosition[i].xyz - vWorld;
        float distance = length(offset);
        vec3 toLamp = offset / max(distance, 0.0001);
        float reach = clamp(1.0 - pow(distance / uLampPosition[i].w, 2.0), 0.0, 1.0);
        float attenuation = reach * reach;
        if (uLampDirection[i].w > -1.5) {
            float along = dot(-toLamp, normalize(uLampDirection[i].xyz));
            attenuation *= smoothstep(uLampDirection[i].w, mix(uLampDirection[i].w, 1.0, 0.3), along);
        }
        light += uLampColor[i] * max(dot(normal, toLamp), 0.0) * attenuation;
    }
#endif
    color = color * light + shine;
#endif
    color += uEmission;
#if SURFACE_FOG != 0
    float distance = length(uCameraPosition - vWorld);
#if SURFACE_FOG == 1
    float clear = clamp((uFogParameters.z - distance) / max(uFogParameters.z - uFogParameters.y, 0.001), 0.0, 1.0);
#elif SURFACE_FOG == 2
    float clear = exp(-uFogParameters.x * distance);
#else
    float clear = exp(-pow(uFogParameters.x * distance, 2.0));
#endif
    color = mix(uFogColor, color, clear);
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Needs no vertex buffer: a draw of three vertices gives corners (0,0), (2,0) and (0,2), so clip
// positions (-1,-1), (3,-1) and (-1,3), which cover the view without a diagonal seam. Depth comes
// out as exactly 1, the far plane, so nearer things already drawn hide the sky. Over a depth
// buffer cleared to 1 the test must accept equal depth, or no sky appears.
const char* const SceneShaders::kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    // One triangle over the whole view.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vClip = corner * 2.0 - 1.0;
    gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

// Each pixel's point on the far plane is taken back to world space, and the camera position is
// subtracted to get the view ray. The square root makes the blue come in quickly above the
// horizon: at a height of 0.25 the blend is already half way. Below it, the ground colour is
// complete at a height of -1/6. Both sides start from the horizon colour, so they meet without a
// step. uToSun points at the sun, opposite to the surface shader's uSunDirection, and is read only
// while uHasSun is not 0.
const char* const SceneShaders::kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTint;
uniform vec3 uGroundColor;
uniform float uExposure;
uniform float uSunSize;
uniform vec3 uToSun;
uniform int uHasSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
    // A tint of 0.5 is the plain blue of a clear day.
    vec3 zenith = vec3(0.22, 0.42, 0.82) * uSkyTint * 2.0;
    vec3 horizon = vec3(0.72, 0.80, 0.90) * mix(vec3(1.0), uSkyTint * 2.0, 0.4);
    float up = ray.y;
    vec3 sky = mix(horizon, zenith, pow(clamp(up, 0.0, 1.0), 0.5));
    vec3 ground = mix(horizon, uGroundColor, clamp(-up * 6.0, 0.0, 1.0));
    vec3 color = up >= 0.0 ? sky : ground;
    if (uHasSun != 0) {
        float toward = dot(ray, normalize(uToSun));
        color += uSunColor * smoothstep(1.0 - uSunSize * 0.05, 1.0 - uSunSize * 0.03, toward) * 4.0;
        color += uSunColor * pow(max(toward, 0.0), 64.0) * 0.25;
    }
    fragColor = vec4(color * uExposure * 0.77, 1.0);
}
)";

// Position sits at location 0 as in the surface shader, so the same vertex layout serves both. The
// resulting depth is what SunVisibility compares against, once it has moved its own coordinates
// from -1..1 to 0..1.
const char* const SceneShaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth comes from the rasterized position and no colour is written.
const char* const SceneShaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace game
