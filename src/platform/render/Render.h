#pragma once
// The drawing service: the drawing surface, the graphics options, and the cameras, lights, renderers
// and emitters that are enabled in the running scene (they add themselves when enabled). The headless
// service keeps all of this and draws nothing.
#include <vector>

#include "platform/Math.h"
#include "platform/render/QualitySettings.h"

namespace platform {

class Camera;
class Light;
class Renderer;
class ParticleSystem;

class Render {
  public:
    virtual ~Render() = default;

    // The drawing surface (the window, or the headless screen), in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }

    // The scene's atmosphere: fog from fogStart to the quality's fogEnd, and the light without a source.
    Color fogColor{0.035f, 0.045f, 0.06f, 1.0f};
    float fogStart = 4.0f;
    Color ambientLight{0.07f, 0.08f, 0.11f, 1.0f};
    // The sky behind cameras that clear to it: fog colour at the horizon turning to skyColor overhead,
    // stars (0 none, 1 many), and the moon's disc, of moonSize degrees across, where the first
    // directional light comes from.
    Color skyColor{0.01f, 0.012f, 0.03f, 1.0f};
    float starDensity = 0.0f;
    float moonSize = 0.0f;
    Color moonColor{0.85f, 0.88f, 0.95f, 1.0f};
    // Shadows of the moon and of spot lights that cast them (Light::shadows), in graphics that can.
    bool shadows = true;

    // Enabled, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    void add(Camera& c) { cameras_.push_back(&c); }
    void add(Light& l) { lights_.push_back(&l); }
    void add(Renderer& r) { renderers_.push_back(&r); }
    void add(ParticleSystem& p) { particleSystems_.push_back(&p); }
    void remove(Camera& c) { erase(cameras_, &c); }
    void remove(Light& l) { erase(lights_, &l); }
    void remove(Renderer& r) { erase(renderers_, &r); }
    void remove(ParticleSystem& p) { erase(particleSystems_, &p); }

  private:
    template <class T>
    static void erase(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    QualitySettings quality_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace platform
