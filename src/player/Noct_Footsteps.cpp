/*
 * Turns what the mover bumps into into movement settings: a touched object's tag is compared with
 * the names in GroundTypes, and a match is copied into the controller found at start.
 */
#include "player/Noct_Footsteps.h"

#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/physics/Collision.h"
#include "player/FirstPersonController.h"

void Noct_Footsteps::start() {
    FPC = getComponent<FirstPersonController>();
}

void Noct_Footsteps::onControllerColliderHit(const platform::ControllerColliderHit& hit) {
    if (!hit.transform) return;
    for (const GroundType& ground : GroundTypes)
        if (hit.transform->compareTag(ground.name)) setGroundType(ground);
}

void Noct_Footsteps::setGroundType(const GroundType& ground) {
    // The mover may report the same ground again and again; matching names end the call before
    // anything is copied.
    if (currentGround == ground.name) return;
    currentGround = ground.name;
    CanRun = ground.canRunHere;
    FirstPersonController* controller = FPC.get();
    if (!controller) return;
    controller->m_FootstepSounds = ground.footstepsounds;
    controller->m_WalkSpeed = ground.walkSpeed;
    controller->m_RunSpeed = ground.runSpeed;
    // A ladder keeps running off whatever the ground allows.
    controller->m_CanRun = controller->m_onLadder ? false : ground.canRunHere;
}

SKRAAL_CLASS(Noct_Footsteps) {
    c.base<platform::Behaviour>();
    c.field("GroundTypes", &Noct_Footsteps::GroundTypes);
}
