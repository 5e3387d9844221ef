/*
 * Eases the field of view of two cameras between normal and zoom, driven by the wheel or a button
 * while canZoom is set. Input only changes isZoomed; follow then moves each camera a step per
 * frame. A flag per camera records whether this code still has hold of its view.
 */
#include "weapons/Noct_MouseZoom.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "weapons/Noct_DigitalCamera.h"

namespace {
// Degrees from normal at which a camera counts as back.
constexpr float kHome = 0.05f;

platform::Camera* cameraOf(platform::World& world, const char* name) {
    platform::GameObject* object = world.find(name);
    return object ? object->getComponent<platform::Camera>() : nullptr;
}
}  // namespace

void Noct_MouseZoom::awake() {
    main_camera = cameraOf(world(), "Camera");
    weapon_camera = cameraOf(world(), "WeaponsCamera");
    zoomIcon = world().find("icon_zooming");
}

// The view does not jump back: later updates ease it to normal. Input stays ignored until canZoom
// is set again.
void Noct_MouseZoom::ZoomOut() {
    isZoomed = false;
    canZoom = false;
}

void Noct_MouseZoom::follow(platform::Camera* camera, bool& holding, float t) {
    if (isZoomed) holding = true;
    if (!camera || !holding) return;
    // With t = 0.1, going from 60 to 30 gives 57, then 54.3. Such steps shrink and need not land
    // on the target, hence the snap below; after it the camera is left alone until the next zoom.
    camera->fieldOfView = platform::mathf::lerp(camera->fieldOfView, isZoomed ? zoom : normal, t);
    if (isZoomed || std::fabs(camera->fieldOfView - normal) >= kHome) return;
    camera->fieldOfView = normal;
    holding = false;
}

void Noct_MouseZoom::update() {
    // The raised digital camera owns the view.
    if (auto* camera = getComponent<Noct_DigitalCamera>(); camera && camera->UsingCamera) return;

    const platform::Input& input = world().input();
    if (canZoom) {
        const float scroll = input.axis("Mouse ScrollWheel");
        // The wheel wins: a button press in a frame with scrolling is ignored.
        if (scroll > 0.0f)
            isZoomed = true;
        else if (scroll < 0.0f)
            isZoomed = false;
        else if (input.buttonDown("EyeZoom"))
            isZoomed = !isZoomed;
    }

    const float t = world().time().deltaTime() * smooth;
    follow(main_camera.get(), holdingMain_, t);
    follow(weapon_camera.get(), holdingWeapon_, t);

    // Sent every frame, not just on a change, so the receiver must cope with repeats.
    if (zoomIcon) zoomIcon->sendMessage(isZoomed ? "FadeIn" : "FadeOut");
}

SKRAAL_CLASS(Noct_MouseZoom) {
    c.base<platform::Behaviour>();
    c.field("normal", &Noct_MouseZoom::normal);
    c.field("zoom", &Noct_MouseZoom::zoom);
    c.field("smooth", &Noct_MouseZoom::smooth);
    c.field("isZoomed", &Noct_MouseZoom::isZoomed);
    c.field("canZoom", &Noct_MouseZoom::canZoom);
    c.field("main_camera", &Noct_MouseZoom::main_camera);
    c.field("weapon_camera", &Noct_MouseZoom::weapon_camera);
    c.field("zoomIcon", &Noct_MouseZoom::zoomIcon);
    c.method("ZoomOut", &Noct_MouseZoom::ZoomOut);
}
