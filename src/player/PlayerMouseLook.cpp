/*
 * Adds up smoothed mouse movement into one pair of angles and builds the rotations from it anew
 * each frame. start() notes the rest orientations of this object and its parent; update() applies
 * the total on top of them, so it needs start() to have run first. Because nothing is added to
 * last frame's rotation, rounding errors do not build up in it.
 */
#include "player/PlayerMouseLook.h"

#include "core/ComfortSettings.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {
platform::Vector2 eulerXY(platform::Quaternion q) {
    const auto e = q.eulerAngles();
    return {e.x, e.y};
}
platform::Quaternion orientation(platform::Vector2 eulerXY) {
    return platform::Quaternion::euler(eulerXY.x, eulerXY.y, 0);
}
// Clamps to ± half the range, unless the range is a full turn or more.
float clampToRange(float value, float range) {
    return range < 360 ? platform::mathf::clamp(value, -range / 2, range / 2) : value;
}
}  // namespace

void PlayerMouseLook::start() {
    targetDirection = eulerXY(transform().localRotation());
    // Without a parent, characterBody keeps the value it already had.
    if (auto* parent = transform().parent()) characterBody = &parent->gameObject();
    if (characterBody) targetCharacterDirection = eulerXY(characterBody->transform().localRotation());
}

void PlayerMouseLook::update() {
    const auto& input = world().input();
    // The player may turn the vertical look upside down.
    const float invert = ComfortSettings::enabled(comfort::InvertLook) ? -1.0f : 1.0f;
    // Smoothing multiplies here and divides in the lerp below, so it must not be 0. With
    // sensitivity 2 and smoothing 3, a raw delta of 1 gives 6, and from rest the first frame moves
    // a third of the way, 2 degrees.
    const platform::Vector2 d{input.axisRaw("Mouse X") * sensitivity.x * smoothing.x,
                              input.axisRaw("Mouse Y") * invert * sensitivity.y * smoothing.y};
    _smoothMouse.x = platform::mathf::lerp(_smoothMouse.x, d.x, 1 / smoothing.x);
    _smoothMouse.y = platform::mathf::lerp(_smoothMouse.y, d.y, 1 / smoothing.y);
    _mouseAbsolute = _mouseAbsolute + _smoothMouse;
    _mouseAbsolute.x = clampToRange(_mouseAbsolute.x, clampInDegrees.x);

    auto& t = transform();
    const auto target = orientation(targetDirection);
    t.setLocalRotation(
        platform::Quaternion::angleAxis(-_mouseAbsolute.y, target * platform::Vector3::right()));
    // The pitch clamp takes effect from the next frame.
    _mouseAbsolute.y = clampToRange(_mouseAbsolute.y, clampInDegrees.y);
    // The rest orientation goes on the right, so the pitch turns the already rested object.
    t.setLocalRotation(t.localRotation() * target);

    if (characterBody) {
        auto& body = characterBody->transform();
        const auto yaw = platform::Quaternion::angleAxis(_mouseAbsolute.x, body.up());
        body.setLocalRotation(yaw * orientation(targetCharacterDirection));
    } else {
        // World up is taken into this object's space after the pitch is set, so the yaw turns
        // about the vertical however far the view is tilted.
        const auto localUp = t.inverseTransformDirection(platform::Vector3::up());
        t.setLocalRotation(t.localRotation() * platform::Quaternion::angleAxis(_mouseAbsolute.x, localUp));
    }
}

SKRAAL_CLASS(PlayerMouseLook) {
    c.base<platform::Behaviour>();
    c.field("_mouseAbsolute", &PlayerMouseLook::_mouseAbsolute);
    c.field("_smoothMouse", &PlayerMouseLook::_smoothMouse);
    c.field("clampInDegrees", &PlayerMouseLook::clampInDegrees);
    c.field("sensitivity", &PlayerMouseLook::sensitivity);
    c.field("smoothing", &PlayerMouseLook::smoothing);
    c.field("targetDirection", &PlayerMouseLook::targetDirection);
    c.field("targetCharacterDirection", &PlayerMouseLook::targetCharacterDirection);
    c.field("characterBody", &PlayerMouseLook::characterBody);
}
