/*
 * Stateless helpers for trigger scares: one tests the tag of whoever entered, the others act on
 * the volume or player passed in, and a missing collider or player makes that step do nothing.
 */
#include "player/JumpscareSteps.h"

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace JumpscareSteps {

bool isPlayer(const platform::Collider& other) {
    return other.gameObject().compareTag("Player");
}

void disableOwnCollider(platform::Behaviour& scare) {
    if (auto* collider = scare.getComponent<platform::Collider>()) collider->setEnabled(false);
}

void logFired(platform::Behaviour& scare) {
    scare.world().log().info("Jumpscare " + scare.gameObject().name());
}

void shake(platform::GameObject* player, float strength) {
    if (player) player->sendMessage("Shake", strength);
}

}  // namespace JumpscareSteps
