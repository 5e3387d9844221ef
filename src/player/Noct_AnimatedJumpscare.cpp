/*
 * When the player enters, sets off the object's and the volume's own clip animations, the optional
 * shake, sound and camera effect, then starts ScaredWait to end the effect. The active flag is set
 * for that whole time, so entering again before it clears replays nothing.
 */
#include "player/Noct_AnimatedJumpscare.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/render/MotionBlurEffect.h"
#include "player/JumpscareSteps.h"

namespace {
// Gives null both for a missing object and for one without clips, so callers need a single test.
platform::ClipAnimation* clipsOf(platform::GameObject* object) {
    return object ? object->getComponent<platform::ClipAnimation>() : nullptr;
}
}  // namespace

void Noct_AnimatedJumpscare::start() {
    // Stops the clip if it is already playing, so that the object waits for the player.
    if (auto* clips = clipsOf(AnimatedObject)) clips->stop(ObjectAnimation);
    Player = world().find("Player");
}

void Noct_AnimatedJumpscare::onTriggerEnter(platform::Collider& other) {
    if (!JumpscareSteps::isPlayer(other)) return;
    if (!active) {
        active = true;
        JumpscareSteps::logFired(*this);
        if (auto* clips = clipsOf(AnimatedObject)) clips->play(ObjectAnimation);
        if (auto* own = clipsOf(&gameObject())) own->play(MainAnimation);
        // Player is null if start found no such object, and shake then does nothing.
        if (ShakeEffect) JumpscareSteps::shake(Player, ShakeValue);
        if (auto* source = getComponent<platform::AudioSource>(); source && JumpscareSound) {
            source->clip = JumpscareSound;
            source->play();
        }
        if (CameraEffect) CameraEffect->setEnabled(true);
        startRoutine(ScaredWait(), "ScaredWait");
    }
    // Stands outside the active check, so an entry during a running scare switches the collider
    // off too.
    if (deactivateColliderAfterCollision) JumpscareSteps::disableOwnCollider(*this);
}

platform::Routine Noct_AnimatedJumpscare::ScaredWait() {
    co_await platform::waitSeconds(Time);
    if (CameraEffect) CameraEffect->setEnabled(false);
    // From here the volume can fire again, provided its collider is still enabled.
    active = false;
}

SKRAAL_CLASS(Noct_AnimatedJumpscare) {
    c.base<platform::Behaviour>();
    c.field("AnimatedObject", &Noct_AnimatedJumpscare::AnimatedObject);
    c.field("ObjectAnimation", &Noct_AnimatedJumpscare::ObjectAnimation);
    c.field("MainAnimation", &Noct_AnimatedJumpscare::MainAnimation);
    c.field("JumpscareSound", &Noct_AnimatedJumpscare::JumpscareSound);
    c.field("CameraEffect", &Noct_AnimatedJumpscare::CameraEffect);
    c.field("Time", &Noct_AnimatedJumpscare::Time);
    c.field("deactivateColliderAfterCollision", &Noct_AnimatedJumpscare::deactivateColliderAfterCollision);
    c.field("active", &Noct_AnimatedJumpscare::active);
    c.field("Player", &Noct_AnimatedJumpscare::Player);
    c.field("ShakeEffect", &Noct_AnimatedJumpscare::ShakeEffect);
    c.field("ShakeValue", &Noct_AnimatedJumpscare::ShakeValue);
    c.routine("ScaredWait", &Noct_AnimatedJumpscare::ScaredWait);
}
