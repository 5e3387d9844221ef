#include "player/JumpscareSteps.h"

#include "platform/Behaviour.h"
#include "platform/physics/Collider.h"

namespace JumpscareSteps {

bool isPlayer(const platform::Collider& other) {
    return other.gameObject().compareTag("Player");
}

void disableOwnCollider(platform::Behaviour& scare) {
    if (auto* collider = scare.getComponent<platform::Collider>()) collider->setEnabled(false);
}

void shake(platform::GameObject* player, float strength) {
    if (player) player->sendMessage("Shake", strength);
}

}  // namespace JumpscareSteps
