#pragma once
// The steps every jumpscare volume shares: who sets it off, the one-time volume, the camera shake.
#include "platform/GameObject.h"

namespace platform {
class Behaviour;
class Collider;
}  // namespace platform

namespace JumpscareSteps {

// Only the player sets a scare off.
bool isPlayer(const platform::Collider& other);
// The volume stops reporting the player: the scare fires once.
void disableOwnCollider(platform::Behaviour& scare);
// Logs "Jumpscare " and the volume's name, so a run shows which scares went off.
void logFired(platform::Behaviour& scare);
// The player's camera shake answers "Shake" with the strength.
void shake(platform::GameObject* player, float strength);

}  // namespace JumpscareSteps
