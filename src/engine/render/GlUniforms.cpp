/*
 * Looks up the uniform locations of each kind of program once, when its struct is built, so that
 * drawing code can set values without searching by name. A location belongs to the program it was
 * read from: the same name, such as uViewProj, can have another number elsewhere. A struct is
 * therefore built from a linked program and used only while that program is in use.
 * GlSkinnedBodies, for one, builds its own surface and depth sets from its own programs.
 */
#include "engine/render/GlUniforms.h"

#include <string>

#include "engine/render/GlProgram.h"

namespace skraal::engine {

namespace {

// Finds each element of a uniform array by its full name: "uLightPos" gives "uLightPos[0]",
// "uLightPos[1]" and so on up to N - 1. N is kMaxLights unless the caller names another size.
template <std::size_t N = shaders::kMaxLights>
std::array<int, N> elements(const GlProgram& program, const char* name) {
    std::array<int, N> locations{};
    for (std::size_t i = 0; i < locations.size(); ++i)
        locations[i] = program.uniform((std::string(name) + "[" + std::to_string(i) + "]").c_str());
    return locations;
}

}  // namespace

// The light arrays have one slot per light, while the three shadow arrays have one per shadow map,
// hence the explicit kShadowMaps. An index into one group is not an index into the other.
SurfaceUniforms::SurfaceUniforms(const GlProgram& p)
    : viewProj(p.uniform("uViewProj")),
      cameraPos(p.uniform("uCameraPos")),
      ambient(p.uniform("uAmbient")),
      exposure(p.uniform("uExposure")),
      fogColor(p.uniform("uFogColor")),
      fogStart(p.uniform("uFogStart")),
      fogEnd(p.uniform("uFogEnd")),
      lightCount(p.uniform("uLightCount")),
      texture(p.uniform("uTexture")),
      model(p.uniform("uModel")),
      normalMatrix(p.uniform("uNormalMatrix")),
      color(p.uniform("uColor")),
      emission(p.uniform("uEmission")),
      uvScale(p.uniform("uUvScale")),
      uvOffset(p.uniform("uUvOffset")),
      time(p.uniform("uTime")),
      waveHeight(p.uniform("uWaveHeight")),
      skyColor(p.uniform("uSkyColor")),
      moonDir(p.uniform("uMoonDir")),
      moonColor(p.uniform("uMoonColor")),
      moonShadowMap(p.uniform("uMoonShadowMap")),
      spotShadowMap(p.uniform("uSpotShadowMap")),
      normalMap(p.uniform("uNormalMap")),
      normalStrength(p.uniform("uNormalStrength")),
      lightPos(elements(p, "uLightPos")),
      lightDir(elements(p, "uLightDir")),
      lightColor(elements(p, "uLightColor")),
      lightShape(elements(p, "uLightShape")),
      shadowMatrix(elements<shaders::kShadowMaps>(p, "uShadowMatrix")),
      shadowLight(elements<shaders::kShadowMaps>(p, "uShadowLight")),
      shadowSoftness(elements<shaders::kShadowMaps>(p, "uShadowSoftness")) {}

// Shares the fog, sky, moon and time names with the surface set, yet each must be set again on
// this program, as uniform values are held per program.
SkyUniforms::SkyUniforms(const GlProgram& p)
    : inverseViewProj(p.uniform("uInverseViewProj")),
      fogColor(p.uniform("uFogColor")),
      skyColor(p.uniform("uSkyColor")),
      moonDir(p.uniform("uMoonDir")),
      moonColor(p.uniform("uMoonColor")),
      moonCos(p.uniform("uMoonCos")),
      starDensity(p.uniform("uStarDensity")),
      time(p.uniform("uTime")) {}

DepthUniforms::DepthUniforms(const GlProgram& p)
    : model(p.uniform("uModel")), viewProj(p.uniform("uViewProj")) {}

ParticleUniforms::ParticleUniforms(const GlProgram& p)
    : viewProj(p.uniform("uViewProj")), pixelsPerUnit(p.uniform("uPixelsPerUnit")) {}

// The settings of all the effects sit in one set, beside the two picture inputs, uScene and
// uHistory.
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
