/*
 * Holds the shader text that the GL driver compiles at run time, so a mistake inside a string
 * passes the C++ build. Each vertex source hands its outputs to a fragment source by name and
 * type, and the program's user sets uniforms by name, so a rename has to be made on every side.
 * Surfaces, waves, lights and fog all work in world space. The sky and full-screen triangles are
 * made from gl_VertexID 0 to 2 and read no vertex attributes.
 */
#pragma once
// The GLSL sources: lit and shadowed surfaces with fog (water among them), the sky, depth for the shadow
// maps, particles, and the full-screen image effects. The surface, sky and depth programs are joined from
// these pieces after kVersion.

#include <initializer_list>
#include <string>

namespace skraal::engine::shaders {

// The shaders spell these limits as plain numbers: the light arrays in kSurfaceFragment have 8
// entries, and the shadow arrays there and in kSurfaceVertex have 2. Changing a constant means
// changing those too. The light loop trusts uLightCount, which must not pass 8.
inline constexpr int kMaxLights = 8;
// Shadow maps: the moon's and one spot light's.
inline constexpr int kShadowMaps = 2;
// GLSL wants #version before any other code, on a line of its own, hence the newline. The
// particle, full-screen and effects sources carry their own version line and are used as they are;
// passed through joined they would have two.
inline constexpr const char* kVersion = "#version 330 core\n";

// One program's source: kVersion, then its pieces in order.
inline std::string joined(std::initializer_list<const char*> parts) {
    // Order matters, as GLSL needs a name declared before its use: kWaves goes before
    // kSurfaceVertex, kSkyLight before kSurfaceFragment and kSkyFragment. A skinned program also
    // needs SKINNED defined and a skinMatrix() function ahead of its vertex piece. An empty list
    // gives the version line alone, and no part may be null.
    std::string text = kVersion;
    for (const char* p : parts) text += p;
    return text;
}

// The waves of water surfaces: four travelling swells summed in world x, z; the height and its slope.
inline constexpr const char* kWaves = R"(
vec3 waveHeightAndSlope(vec2 p, float time, float height) {
    vec3 sum = vec3(0.0);
    const vec4 waves[4] = vec4[4](vec4(0.8, 0.6, 11.0, 1.0), vec4(-0.5, 0.86, 6.5, 0.55),
                                  vec4(0.2, -0.98, 4.1, 0.35), vec4(-0.93, -0.37, 17.0, 0.8));
    for (int i = 0; i < 4; ++i) {
        vec2 d = waves[i].xy;
        float k = 6.2831853 / waves[i].z;
        float speed = sqrt(9.8 / k);
        float phase = k * (dot(d, p) - speed * time);
        float a = height * waves[i].w * 0.5;
        sum.x += a * sin(phase);
        sum.yz += a * k * cos(phase) * d;
    }
    return sum;
}
)";

// The night sky's light in a direction: the fog's colour at the horizon, the sky's overhead, the moon's
// glow round it. Shared by the sky and by water that mirrors it.
inline constexpr const char* kSkyLight = R"(
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform vec3 uMoonDir;      // towards the moon; zero without one
uniform vec3 uMoonColor;
vec3 skyLight(vec3 dir) {
    vec3 c = mix(uFogColor, uSkyColor, smoothstep(-0.02, 0.45, dir.y));
    float m = max(dot(dir, uMoonDir), 0.0);
    return c + uMoonColor * (0.1 * pow(m, 48.0) + 0.035 * pow(m, 5.0));
}
)";

// Places a vertex in the world, moves it with the waves, then projects it, so the shadow
// coordinates and the fragment stage see the moved point. With SKINNED the skin matrix replaces
// uModel altogether and has to lead to world space by itself. The waves return the height in x and
// the slopes along world x and z in y and z, which gives the normal (-slope x, 1, -slope z). With
// uWaveHeight 1 the swells can add up to at most 0.5 * (1.0 + 0.55 + 0.35 + 0.8) = 1.35 units.
// Normals leave here unnormalised; the fragment stage does that.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTangent;   // xyz along u, w the side v runs to
uniform mat4 uModel;
uniform mat3 uNormalMatrix;   // the inverse transpose of the model's, made once per object
uniform mat4 uViewProj;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uTime;
uniform float uWaveHeight;
uniform mat4 uShadowMatrix[2];   // world to the moon's and the spot light's shadow maps
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow[2];
out vec4 vTangent;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 normal = uNormalMatrix * aNormal;
    // A direction in the surface follows the model itself, not its inverse transpose.
    vec3 tangent = mat3(uModel) * aTangent.xyz;
