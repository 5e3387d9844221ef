#include "inventory/Noct_NormalDoor.h"

#include "inventory/DoorLock.h"
#include "inventory/Noct_DoorBarricade.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_NormalDoor::start() {
    tweenArguments = {openRotation, animationTime};
    aSource = getComponent<platform::AudioSource>();
    if (TypeOfSafe == SafeMode::Jammed) barricadesValue = static_cast<int>(Barricades.size());
}

void Noct_NormalDoor::update() {
    DoorLock::freeWhenCleared(TypeOfSafe, barricadesValue);
}

void Noct_NormalDoor::PerformAction() {
    DoorLock::play(aSource, isOpen ? Close : Open);
    tweenArguments.to = isOpen ? closedRotation : openRotation;
    isOpen = !isOpen;
    world().log().info(gameObject().name() + (isOpen ? " opened" : " closed"), this);
    // A swing still under way gives way to the new one, and so does its timer.
    world().tween().cancel(swing_);
    swing_ = world().tween().rotate(transform(), platform::Quaternion::euler(tweenArguments.to),
                                    tweenArguments.time, platform::Space::Self);
    performing = true;
    stopRoutine("resetPerforming");
    startRoutine(resetPerforming(), "resetPerforming");
}

platform::Routine Noct_NormalDoor::resetPerforming() {
    co_await platform::waitSeconds(tweenArguments.time);
    performing = false;
}

void Noct_NormalDoor::PlayAudioClip(platform::AudioClip* clip) {
    DoorLock::play(aSource, clip);
}

void Noct_NormalDoor::UnlockDoor() {
    if (DoorLock::unlock(TypeOfSafe, aSource, Unlocked))
        world().log().info(gameObject().name() + " unlocked", this);
}

SKRAAL_CLASS(Noct_NormalDoor) {
    c.base<platform::Behaviour>();
    c.field("TypeOfSafe", &Noct_NormalDoor::TypeOfSafe);
    c.field("Barricades", &Noct_NormalDoor::Barricades);
    c.field("barricadesValue", &Noct_NormalDoor::barricadesValue);
    c.field("openRotation", &Noct_NormalDoor::openRotation);
    c.field("closedRotation", &Noct_NormalDoor::closedRotation);
    c.field("animationTime", &Noct_NormalDoor::animationTime);
    c.field("isOpen", &Noct_NormalDoor::isOpen);
    c.field("aSource", &Noct_NormalDoor::aSource);
    c.field("Open", &Noct_NormalDoor::Open);
    c.field("Close", &Noct_NormalDoor::Close);
    c.field("Unlocked", &Noct_NormalDoor::Unlocked);
    c.field("performing", &Noct_NormalDoor::performing);
    c.method("PerformAction", &Noct_NormalDoor::PerformAction);
    c.method("PlayAudioClip", &Noct_NormalDoor::PlayAudioClip);
    c.method("UnlockDoor", &Noct_NormalDoor::UnlockDoor);
    c.routine("resetPerforming", &Noct_NormalDoor::resetPerforming);
}
