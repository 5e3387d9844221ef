/*
 * Emits, moves and retires particles on the CPU. Each lateUpdate() first emits what the rate has
 * made due while playing, then ages and moves every particle and drops the expired ones. emit()
 * can also be called directly for a burst, playing or not. Enabling and disabling the component
 * adds it to and removes it from the render service, if the world has one.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Render.h"

SKRAAL_CLASS_AS(platform::ParticleSystem, "ParticleSystem") {
    using platform::ParticleSystem;
    c.base<platform::Behaviour>();
    c.field("startColor", &ParticleSystem::startColor);
    c.field("startSize", &ParticleSystem::startSize);
    c.field("startSpeed", &ParticleSystem::startSpeed);
    c.field("startLifetime", &ParticleSystem::startLifetime);
    c.field("gravityModifier", &ParticleSystem::gravityModifier);
    c.field("coneAngle", &ParticleSystem::coneAngle);
    c.field("emissionRate", &ParticleSystem::emissionRate);
    c.field("maxParticles", &ParticleSystem::maxParticles);
    c.field("playOnAwake", &ParticleSystem::playOnAwake);
    c.field("material", &ParticleSystem::material);
}

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
// However many a scene file asks for: each particle is memory and drawing work of every frame.
constexpr int kMostParticles = 100000;
}  // namespace

float ParticleSystem::nextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // With a 32-bit seed the shift leaves the upper 24 bits, which a float holds exactly, so the
    // result stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    Vector3 origin = t.position();
    float maxTilt = mathf::clamp(coneAngle, 0.0f, 180.0f);
    const int most = std::min(maxParticles, kMostParticles);
    // Living particles count towards the limit, so a full system emits nothing until some expire.
    for (int i = 0; i < count && particleCount() < most; ++i) {
        // A direction inside the cone: tilt from forward, then spin about it.
        Quaternion spread = Quaternion::angleAxis(nextUnit() * 360.0f, Vector3::forward()) *
                            Quaternion::angleAxis(nextUnit() * maxTilt, Vector3::right());
        // The cone angle is measured from the axis: at 30, a draw of 0.5 tilts by 15 degrees.
        // Position and direction are taken in world space, so particles already out do not follow
        // the transform.
        Vector3 dir = t.rotation() * (spread * Vector3::forward());
        particles_.push_back({origin, dir * startSpeed, 0.0f, startLifetime});
    }
}

void ParticleSystem::play() {
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    // Drops the fraction still owed, so a later play() starts from nothing; living particles carry
    // on.
    emissionCarry_ = 0.0f;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::lateUpdate() {
    float dt = world().time().deltaTime();
    if (playing_ && emissionRate > 0.0f) {
        // A rate may be as large as a float holds: what is due is emitted up to the limit, the rest dropped.
        emissionCarry_ += emissionRate * dt;
        // Whole particles are emitted and the fraction is kept: 30 a second at 0.016 s adds 0.48 a
        // frame, so the third frame reaches 1.44, emits one and keeps 0.44. An infinite sum is
        // reset, as it would otherwise never come down.
        const float due = std::isfinite(emissionCarry_) ? std::floor(emissionCarry_) : 0.0f;
        emissionCarry_ = std::isfinite(emissionCarry_) ? emissionCarry_ - due : 0.0f;
        // Limited before the cast, because converting a float beyond the range of int is
        // undefined.
        emit(static_cast<int>(std::min(due, static_cast<float>(kMostParticles))));
    }
    if (particles_.empty()) return;
    Vector3 fall = Vector3::down() * (kGravity * gravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's fall already counts in the move.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::onEnable() {
    if (Render* r = world().services().render) r->add(*this);
}

void ParticleSystem::onDisable() {
    if (Render* r = world().services().render) r->remove(*this);
}

}  // namespace platform
