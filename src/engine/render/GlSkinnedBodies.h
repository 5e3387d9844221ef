#pragma once
// The window's drawing of skinned bodies: their GPU copies (the rest mesh and each vertex's bones and
// weights, uploaded on first draw), the skinned surface and depth programs, and the bones' matrices of
// each body per draw, taken from the interpolated poses like every other drawn transform.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlMeshCache.h"
#include "engine/render/GlUniforms.h"
#include "platform/Math.h"

namespace platform {
class Camera;
class Material;
class Renderer;
class SkinnedMesh;
class SkinnedMeshRenderer;
}  // namespace platform

namespace skraal::engine {

class GlProgram;
class InterpolatedPoses;

// Per bone, its drawn world pose times its bind pose: what takes the rest mesh into the world.
std::vector<platform::Matrix4x4> skinMatrices(const platform::SkinnedMeshRenderer& renderer,
                                              const InterpolatedPoses& poses);

class GlSkinnedBodies {
  public:
    GlSkinnedBodies();
    ~GlSkinnedBodies();
    GlSkinnedBodies(const GlSkinnedBodies&) = delete;
    GlSkinnedBodies& operator=(const GlSkinnedBodies&) = delete;

    // The surface program in use, for the frame's lights, fog and shadows to be set on it.
    const SurfaceUniforms& useSurfaces();
    // Draws the ready skinned renderers the camera sees; `setMaterial` sets a body's material uniforms.
    void drawSurfaces(const std::vector<platform::Renderer*>& renderers, const platform::Camera& camera,
                      const InterpolatedPoses& poses,
                      const std::function<void(const platform::Material*)>& setMaterial);
    // Their depth from a light, for the bodies within `reach` of `centre`.
    void drawDepth(const std::vector<platform::Renderer*>& renderers, const platform::Matrix4x4& viewProj,
                   platform::Vector3 centre, float reach, const InterpolatedPoses& poses);

  private:
    struct Body {
        GlMesh mesh;
        unsigned int weights = 0;
    };
    const Body& body(const platform::SkinnedMesh& mesh);
    void draw(const platform::SkinnedMeshRenderer& renderer, int bonesLocation,
              const InterpolatedPoses& poses);

    std::unique_ptr<GlProgram> surface_, depth_;
    SurfaceUniforms surfaceUniforms_;
    DepthUniforms depthUniforms_;
    int surfaceBones_, depthBones_;
    std::unordered_map<const platform::SkinnedMesh*, Body> bodies_;
};

}  // namespace skraal::engine
