#pragma once
// A door hanging on a physics hinge that the player's hand grabs and pushes. It may be locked or jammed
// by barricades like a hinged door.
#include <vector>

#include "inventory/SafeMode.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class Noct_DoorBarricade;

class Noct_DraggableDoor : public platform::Behaviour {
  public:
    SafeMode TypeOfSafe = SafeMode::Open;
    std::vector<platform::Ref<Noct_DoorBarricade>> Barricades;
    // Barricades still standing; counted at start on a jammed door.
    int barricadesValue = 0;
    // The door's own source, taken at start.
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* Unlocked = nullptr;

    void PlayAudioClip(platform::AudioClip* clip);
    void UnlockDoor();

    void start() override;
    void update() override;
};
