/*
 * Looks the camera up by name each frame and turns the object towards it, leaving it as it is
 * while the player or camera is absent.
 */
#include "player/Noct_Billboard.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

void Noct_Billboard::update() {
    if (!world().find("Player")) return;
    platform::GameObject* view = world().find("Camera");
    cameraToLookAt = view ? view->getComponent<platform::Camera>() : nullptr;
    if (!cameraToLookAt) return;
    const platform::Vector3 eye = cameraToLookAt->transform().position();
    // Aiming at the object's own height keeps it upright however high the camera is.
    transform().lookAt({eye.x, transform().position().y, eye.z});
}

SKRAAL_CLASS(Noct_Billboard) {
    c.base<platform::Behaviour>();
    c.field("cameraToLookAt", &Noct_Billboard::cameraToLookAt);
}
