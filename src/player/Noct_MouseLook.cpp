/*
 * Adds up mouse movement into two angles and rebuilds the local rotation from them every frame.
 * The result is always measured from originalRotation, taken in start, so small errors do not pile
 * up in the transform. Each angle is clamped before it is used, and axes decides which of the two
 * this instance reads and applies. Other code can steer the look through the offsets or
 * SetRotation, which the next update picks up.
 */
#include "player/Noct_MouseLook.h"

#include "core/ComfortSettings.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {
// Degrees of look per unit of axis and of field of view are sensitivity / divisor: the two-axis look
// turns twice as fast as a one-axis look.
constexpr float kBothAxesDivisor = 30;
constexpr float kOneAxisDivisor = 60;
}  // namespace

float Noct_MouseLook::ClampAngle(float angle, float min, float max) {
    // At most one turn is removed: 370 becomes 10, but 800 becomes 440 and then lands on the
    // maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return platform::mathf::clamp(angle, min, max);
}

void Noct_MouseLook::start() {
    cmra = world().findWithTag("MainCamera");
    if (!cmra)
        world().log().warning("Noct_MouseLook on " + gameObject().name() + ": no object tagged MainCamera");
    // Keeps physics from turning a body whose rotation is set here.
    if (auto* body = getComponent<platform::Rigidbody>()) body->setFreezeRotation(true);
    originalRotation = transform().localRotation();
}

float Noct_MouseLook::fieldOfView() const {
    const auto* camera = cmra ? cmra->getComponent<platform::Camera>() : nullptr;
    // With no camera the scale is 0, so mouse movement adds nothing and just the offsets still
    // turn the view.
    return camera ? camera->fieldOfView : 0.0f;
}

void Noct_MouseLook::update() {
    const auto& input = world().input();
    const float fov = fieldOfView();
    // The player may turn the vertical look upside down.
    const float lookY =
        input.axis("Mouse Y") * (ComfortSettings::enabled(comfort::InvertLook) ? -1.0f : 1.0f);
    // Both lambdas capture by reference and are called after the clamp, so they see the limited
    // angles.
    const auto yaw = [&] { return platform::Quaternion::angleAxis(rotationX, platform::Vector3::up()); };
    const auto pitch = [&] { return platform::Quaternion::angleAxis(rotationY, platform::Vector3::left()); };
    switch (axes) {
        case RotationAxes::MouseXAndY:
            // With a sensitivity of 15 and a field of view of 60, one unit of axis gives 15 / 30 *
            // 60 = 30 degrees here and 15 in the one-axis cases.
            rotationX += input.axis("Mouse X") * sensitivityX / kBothAxesDivisor * fov + offsetX;
            rotationY += lookY * sensitivityY / kBothAxesDivisor * fov + offsetY;
            rotationX = ClampAngle(rotationX, minimumX, maximumX);
            rotationY = ClampAngle(rotationY, minimumY, maximumY);
            // Yaw stands before pitch, so the tilt happens about the already turned sideways axis
            // and the horizon stays level.
            transform().setLocalRotation(originalRotation * yaw() * pitch());
            break;
        case RotationAxes::MouseX:
            rotationX += input.axis("Mouse X") * sensitivityX / kOneAxisDivisor * fov + offsetX;
            rotationX = ClampAngle(rotationX, minimumX, maximumX);
            transform().setLocalRotation(originalRotation * yaw());
            break;
        case RotationAxes::MouseY:
            rotationY += lookY * sensitivityY / kOneAxisDivisor * fov + offsetY;
            rotationY = ClampAngle(rotationY, minimumY, maximumY);
            transform().setLocalRotation(originalRotation * pitch());
            break;
    }
    // Both are cleared in every mode, even the one this instance did not use.
    offsetX = 0;
    offsetY = 0;
}

SKRAAL_CLASS(Noct_MouseLook) {
    c.base<platform::Behaviour>();
    c.field("axes", &Noct_MouseLook::axes);
    c.field("sensitivityX", &Noct_MouseLook::sensitivityX);
    c.field("sensitivityY", &Noct_MouseLook::sensitivityY);
    c.field("minimumX", &Noct_MouseLook::minimumX);
    c.field("maximumX", &Noct_MouseLook::maximumX);
    c.field("minimumY", &Noct_MouseLook::minimumY);
    c.field("maximumY", &Noct_MouseLook::maximumY);
    c.field("offsetY", &Noct_MouseLook::offsetY);
    c.field("offsetX", &Noct_MouseLook::offsetX);
    c.field("rotationX", &Noct_MouseLook::rotationX);
    c.field("cmra", &Noct_MouseLook::cmra);
    c.field("rotationY", &Noct_MouseLook::rotationY);
    c.field("originalRotation", &Noct_MouseLook::originalRotation);
    c.method("SetRotation", &Noct_MouseLook::SetRotation);
}
