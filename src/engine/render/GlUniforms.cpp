#include "engine/render/GlUniforms.h"

#include <string>

#include "engine/render/GlProgram.h"

namespace skraal::engine {

namespace {

std::array<int, shaders::kMaxLights> elements(const GlProgram& program, const char* name) {
    std::array<int, shaders::kMaxLights> locations{};
    for (std::size_t i = 0; i < locations.size(); ++i)
        locations[i] = program.uniform((std::string(name) + "[" + std::to_string(i) + "]").c_str());
    return locations;
}

}  // namespace

SurfaceUniforms::SurfaceUniforms(const GlProgram& p)
    : viewProj(p.uniform("uViewProj")),
      cameraPos(p.uniform("uCameraPos")),
      ambient(p.uniform("uAmbient")),
      fogColor(p.uniform("uFogColor")),
      fogStart(p.uniform("uFogStart")),
      fogEnd(p.uniform("uFogEnd")),
      lightCount(p.uniform("uLightCount")),
      texture(p.uniform("uTexture")),
      model(p.uniform("uModel")),
      color(p.uniform("uColor")),
      emission(p.uniform("uEmission")),
      uvScale(p.uniform("uUvScale")),
      uvOffset(p.uniform("uUvOffset")),
      lightPos(elements(p, "uLightPos")),
      lightDir(elements(p, "uLightDir")),
      lightColor(elements(p, "uLightColor")),
      lightShape(elements(p, "uLightShape")) {}

ParticleUniforms::ParticleUniforms(const GlProgram& p)
    : viewProj(p.uniform("uViewProj")), pixelsPerUnit(p.uniform("uPixelsPerUnit")) {}

EffectUniforms::EffectUniforms(const GlProgram& p)
    : scene(p.uniform("uScene")),
      history(p.uniform("uHistory")),
      texel(p.uniform("uTexel")),
      time(p.uniform("uTime")),
      blur(p.uniform("uBlur")),
      blood(p.uniform("uBlood")),
      bloodTint(p.uniform("uBloodTint")),
      bloodDistortion(p.uniform("uBloodDistortion")),
      fishEye(p.uniform("uFishEye")),
      glitch(p.uniform("uGlitch")),
      glitchShape(p.uniform("uGlitchShape")),
      grade(p.uniform("uGrade")),
      gradeTint(p.uniform("uGradeTint")),
      gradeShape(p.uniform("uGradeShape")),
      motion(p.uniform("uMotion")),
      tiltBlur(p.uniform("uTiltBlur")),
      tiltFocus(p.uniform("uTiltFocus")) {}

}  // namespace skraal::engine
