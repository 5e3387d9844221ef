#pragma once
// Draws the scene with OpenGL: every enabled camera in depth order into an off-screen picture, lit
// surfaces with fog, particles, then the camera's enabled image effects; the result goes to the window.
#include <array>
#include <memory>

#include "engine/render/GlUniforms.h"
#include "engine/render/InterpolatedPoses.h"
#include "platform/World.h"
#include "platform/render/Render.h"

namespace skraal::engine {

class Window;
class GlProgram;

class GlRender final : public platform::Render {
  public:
    explicit GlRender(Window& window);
    ~GlRender() override;
    int screenWidth() const override;
    int screenHeight() const override;

    // Draws this frame's picture into the window's back buffer.
    void draw(const platform::World& world);
    InterpolatedPoses& poses() { return poses_; }

  private:
    struct Mesh {
        unsigned int vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct Target {
        unsigned int fbo = 0, color = 0, depth = 0;
    };
    void ensureTargets(int width, int height);
    void drawCamera(const platform::Camera& camera, int width, int height);
    void drawSurfaces(const platform::Camera& camera, const platform::Matrix4x4& viewProj);
    void drawParticles(const platform::Camera& camera, const platform::Matrix4x4& viewProj, int height);
    // Runs the camera's enabled effects over the picture so far; false when it has none.
    bool applyEffects(const platform::Camera& camera, int width, int height, float time);

    Window& window_;
    InterpolatedPoses poses_;
    std::unique_ptr<GlProgram> surface_, particles_, effects_;
    SurfaceUniforms surfaceUniforms_;
    ParticleUniforms particleUniforms_;
    EffectUniforms effectUniforms_;
    std::array<Mesh, 6> meshes_{};
    unsigned int particleVao_ = 0, particleVbo_ = 0, emptyVao_ = 0;
    std::array<Target, 2> targets_{};
    Target history_{};
    int current_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace skraal::engine
