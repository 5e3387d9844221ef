#include "level/FigureGait.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace Skraal {

namespace {
constexpr float kTau = 6.28318531f;
}  // namespace

float FigureGait::runShare(float speed) const {
    if (runSpeed <= walkSpeed) return speed >= runSpeed ? 1.0f : 0.0f;
    return std::clamp((speed - walkSpeed) / (runSpeed - walkSpeed), 0.0f, 1.0f);
}

FigureGait::Pose FigureGait::pose(float phase, float speed) const {
    const float run = runShare(speed);
    // Standing still the limbs hang at rest; slow steps are small ones.
    const float pace = walkSpeed > 0 ? std::clamp(speed / walkSpeed, 0.0f, 1.0f) : 1.0f;
    const float swing = (walkSwing + (runSwing - walkSwing) * run) * pace;
    const float s = std::sin(phase * kTau) * swing;
    const float lift = runArmLift * run;
    return {s, -s, -armShare * s - lift, armShare * s - lift};
}

void FigureGait::start() {
    const platform::Ref<platform::GameObject>* limbs[] = {&leftLeg, &rightLeg, &leftArm, &rightArm};
    for (int i = 0; i < 4; ++i)
        if (platform::GameObject* limb = limbs[i]->get()) rest_[i] = limb->transform().localRotation();
}

void FigureGait::lateUpdate() {
    if (!agent) return;
    platform::Vector3 velocity = agent->velocity();
    velocity.y = 0;
    const float speed = velocity.magnitude();
    const float stride = walkStride + (runStride - walkStride) * runShare(speed);
    if (stride > 0) phase_ = std::fmod(phase_ + speed * world().time().deltaTime() / stride, 1.0f);
    const Pose p = pose(phase_, speed);
    const float angles[] = {p.leftLeg, p.rightLeg, p.leftArm, p.rightArm};
    const platform::Ref<platform::GameObject>* limbs[] = {&leftLeg, &rightLeg, &leftArm, &rightArm};
    for (int i = 0; i < 4; ++i)
        if (platform::GameObject* limb = limbs[i]->get())
            limb->transform().setLocalRotation(rest_[i] * platform::Quaternion::euler(angles[i], 0, 0));
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::FigureGait, "FigureGait") {
    using Skraal::FigureGait;
    c.base<platform::Behaviour>();
    c.field("agent", &FigureGait::agent);
    c.field("leftLeg", &FigureGait::leftLeg);
    c.field("rightLeg", &FigureGait::rightLeg);
    c.field("leftArm", &FigureGait::leftArm);
    c.field("rightArm", &FigureGait::rightArm);
    c.field("walkStride", &FigureGait::walkStride);
    c.field("runStride", &FigureGait::runStride);
    c.field("walkSpeed", &FigureGait::walkSpeed);
    c.field("runSpeed", &FigureGait::runSpeed);
    c.field("walkSwing", &FigureGait::walkSwing);
    c.field("runSwing", &FigureGait::runSwing);
    c.field("armShare", &FigureGait::armShare);
    c.field("runArmLift", &FigureGait::runArmLift);
}
