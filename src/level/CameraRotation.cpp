/*
 * The camera is aimed before it drifts, so its sideways direction is taken afresh at each fixed
 * step; without a target it stays put.
 */
#include "level/CameraRotation.h"

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void CameraRotation::fixedUpdate() {
    if (!Target) return;
    transform().lookAt(Target->transform());
    transform().translate(platform::Vector3::right() * world().time().deltaTime());
}

SKRAAL_CLASS(CameraRotation) {
    c.base<platform::Behaviour>();
    c.field("Target", &CameraRotation::Target);
    c.field("DeltaAngel", &CameraRotation::DeltaAngel);
}
