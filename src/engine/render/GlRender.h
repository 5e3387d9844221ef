#pragma once
// Draws the scene with OpenGL: every enabled camera in depth order into an off-screen picture: the sky,
// lit and shadowed surfaces with fog, particles, then the camera's enabled image effects; the result goes
// to the window.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlSkinnedBodies.h"
#include "engine/render/GlUniforms.h"
#include "engine/render/InterpolatedPoses.h"
#include "engine/render/RenderService.h"
#include "platform/World.h"

namespace platform {
class Material;
}  // namespace platform

namespace skraal::engine {

class Window;
class GlProgram;

class GlRender final : public RenderService {
  public:
    GlRender(Window& window, TerrainHeights terrainHeights);
    ~GlRender() override;
    int screenWidth() const override;
    int screenHeight() const override;

    // Draws this frame's picture into the window's back buffer.
    void draw(const platform::World& world);
    InterpolatedPoses& poses() { return poses_; }

  private:
    struct Target {
        unsigned int fbo = 0, color = 0, depth = 0;
    };
    void ensureTargets(int width, int height);
    void drawCamera(const platform::Camera& camera, int width, int height, float time);
    void drawSky(const platform::Matrix4x4& viewProj, float time);
    // The lights to draw with, directional ones first, then the nearest to the eye.
    std::vector<platform::Light*> lightsFor(platform::Vector3 eye) const;
    // Fills the moon's and a spot light's shadow maps for a view from `eye`.
    void drawShadows(const platform::Camera& camera, const std::vector<platform::Light*>& lit, int count);
    void drawDepth(const platform::Matrix4x4& viewProj, platform::Vector3 centre, float reach);
    void drawSurfaces(const platform::Camera& camera, const platform::Matrix4x4& viewProj, float time,
                      const std::vector<platform::Light*>& lit, int count);
    // The frame's camera, lights, fog and shadow maps on a surface program in use.
    void setSceneUniforms(const SurfaceUniforms& u, const platform::Camera& camera,
                          const platform::Matrix4x4& viewProj, float time,
                          const std::vector<platform::Light*>& lit, int count);
    void setMaterial(const SurfaceUniforms& u, const platform::Material* material);
    void drawParticles(const platform::Camera& camera, const platform::Matrix4x4& viewProj, int height);
    // Runs the camera's enabled effects over the picture so far; false when it has none.
    bool applyEffects(const platform::Camera& camera, int width, int height, float time);

    Window& window_;
    InterpolatedPoses poses_;
    std::unique_ptr<GlProgram> surface_, sky_, depth_, particles_, effects_;
    SurfaceUniforms surfaceUniforms_;
    SkyUniforms skyUniforms_;
    DepthUniforms depthUniforms_;
    ParticleUniforms particleUniforms_;
    EffectUniforms effectUniforms_;
    GlMeshCache meshes_;
    GlSkinnedBodies bodies_;
    std::array<GlShadowMap, shaders::kShadowMaps> shadowMaps_;
    // Per map: its world-to-map matrix and the index of its light in this frame's list (-1 none).
    std::array<platform::Matrix4x4, shaders::kShadowMaps> shadowViews_{};
    std::array<const platform::Light*, shaders::kShadowMaps> shadowLights_{};
    unsigned int particleVao_ = 0, particleVbo_ = 0, emptyVao_ = 0;
    std::array<Target, 2> targets_{};
    Target history_{};
    int current_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace skraal::engine
