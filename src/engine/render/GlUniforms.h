/*
 * Keeps shader uniform locations as plain ints, grouped in one struct per kind of program. No
 * struct has a default constructor, so a program must exist before its locations can be held.
 * OpenGL ties locations to one linked program: a struct built from one must not set uniforms of
 * another, and relinking calls for a new struct.
 */
#pragma once
// The uniform locations of the scene's shader programs, looked up once when the programs are built so
// drawing never builds or searches names.
#include <array>

#include "engine/render/Shaders.h"

namespace skraal::engine {

class GlProgram;

struct SurfaceUniforms {
    explicit SurfaceUniforms(const GlProgram& program);
    int viewProj, cameraPos, ambient, exposure, fogColor, fogStart, fogEnd, lightCount, texture;
    int model, normalMatrix, color, emission, uvScale, uvOffset, time, waveHeight, skyColor, moonDir,
        moonColor;
    int moonShadowMap, spotShadowMap, normalMap, normalStrength;
    // One index stands for the same light in all four arrays; kMaxLights sets their length.
    std::array<int, shaders::kMaxLights> lightPos, lightDir, lightColor, lightShape;
    std::array<int, shaders::kShadowMaps> shadowMatrix, shadowLight, shadowSoftness;
};

struct SkyUniforms {
    explicit SkyUniforms(const GlProgram& program);
    int inverseViewProj, fogColor, skyColor, moonDir, moonColor, moonCos, starDensity, time;
};

struct DepthUniforms {
    explicit DepthUniforms(const GlProgram& program);
    int model, viewProj;
};

struct ParticleUniforms {
    explicit ParticleUniforms(const GlProgram& program);
    int viewProj, pixelsPerUnit;
};

struct EffectUniforms {
    explicit EffectUniforms(const GlProgram& program);
    int scene, history, texel, time, blur, blood, bloodTint, bloodDistortion, fishEye, glitch, glitchShape,
        grade, gradeTint, gradeShape, motion, tiltBlur, tiltFocus;
};

}  // namespace skraal::engine