#ifdef SKINNED
    mat4 skin = skinMatrix();
    world = skin * vec4(aPos, 1.0);
    normal = mat3(skin) * aNormal;
    tangent = mat3(skin) * aTangent.xyz;
#endif
    vTangent = vec4(tangent, aTangent.w);
    if (uWaveHeight > 0.0) {
        vec3 w = waveHeightAndSlope(world.xz, uTime, uWaveHeight);
        world.y += w.x;
        normal = vec3(-w.y, 1.0, -w.z);
    }
    vWorld = world.xyz;
    vNormal = normal;
    vUv = aUv * uUvScale + uUvOffset;
    vColor = aColor;
    for (int i = 0; i < 2; ++i) vShadow[i] = uShadowMatrix[i] * world;
    gl_Position = uViewProj * world;
}
)";

// Adds up the lights in world space, then blends to fog. A point light with range 10 gives (1 -
// 5/10)^2 = 0.25 of its light at distance 5; a spot with edge cosine 0.8 is at full strength from
// 0.86 inwards. uLightDir is the way the light travels and must be unit length. The shadow bias
// grows as light grazes the surface, and points outside a map count as lit. A uWaveHeight above 0
// also switches on the water look. The plain and shadow samplers need separate texture units even
// when unused, since GL refuses a draw where sampler types share one.
inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow[2];
in vec4 vTangent;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform float uNormalStrength;    // 0: the surface's own normal, no map
uniform sampler2DShadow uMoonShadowMap;
uniform sampler2DShadow uSpotShadowMap;
uniform int uShadowLight[2];      // the light the moon's and the spot's maps belong to, -1 for none
uniform float uShadowSoftness[2]; // filter radius in texels
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform float uExposure;
uniform vec3 uCameraPos;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uWaveHeight;
uniform int uLightCount;
uniform vec4 uLightPos[8];     // xyz position, w kind: 0 directional, 1 point, 2 spot
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];   // colour times intensity
uniform vec2 uLightShape[8];   // range, cosine of the cone's half angle
out vec4 fragColor;
// How much of the light reaches here past what its shadow map holds: four filtered looks round the
// point, `radius` texels apart.
float shadowAt(sampler2DShadow map, vec4 coord, float bias, float radius) {
    vec3 p = coord.xyz / coord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 step = radius / vec2(textureSize(map, 0));
    float lit = texture(map, vec3(p.xy + vec2(-step.x, -step.y), p.z - bias)) +
                texture(map, vec3(p.xy + vec2(step.x, -step.y), p.z - bias)) +
                texture(map, vec3(p.xy + vec2(-step.x, step.y), p.z - bias)) +
                texture(map, vec3(p.xy + vec2(step.x, step.y), p.z - bias));
    return lit * 0.25;
}
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 toEye = uCameraPos - vWorld;
    // Deep in the fog nothing of the surface shows: skip its lighting.
    float fog = clamp((length(toEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
    // Through the fog the sea still shows faintly to the horizon, with the moon's path on it.
    if (uWaveHeight > 0.0) fog = min(fog, 0.8);
    if (fog >= 1.0) {
        fragColor = vec4(uFogColor, base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (dot(n, toEye) < 0.0) n = -n;
    if (uNormalStrength > 0.0) {
        // The map's bumps in the frame of the side seen: tangent along u, then v, then out of it.
        vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
        if (dot(t, t) > 1e-12) {
            t = normalize(t);
            vec3 b = cross(n, t) * vTangent.w;
            vec3 bump = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
            bump.xy *= uNormalStrength;
            n = normalize(mat3(t, b, n) * bump);
        }
    }
    vec3 light = uAmbient;
    vec3 glint = vec3(0.0);
    vec3 view = normalize(-toEye);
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
        float facing = max(dot(n, l), 0.0);
        if (facing > 0.0 && reach > 0.0) {
            if (uShadowLight[0] == i)
                reach *= shadowAt(uMoonShadowMap, vShadow[0], mix(0.003, 0.0006, facing), uShadowSoftness[0]);
            else if (uShadowLight[1] == i)
                reach *= shadowAt(uSpotShadowMap, vShadow[1], mix(0.0006, 0.00015, facing), uShadowSoftness[1]);
        }
        light += uLightColor[i] * reach * facing;
        if (uWaveHeight > 0.0) glint += uLightColor[i] * reach * pow(max(dot(reflect(view, n), l), 0.0), 300.0) * 3.0;
    }
    vec3 color = base.rgb * light * uExposure + uEmission;
    if (uWaveHeight > 0.0) {
        // Water: mostly the sky it mirrors at a grazing look, its own dark body looking down.
        vec3 mirrored = reflect(view, n);
        mirrored.y = abs(mirrored.y);
        float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
        color = mix(color, skyLight(mirrored), fresnel) + glint;
    }
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Depth only, from a light: what the shadow maps hold.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
#ifdef SKINNED
    gl_Position = uViewProj * skinMatrix() * vec4(aPos, 1.0);
#else
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
#endif
}
)";

// Empty because GL writes depth without it. kDepthVertex passes no texture coordinates, so
// transparent parts of a texture still cast a solid shadow.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The sky: one triangle at the far plane; each pixel looks along its own direction.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vDir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Stars come from hashing the cell a direction falls in, so they stay put while only their
// brightness follows uTime. At density 1 about 3 cells in 100 hold one, and they fade out below
// dir.y 0.3, gone at 0.03. The moon is mixed in last and so covers them. Its radius is the sine of
// its angular radius: uMoonCos 0.9998 gives about 0.02, so a look 0.01 off its centre lands at q
// length 0.5. The small vec3 added to the cross product keeps normalize from dividing by zero when
// the moon stands straight overhead.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDir;
uniform float uStarDensity;
uniform float uMoonCos;   // cosine of the moon's angular radius; above 1 for no moon
uniform float uTime;
out vec4 fragColor;
float hash3(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
    vec3 dir = normalize(vDir);
    vec3 color = skyLight(dir);
    // Stars: one in a few of the cells of a fine grid over the sky, dimmer towards the horizon.
    vec3 p = dir * 220.0;
    vec3 cell = floor(p);
    float pick = hash3(cell);
    if (pick > 1.0 - 0.03 * uStarDensity) {
        vec3 centre = cell + 0.5 + (vec3(hash3(cell + 3.1), hash3(cell + 7.7), hash3(cell + 1.3)) - 0.5) * 0.5;
        float glow = smoothstep(0.45, 0.0, length(p - centre));
        float twinkle = 0.75 + 0.25 * sin(uTime * (1.0 + pick * 3.0) + pick * 50.0);
        float bright = pow(hash3(cell + 9.9), 3.0) * 0.9 + 0.1;
        color += vec3(0.8, 0.85, 1.0) * glow * bright * twinkle * smoothstep(0.03, 0.3, dir.y);
    }
    // The moon: a disc with darker seas and a darker rim.
    float m = dot(dir, uMoonDir);
    if (m > uMoonCos) {
        vec3 side = normalize(cross(uMoonDir, vec3(0.0, 1.0, 0.0)) + vec3(1e-4));
        vec3 up = cross(side, uMoonDir);
        float radius = sqrt(max(1.0 - uMoonCos * uMoonCos, 1e-8));
        vec2 q = vec2(dot(dir, side), dot(dir, up)) / radius;
        float rim = sqrt(max(1.0 - dot(q, q), 0.0));
        float seas = smoothstep(0.2, 0.6, sin(q.x * 5.0 + 1.0) * sin(q.y * 4.0 - 0.5) + 0.3 * sin(q.x * 13.0 + q.y * 9.0));
        vec3 disc = uMoonColor * (0.55 + 0.45 * rim) * (1.0 - 0.25 * seas) * 1.6;
        color = mix(color, disc, smoothstep(1.0, 0.94, length(q)));
    }
    fragColor = vec4(color, 1.0);
}
)";

// Draws each particle as one GL point; positions are already in the world, so there is no model
// matrix. The size shrinks with depth: 0.5 units at 800 pixels per unit and w 10 makes 0.5 * 800 /
// 10 = 40 pixels. The floor of 0.01 avoids dividing by zero, and the floor of 1 keeps distant
// particles visible. gl_PointSize takes effect only with GL_PROGRAM_POINT_SIZE enabled.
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

// Rounds the square point into a soft dot: full alpha up to 0.3 from its middle, half at 0.4, none
// from 0.5, so the corners vanish. The fade shows only with blending on.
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

// First bends the coordinates (fish eye, blood, glitch), then reads the scene, then colours it, so
// the distortions move the picture but not the blood's own pattern, which follows vUv. With all
// the strengths at 0 the scene passes unchanged. The blur takes the larger of uBlur and the tilt,
// not their sum; its 25 reads reach `radius` texels out along each axis, and below 0.05 one read
// does. Colour drift rereads red and blue unblurred. Blood stops at 0.92 so some picture remains,
// and uMotion at 1 would show only uHistory.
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
