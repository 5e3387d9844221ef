#include "level/CreatureSounds.h"

#include <algorithm>

#include "platform/Reflection.h"
#include "platform/Transform.h"

namespace {

std::vector<CreatureSounds*>& creatures() {
    static std::vector<CreatureSounds*> list;
    return list;
}

// A move longer than this many strides in one frame is a jump to a new place (a respawn), not walking.
constexpr float kWarpStrides = 4.0f;

}  // namespace

const std::vector<CreatureSounds*>& CreatureSounds::enabled() {
    return creatures();
}

void CreatureSounds::onEnable() {
    creatures().push_back(this);
    last_ = transform().position();
    // Half a stride in hand: the first step falls soon after the creature sets off.
    sinceStep_ = strideLength / 2;
}

void CreatureSounds::onDisable() {
    std::erase(creatures(), this);
}

void CreatureSounds::update() {
    const platform::Vector3 here = transform().position();
    platform::Vector3 moved = here - last_;
    last_ = here;
    moved.y = 0.0f;
    const float distance = moved.magnitude();
    if (distance > kWarpStrides * strideLength) return;
    sinceStep_ += distance;
    if (sinceStep_ < strideLength) return;
    // One step a frame at most; a stride left over is not saved up for a burst.
    sinceStep_ = std::min(sinceStep_ - strideLength, static_cast<float>(strideLength));
    step();
}

void CreatureSounds::step() {
    ++stepsTaken_;
    platform::AudioSource* source = stepSource ? stepSource.get() : getComponent<platform::AudioSource>();
    if (!source || !source->isActiveAndEnabled() || stepSounds.empty()) return;
    platform::AudioClip* clip = stepSounds[next_ % stepSounds.size()];
    next_ = (next_ + 1) % stepSounds.size();
    if (clip) source->playOneShot(clip, stepVolume);
}

SKRAAL_CLASS(CreatureSounds) {
    c.base<platform::Behaviour>();
    c.field("stepSource", &CreatureSounds::stepSource);
    c.field("stepSounds", &CreatureSounds::stepSounds);
    c.field("strideLength", &CreatureSounds::strideLength);
    c.field("stepVolume", &CreatureSounds::stepVolume);
    c.field("frightening", &CreatureSounds::frightening);
}
