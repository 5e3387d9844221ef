/*
 * Moves a piece of furniture between its open and closed poses, with sound and a log line.
 * PerformAction flips the state, starts the tween through the subclass's moveTo and starts a timer
 * that clears performing when the move should be over. The poses come from the subclass too, so
 * this code is the same for turning and sliding pieces.
 */
#include "inventory/OpenableFurniture.h"

#include "inventory/DoorLock.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void OpenableFurniture::start() {
    // The duration is copied here, so a later change to animationTime does not reach the moves.
    // The target is replaced at each action.
    tweenArguments = {pose(true), animationTime};
    aSource = getComponent<platform::AudioSource>();
}

void OpenableFurniture::PerformAction() {
    // Sound and target are both chosen from the old isOpen, so they must come before the flip; the
    // log line reads the new one.
    DoorLock::play(aSource, isOpen ? Close : Open);
    tweenArguments.to = pose(!isOpen);
    isOpen = !isOpen;
    world().log().info(gameObject().name() + (isOpen ? " opened" : " closed"), this);
    // A move still under way gives way to the new one, and so does its timer.
    world().tween().cancel(motion_);
    motion_ = moveTo(tweenArguments.to, tweenArguments.time);
    performing = true;
    // With 1 s moves and a second action at 0.6 s, the first timer would clear performing at 1 s,
    // though the new move runs until 1.6 s.
    stopRoutine("resetPerforming");
    startRoutine(resetPerforming(), "resetPerforming");
}

platform::Routine OpenableFurniture::resetPerforming() {
    co_await platform::waitSeconds(tweenArguments.time);
    performing = false;
}

void OpenableFurniture::PlayAudioClip(platform::AudioClip* clip) {
    DoorLock::play(aSource, clip);
}

void OpenableFurniture::UnlockDoor() {
    if (DoorLock::unlock(TypeOfSafe, aSource, Unlocked))
        world().log().info(gameObject().name() + " unlocked", this);
}

SKRAAL_CLASS(OpenableFurniture) {
    c.base<platform::Behaviour>();
    c.field("TypeOfSafe", &OpenableFurniture::TypeOfSafe);
    c.field("animationTime", &OpenableFurniture::animationTime);
    c.field("isOpen", &OpenableFurniture::isOpen);
    c.field("aSource", &OpenableFurniture::aSource);
    c.field("Open", &OpenableFurniture::Open);
    c.field("Close", &OpenableFurniture::Close);
    c.field("Unlocked", &OpenableFurniture::Unlocked);
    c.field("performing", &OpenableFurniture::performing);
    c.method("PerformAction", &OpenableFurniture::PerformAction);
    c.method("PlayAudioClip", &OpenableFurniture::PlayAudioClip);
    c.method("UnlockDoor", &OpenableFurniture::UnlockDoor);
    c.routine("resetPerforming", &OpenableFurniture::resetPerforming);
}
