#include "inventory/Noct_SecurityCamera.h"

#include <cmath>

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// rotationAmount is a turn per frame at this rate.
constexpr double kReferenceFrameRate = 60;
}  // namespace

void Noct_SecurityCamera::start() {
    lastTurn_ = world().time().unscaledTimeAsDouble();
}

// The yaw rate is rotationAmount × sin(real time) per reference frame; each frame turns by its integral
// over the frame, so the frames of any rate add up to the same sweep.
void Noct_SecurityCamera::update() {
    const double now = world().time().unscaledTimeAsDouble();
    const double turn = kReferenceFrameRate * rotationAmount * (std::cos(lastTurn_) - std::cos(now));
    lastTurn_ = now;
    transform().rotate({0, static_cast<float>(turn), 0}, platform::Space::World);
}

SKRAAL_CLASS(Noct_SecurityCamera) {
    c.base<platform::Behaviour>();
    c.field("rotationAmount", &Noct_SecurityCamera::rotationAmount);
}
