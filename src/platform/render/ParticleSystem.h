#pragma once
// An emitter of short-lived particles (blood bursts, sparks, rain). Particles are emitted in a cone
// along the object's forward axis and fall with gravity; they live in world space.
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Material;

class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Color startColor = Color::white();
    float startSize = 0.1f;
    float startSpeed = 3.0f;
    float startLifetime = 1.0f;
    // Multiplies the world's gravity (9.81 down).
    float gravityModifier = 1.0f;
    // Half angle of the emission cone, in degrees.
    float coneAngle = 25.0f;
    // Particles per second while playing; 0 emits only on request.
    float emissionRate = 0.0f;
    // Alive at once; never more than 100000, whatever a scene file asks for.
    int maxParticles = 1000;
    bool playOnAwake = false;
    Material* material = nullptr;

    // Bursts this many particles now (up to maxParticles alive).
    void emit(int count);
    void play();
    void stop();
    // Removes every live particle.
    void clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    float nextUnit();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emissionCarry_ = 0.0f;
    // Its own sequence, so visual effects never shift the game's random numbers.
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace platform
