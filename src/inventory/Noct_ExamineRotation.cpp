/*
 * Adds up mouse movement into two angles each frame and sets them as the target's rotation, with
 * no roll.
 */
#include "inventory/Noct_ExamineRotation.h"

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
constexpr float kPitchLimit = 360;
}  // namespace

void Noct_ExamineRotation::update() {
    const platform::Input& input = world().input();
    // Pitch stops at a full turn either way: 350 plus 20 is held at 360. Yaw below has no limit.
    rooty = platform::mathf::clamp(rooty + input.axis("Mouse Y") * speedy, -kPitchLimit, kPitchLimit);
    rootx += input.axis("Mouse X") * speedx;
    if (target) target->setEulerAngles({rooty, -rootx, 0});
}

SKRAAL_CLASS(Noct_ExamineRotation) {
    c.base<platform::Behaviour>();
    c.field("target", &Noct_ExamineRotation::target);
    c.field("speedy", &Noct_ExamineRotation::speedy);
    c.field("speedx", &Noct_ExamineRotation::speedx);
    c.field("rootx", &Noct_ExamineRotation::rootx);
    c.field("rooty", &Noct_ExamineRotation::rooty);
}
