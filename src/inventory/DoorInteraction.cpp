#include "inventory/DoorInteraction.h"

#include "inventory/Noct_DraggableDoor.h"
#include "inventory/Noct_Drawer.h"
#include "inventory/Noct_NormalDoor.h"
#include "inventory/Noct_UITextManager.h"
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

template <class Door>
void swing(Door& door, platform::AudioClip* lockedSound) {
    if (refuse(door, lockedSound) || door.performing) return;
    door.PerformAction();
}

}  // namespace

void interact(platform::GameObject& door, platform::AudioClip* lockedSound) {
    if (auto* hinged = door.getComponent<Noct_NormalDoor>())
        swing(*hinged, lockedSound);
    else if (auto* drawer = door.getComponent<Noct_Drawer>())
        swing(*drawer, lockedSound);
}

bool mayGrab(platform::GameObject& door, platform::AudioClip* lockedSound) {
    auto* draggable = door.getComponent<Noct_DraggableDoor>();
    return draggable && !refuse(*draggable, lockedSound);
}

}  // namespace DoorInteraction
