#include "inventory/Noct_Drawer.h"

#include "inventory/DoorLock.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_Drawer::start() {
    tweenArguments = {openPosition, animationTime};
    aSource = getComponent<platform::AudioSource>();
}

void Noct_Drawer::PerformAction() {
    DoorLock::play(aSource, isOpen ? Close : Open);
    tweenArguments.to = isOpen ? closedPosition : openPosition;
    isOpen = !isOpen;
    world().log().info(gameObject().name() + (isOpen ? " opened" : " closed"), this);
    // A slide still under way gives way to the new one, and so does its timer.
    world().tween().cancel(slide_);
    slide_ = world().tween().move(transform(), tweenArguments.to, tweenArguments.time, platform::Space::Self);
    performing = true;
    stopRoutine("resetPerforming");
    startRoutine(resetPerforming(), "resetPerforming");
}

platform::Routine Noct_Drawer::resetPerforming() {
    co_await platform::waitSeconds(tweenArguments.time);
    performing = false;
}

void Noct_Drawer::PlayAudioClip(platform::AudioClip* clip) {
    DoorLock::play(aSource, clip);
}

void Noct_Drawer::UnlockDoor() {
    if (DoorLock::unlock(TypeOfSafe, aSource, Unlocked))
        world().log().info(gameObject().name() + " unlocked", this);
}

SKRAAL_CLASS(Noct_Drawer) {
    c.base<platform::Behaviour>();
    c.field("TypeOfSafe", &Noct_Drawer::TypeOfSafe);
    c.field("openPosition", &Noct_Drawer::openPosition);
    c.field("closedPosition", &Noct_Drawer::closedPosition);
    c.field("animationTime", &Noct_Drawer::animationTime);
    c.field("isOpen", &Noct_Drawer::isOpen);
    c.field("aSource", &Noct_Drawer::aSource);
    c.field("Open", &Noct_Drawer::Open);
    c.field("Close", &Noct_Drawer::Close);
    c.field("Unlocked", &Noct_Drawer::Unlocked);
    c.field("performing", &Noct_Drawer::performing);
    c.method("PerformAction", &Noct_Drawer::PerformAction);
    c.method("PlayAudioClip", &Noct_Drawer::PlayAudioClip);
    c.method("UnlockDoor", &Noct_Drawer::UnlockDoor);
    c.routine("resetPerforming", &Noct_Drawer::resetPerforming);
}
