/*
 * Turns the input axes into a CharacterController move each frame, with trigger callbacks
 * switching between walking and climbing through the climbing flag. The cursor mode is applied at
 * start and again whenever L is pressed.
 */
#include "player/PlayerController.h"

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"

void PlayerController::start() {
    applyLockMode();
}

void PlayerController::applyLockMode() {
    platform::Input& input = world().input();
    // Any mode other than Locked both frees the cursor and shows it.
    input.setCursorLocked(wantedLockMode == platform::CursorLockMode::Locked);
    input.setCursorVisible(wantedLockMode != platform::CursorLockMode::Locked);
}

void PlayerController::update() {
    platform::Input& input = world().input();
    // Handled before the mover check, so the key works even on an object without a
    // CharacterController.
    if (input.keyDown("L")) applyLockMode();
    auto* mover = getComponent<platform::CharacterController>();
    if (!mover) return;
    const float h = input.axis("Horizontal");
    const float v = input.axis("Vertical");
    const float dt = world().time().deltaTime();
    if (!climbing) {
        moveDirection = transform().transformDirection({h, 0, v}) * speed;
        // moveDirection is rebuilt every frame, so fall speed does not build up: gravity 500 at
        // 0.02 s gives 10 units per second downwards.
        if (!mover->isGrounded()) moveDirection.y -= gravity * dt;
    } else {
        // The vertical axis drives local up instead of forward, and gravity is left out, so the
        // climber hangs still without input.
        moveDirection = transform().transformDirection({h, v, 0}) * speed;
    }
    mover->move(moveDirection * dt);
}

void PlayerController::onTriggerEnter(platform::Collider& other) {
    if (other.compareTag("Ladder")) climbing = true;
}

void PlayerController::onTriggerExit(platform::Collider& other) {
    if (other.compareTag("Ladder")) climbing = false;
}

SKRAAL_CLASS(PlayerController) {
    c.base<platform::Behaviour>();
    c.field("speed", &PlayerController::speed);
    c.field("gravity", &PlayerController::gravity);
    c.field("wantedLockMode", &PlayerController::wantedLockMode);
}
