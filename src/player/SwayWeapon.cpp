/*
 * Eases the weapon from its present pose towards a target made from this frame's look input. The
 * position target is an offset from def, so start() must store the rest position before the first
 * update.
 */
#include "player/SwayWeapon.h"

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

void SwayWeapon::start() {
    def = transform().localPosition();
}

void SwayWeapon::update() {
    const auto& input = world().input();
    const float lookX = input.axis("Mouse X");
    const float lookY = input.axis("Mouse Y");
    // With the defaults, an input of 1 gives -0.02, while 2 gives -0.04 and is held at -0.03.
    const float dx = platform::mathf::clamp(-lookX * amount, -maxAmount, maxAmount);
    const float dy = platform::mathf::clamp(-lookY * amount, -maxAmount, maxAmount);
    const float dt = world().time().deltaTime();
    auto& t = transform();
    t.setLocalPosition(
        platform::Vector3::lerp(t.localPosition(), def + platform::Vector3{dx, dy, 0}, dt * Smooth));
    // The tilt is a whole local rotation, not an offset, so without input the weapon eases back to
    // no rotation.
    const auto tilt = platform::Quaternion::euler(lookY * tiltAngle, 0, lookX * tiltAngle);
    t.setLocalRotation(platform::Quaternion::slerp(t.localRotation(), tilt, dt * SmoothRotation));
}

SKRAAL_CLASS(SwayWeapon) {
    c.base<platform::Behaviour>();
    c.field("amount", &SwayWeapon::amount);
    c.field("maxAmount", &SwayWeapon::maxAmount);
    c.field("Smooth", &SwayWeapon::Smooth);
    c.field("SmoothRotation", &SwayWeapon::SmoothRotation);
    c.field("tiltAngle", &SwayWeapon::tiltAngle);
    c.field("def", &SwayWeapon::def);
}
