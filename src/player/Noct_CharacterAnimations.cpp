/*
 * Each frame reads the movement input and the player's controller and sets the same booleans on
 * the animators in BodyAnimators, or clears them while the player is busy with something else.
 * startsJump decides a jump and closes canJump, which the resetJump routine opens again after
 * jumpReset seconds. The body objects are switched last, by the ladder flag alone.
 */
#include "player/Noct_CharacterAnimations.h"

#include "frontend/Noct_PauseManager.h"
#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "player/FirstPersonController.h"
#include "player/Noct_RaycastManager.h"

void Noct_CharacterAnimations::start() {
    controller = getComponent<FirstPersonController>();
    for (auto& part : BodyObj)
        if (part) part->setActive(true);
    // The field begins false, so no jump animation can start before this.
    canJump = true;
}

void Noct_CharacterAnimations::update() {
    FirstPersonController* body = controller.get();
    if (!body) return;
    const platform::Input& input = world().input();
    // Only compared with zero below, so its sign and size do not matter, but a speed of 0 would
    // keep the walking and running flags off.
    const float v = input.axis("Vertical") * speed;
    const bool busy = Noct_RaycastManager::ExaminingObject || Noct_RaycastManager::ReadingPaper ||
                      Noct_RaycastManager::UsingSecurityCam || Noct_PauseManager::GamePaused ||
                      body->m_onLadder;
    const bool shift = input.key("LeftShift");
    // Decided once a frame, so every part of the body jumps together.
    const bool jumping = !busy && startsJump();
    for (auto& ref : BodyAnimators) {
        platform::Animator* animator = ref.get();
        if (!animator) continue;
        if (busy) {
            // Clears the running flags as well, whatever Backwards says, so no movement animation
            // carries on while busy.
            for (const char* name : {"IsRunning", "IsRunningRight", "IsRunningLeft", "IsWalkingRight",
                                     "IsWalkingLeft", "IsWalking", "IsJumping"})
                animator->setBool(name, false);
            continue;
        }
        // Backing away keeps the running states as they were.
        if (!body->Backwards) {
            animator->setBool("IsRunning", v != 0 && shift);
            animator->setBool("IsRunningRight", shift && input.key("D"));
            animator->setBool("IsRunningLeft", shift && input.key("A"));
        }
        animator->setBool("IsWalkingRight", input.key("D"));
        animator->setBool("IsWalkingLeft", input.key("A"));
        animator->setBool("IsWalking", v != 0);
        animator->setBool("IsJumping", jumping);
    }
    // Reached while busy too, which it must be, since being on a ladder itself counts as busy.
    for (auto& part : BodyObj)
        if (part) part->setActive(!body->m_onLadder);
}

// A successful test uses the jump up, so a second call in the same frame returns false. It relies
// on update having checked that controller is set.
bool Noct_CharacterAnimations::startsJump() {
    const bool grounded =
        controller->m_CharacterController && controller->m_CharacterController->isGrounded();
    if (!world().input().buttonDown("Jump") || !canJump || !grounded) return false;
    canJump = false;
    startRoutine(resetJump(), "resetJump");
    return true;
}

platform::Routine Noct_CharacterAnimations::resetJump() {
    co_await platform::waitSeconds(jumpReset);
    canJump = true;
}

SKRAAL_CLASS(Noct_CharacterAnimations) {
    c.base<platform::Behaviour>();
    c.field("speed", &Noct_CharacterAnimations::speed);
    c.field("BodyAnimators", &Noct_CharacterAnimations::BodyAnimators);
    c.field("BodyObj", &Noct_CharacterAnimations::BodyObj);
    c.field("jumpReset", &Noct_CharacterAnimations::jumpReset);
    c.routine("resetJump", &Noct_CharacterAnimations::resetJump);
}
