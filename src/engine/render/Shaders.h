#pragma once
// The GLSL sources: lit surfaces with fog, particles, and the full-screen image effects.

namespace skraal::engine::shaders {

inline constexpr int kMaxLights = 8;

inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uLightCount;
uniform vec4 uLightPos[8];     // xyz position, w kind: 0 directional, 1 point, 2 spot
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];   // colour times intensity
uniform vec2 uLightShape[8];   // range, cosine of the cone's half angle
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPos - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float reach = 1.0;
        if (uLightPos[i].w < 0.5) {
            l = -uLightDir[i];
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float x = clamp(1.0 - dist / uLightShape[i].x, 0.0, 1.0);
            reach = x * x;
            if (uLightPos[i].w > 1.5) {
                float c = dot(-l, uLightDir[i]);
                float edge = uLightShape[i].y;
                reach *= smoothstep(edge, mix(edge, 1.0, 0.3), c);
            }
        }
        light += uLightColor[i] * reach * max(dot(n, l), 0.0);
    }
    vec3 color = base.rgb * light + uEmission;
    float fog = clamp((length(toEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosSize.xyz, 1.0);
    gl_PointSize = max(1.0, aPosSize.w * uPixelsPerUnit / max(gl_Position.w, 0.01));
    vColor = aColor;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 c = gl_PointCoord - 0.5;
    float a = 1.0 - smoothstep(0.3, 0.5, length(c));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// One triangle that covers the screen.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kEffectsFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uHistory;
uniform vec2 uTexel;
uniform float uTime;
uniform float uBlur;
uniform float uBlood;
uniform vec3 uBloodTint;
uniform float uBloodDistortion;
uniform vec2 uFishEye;
uniform float uGlitch;
uniform vec2 uGlitchShape;     // line jitter, colour drift
uniform float uGrade;
uniform vec3 uGradeTint;
uniform vec2 uGradeShape;      // saturation, brightness
uniform float uMotion;
uniform float uTiltBlur;
uniform float uTiltFocus;
out vec4 fragColor;
float hash(float n) { return fract(sin(n) * 43758.5453); }
vec3 blurred(vec2 uv, float radius) {
    if (radius < 0.05) return texture(uScene, uv).rgb;
    vec3 sum = vec3(0.0);
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y) sum += texture(uScene, uv + vec2(x, y) * uTexel * radius * 0.5).rgb;
    return sum / 25.0;
}
void main() {
    vec2 uv = vUv;
    vec2 c = uv - 0.5;
    uv = 0.5 + c * (1.0 - uFishEye * dot(c, c) * 2.0);
    float edge = smoothstep(0.3, 0.75, length(vUv - 0.5) * 1.3);
    float bloodNoise = hash(floor(vUv.x * 40.0) + floor(vUv.y * 40.0) * 57.0);
    float blood = clamp(uBlood * (edge * 1.6 + bloodNoise * 0.25 * edge), 0.0, 0.92);
    uv += vec2(bloodNoise - 0.5) * uTexel * 8.0 * uBloodDistortion * blood;
    float drift = 0.0;
    if (uGlitch > 0.0) {
        float row = floor(uv.y * 48.0);
        float tick = floor(uTime * 15.0);
        if (hash(row + tick * 13.0) > 0.85) uv.x += (hash(row * 7.0 + tick) - 0.5) * uGlitchShape.x * 0.2 * uGlitch;
        drift = uGlitchShape.y * 0.01 * uGlitch;
    }
    float tilt = uTiltBlur * smoothstep(uTiltFocus, uTiltFocus + 0.2, abs(vUv.y - 0.5));
    vec3 color = blurred(uv, max(uBlur, tilt));
    if (drift > 0.0) {
        color.r = texture(uScene, uv + vec2(drift, 0.0)).r;
        color.b = texture(uScene, uv - vec2(drift, 0.0)).b;
    }
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    vec3 graded = mix(vec3(luma), color, uGradeShape.x) * uGradeTint * uGradeShape.y;
    color = mix(color, graded, uGrade);
    color = mix(color, uBloodTint * (0.6 + 0.4 * bloodNoise), blood);
    color = mix(color, texture(uHistory, vUv).rgb, uMotion);
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace skraal::engine::shaders
