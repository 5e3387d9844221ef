/*
 * Reads the input each frame, builds a step in the object's own axes and hands it to the character
 * controller. Without that component nothing moves, but the cursor key still works.
 */
#include "level/FlyingPlayerController.h"

#include "platform/Input.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"

void FlyingPlayerController::awake() {
    mover_ = getComponent<platform::CharacterController>();
    applyLockMode();
}

void FlyingPlayerController::applyLockMode() {
    auto& input = world().input();
    // Any mode other than Locked frees the cursor and shows it.
    input.setCursorLocked(wantedLockMode == platform::CursorLockMode::Locked);
    input.setCursorVisible(wantedLockMode != platform::CursorLockMode::Locked);
}

void FlyingPlayerController::update() {
    auto& input = world().input();
    if (input.keyDown("L")) applyLockMode();
    const float step = world().time().deltaTime() * moveSpeed;
    // E and Q held together cancel out. At 40 units per second, a frame of 0.02 seconds gives a
    // step of 0.8.
    const platform::Vector3 local{input.axis("Horizontal") * step,
                                  (input.key("E") ? step : 0.0f) - (input.key("Q") ? step : 0.0f),
                                  input.axis("Vertical") * step};
    if (mover_) mover_->move(transform().transformDirection(local));
}

SKRAAL_CLASS(FlyingPlayerController) {
    c.base<platform::Behaviour>();
    c.field("moveSpeed", &FlyingPlayerController::moveSpeed);
    c.field("wantedLockMode", &FlyingPlayerController::wantedLockMode);
}
