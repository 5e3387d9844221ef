/*
 * Keeps a draggable door's lock state and logs its swings. Each barricade that breaks lowers
 * barricadesValue from outside; update polls that count and frees the door when none is left. The
 * angle of the hinge is watched whatever the lock state.
 */
#include "inventory/Noct_DraggableDoor.h"

#include <cmath>

#include "inventory/DoorLock.h"
#include "inventory/Noct_DoorBarricade.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_DraggableDoor::start() {
    aSource = getComponent<platform::AudioSource>();
    hinge_ = getComponent<platform::HingeJoint>();
    // A jammed door that lists no barricades counts 0 and comes free at its first update.
    if (TypeOfSafe == SafeMode::Jammed) barricadesValue = static_cast<int>(Barricades.size());
}

void Noct_DraggableDoor::update() {
    DoorLock::freeWhenCleared(TypeOfSafe, barricadesValue);
    noteSwing();
}

void Noct_DraggableDoor::noteSwing() {
    if (!hinge_) return;
    const float swing = std::fabs(hinge_->angle());
    // After opening at 30 degrees a door at 10 still counts as open; it closes at 5 or less. The
    // absolute angle covers swings to either side.
    if (swungOpen_ ? swing > kClosedAngle : swing < kOpenedAngle) return;
    swungOpen_ = !swungOpen_;
    world().log().info(gameObject().name() + (swungOpen_ ? " opened" : " closed"), this);
}

void Noct_DraggableDoor::PlayAudioClip(platform::AudioClip* clip) {
    DoorLock::play(aSource, clip);
}

void Noct_DraggableDoor::UnlockDoor() {
    if (DoorLock::unlock(TypeOfSafe, aSource, Unlocked))
        world().log().info(gameObject().name() + " unlocked", this);
}

SKRAAL_CLASS(Noct_DraggableDoor) {
    c.base<platform::Behaviour>();
    c.field("TypeOfSafe", &Noct_DraggableDoor::TypeOfSafe);
    c.field("Barricades", &Noct_DraggableDoor::Barricades);
    c.field("barricadesValue", &Noct_DraggableDoor::barricadesValue);
    c.field("aSource", &Noct_DraggableDoor::aSource);
    c.field("Unlocked", &Noct_DraggableDoor::Unlocked);
    c.method("PlayAudioClip", &Noct_DraggableDoor::PlayAudioClip);
    c.method("UnlockDoor", &Noct_DraggableDoor::UnlockDoor);
}
