/*
 * Each frame derives a PlayerState from the first person controller's flags and velocity and
 * writes it into the head bob controller. While the player's controller is enabled it alone
 * decides; when it is missing or disabled, an open inventory or the busy flag gives Idle, and
 * otherwise the last state stays.
 */
#include "player/Noct_CameraStates.h"

#include "inventory/Noct_InventoryManager.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void Noct_CameraStates::start() {
    if (auto* player = world().find("Player")) Player = player->getComponent<FirstPersonController>();
}

void Noct_CameraStates::update() {
    if (!_HeadBobController) return;
    // A reference, so the assignments below change the head bob controller itself.
    PlayerState& state = _HeadBobController->_PlayerState;
    if (Player && Player->enabled())
        state = stateOf(*Player);
    else if (Noct_InventoryManager::inventoryOpen || busy)
        state = PlayerState::Idle;
}

// The rules apply in order, a later one overriding an earlier one; running without leave to run
// shows as walking even when standing still.
PlayerState Noct_CameraStates::stateOf(const FirstPersonController& controller) const {
    const auto* mover = controller.m_CharacterController.get();
    // Compared with exact zero, so the slightest velocity on any axis counts as moving; without a
    // mover the player counts as still.
    const bool moving = mover && mover->velocity() != platform::Vector3{};
    PlayerState state = PlayerState::Idle;
    if (!controller.isRunning && moving) state = PlayerState::Walking;
    if (controller.isRunning && !controller.CanRun()) state = PlayerState::Walking;
    if (controller.isRunning && controller.m_CanRun && moving) state = PlayerState::Running;
    return state;
}

SKRAAL_CLASS(Noct_CameraStates) {
    c.base<platform::Behaviour>();
    c.field("Player", &Noct_CameraStates::Player);
    c.field("_HeadBobController", &Noct_CameraStates::_HeadBobController);
    c.field("busy", &Noct_CameraStates::busy);
    c.method("Busy", &Noct_CameraStates::Busy);
}
