#pragma once
// The player of a shipped scene put somewhere and turned to look at a point, as a player who walked
// there and moved the mouse would be.
#include <cmath>

#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "player/Noct_MouseLook.h"
#include "player/Noct_RaycastManager.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

// Stands the player's feet at `feet` and turns the eyes at `target` (both in the world).
inline void aimFrom(TestContext& game, platform::GameObject& player, platform::Vector3 feet,
                    platform::Vector3 target) {
    constexpr float kDegrees = 57.29578f;
    player.transform().setPosition(feet + platform::Vector3{0, 0.95f, 0});
    game.world().physics().syncTransforms();
    game.frames(1);
    const Noct_RaycastManager& hand = *player.getComponentInChildren<Noct_RaycastManager>();
    const platform::Vector3 to = target - hand.transform().parent()->position();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // The body turns from the heading the scene gave it.
    Noct_MouseLook& body = *player.getComponent<Noct_MouseLook>();
    body.rotationX = std::atan2(to.x, to.z) * kDegrees - body.originalRotation.eulerAngles().y;
    player.transform().find("CameraPivot/MouseLook")->gameObject().getComponent<Noct_MouseLook>()->rotationY =
        std::atan2(to.y, flat) * kDegrees;
    // The look eases towards its angles.
    game.frames(60);
}

}  // namespace skraal::test
