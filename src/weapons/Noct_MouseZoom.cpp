#include "weapons/Noct_MouseZoom.h"

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "weapons/Noct_DigitalCamera.h"

namespace {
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

void Noct_MouseZoom::ZoomOut() {
    isZoomed = false;
    canZoom = false;
}

void Noct_MouseZoom::update() {
    // The raised digital camera owns the view.
    if (auto* camera = getComponent<Noct_DigitalCamera>(); camera && camera->UsingCamera) return;

    const platform::Input& input = world().input();
    if (canZoom) {
        const float scroll = input.axis("Mouse ScrollWheel");
        if (scroll > 0.0f)
            isZoomed = true;
        else if (scroll < 0.0f)
            isZoomed = false;
        else if (input.buttonDown("EyeZoom"))
            isZoomed = !isZoomed;
    }

    const float target = isZoomed ? zoom : normal;
    const float t = world().time().deltaTime() * smooth;
    if (main_camera) main_camera->fieldOfView = platform::mathf::lerp(main_camera->fieldOfView, target, t);
    if (weapon_camera)
        weapon_camera->fieldOfView = platform::mathf::lerp(weapon_camera->fieldOfView, target, t);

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
