#include "inventory/DoorInteraction.h"

#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_UITextManager.h"
#include "inventory/OpenableFurniture.h"
#include "platform/World.h"

namespace DoorInteraction {
namespace {

// A locked or jammed door answers on the player's message line and plays the locked sound; an open one
// does not.
template <class Door>
bool refuse(Door& door, platform::AudioClip* lockedSound) {
    if (door.TypeOfSafe == SafeMode::Open) return false;
    if (platform::GameObject* player = door.world().find("Player"))
        if (auto* messages = player->getComponent<Noct_UITextManager>())
            messages->ShowTextInfo(door.TypeOfSafe == SafeMode::Locked ? kLocked : kJammed);
    door.PlayAudioClip(lockedSound);
    return true;
}

}  // namespace

void interact(platform::GameObject& door, platform::AudioClip* lockedSound) {
    auto* piece = door.getComponent<OpenableFurniture>();
    if (!piece || refuse(*piece, lockedSound) || piece->performing) return;
    piece->PerformAction();
}

bool mayGrab(platform::GameObject& door, platform::AudioClip* lockedSound) {
    auto* draggable = door.getComponent<Noct_DraggableDoor>();
    return draggable && !refuse(*draggable, lockedSound);
}

}  // namespace DoorInteraction
