/*
 * Looks up the player once at start, then raises the camera's BrokeIt flag when the player enters
 * the trigger.
 */
#include "inventory/Noct_BrokeCamera.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "weapons/Noct_DigitalCamera.h"

void Noct_BrokeCamera::start() {
    Player = world().find("Player");
}

void Noct_BrokeCamera::onTriggerEnter(platform::Collider& other) {
    if (!other.compareTag("Player") || !Player) return;
    auto* camera = Player->getComponentInChildren<Noct_DigitalCamera>(true);
    // A lowered or already broken camera is left alone, so walking in again asks for nothing.
    if (camera && camera->UsingCamera && !camera->broken) camera->BrokeIt = true;
}

SKRAAL_CLASS(Noct_BrokeCamera) {
    c.base<platform::Behaviour>();
    c.field("Player", &Noct_BrokeCamera::Player);
}
