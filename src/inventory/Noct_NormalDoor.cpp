/*
 * Swings the door with a tween on its rotation and counts the barricades of a jammed one. The
 * count is taken once at start and handed to DoorLock every frame together with the lock mode.
 */
#include "inventory/Noct_NormalDoor.h"

#include "inventory/DoorLock.h"
#include "inventory/Noct_DoorBarricade.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_NormalDoor::start() {
    OpenableFurniture::start();
    // Other lock modes keep the barricadesValue they already have.
    if (TypeOfSafe == SafeMode::Jammed) barricadesValue = static_cast<int>(Barricades.size());
}

void Noct_NormalDoor::update() {
    DoorLock::freeWhenCleared(TypeOfSafe, barricadesValue);
}

platform::TweenId Noct_NormalDoor::moveTo(platform::Vector3 target, float seconds) {
    // The target is in Euler angles, so it is converted to a quaternion before the tween turns the
    // door in its own space.
    return world().tween().rotate(transform(), platform::Quaternion::euler(target), seconds,
                                  platform::Space::Self);
}

SKRAAL_CLASS(Noct_NormalDoor) {
    c.base<OpenableFurniture>();
    c.field("Barricades", &Noct_NormalDoor::Barricades);
    c.field("barricadesValue", &Noct_NormalDoor::barricadesValue);
    c.field("openRotation", &Noct_NormalDoor::openRotation);
    c.field("closedRotation", &Noct_NormalDoor::closedRotation);
}
