#pragma once
// What the player's hand does with an aimed door on "Interact": an open hinged door or drawer that is not
// still moving swings or slides; a locked or jammed one answers on the message line with the locked
// sound and stays as it is. A draggable door may only be grabbed while open.
#include "platform/Audio.h"
#include "platform/GameObject.h"

namespace DoorInteraction {

constexpr const char* kLocked = "IT'S LOCKED, YOU NEED A KEY";
constexpr const char* kJammed = "IT'S JAMMED";

// A hinged door or drawer on the object; anything else is left alone.
void interact(platform::GameObject& door, platform::AudioClip* lockedSound);
// Whether the draggable door on the object may be grabbed; a locked or jammed one answers as above.
bool mayGrab(platform::GameObject& door, platform::AudioClip* lockedSound);

}  // namespace DoorInteraction
