#pragma once
// A door hanging on a physics hinge that the player's hand grabs and pushes. It may be locked or jammed
// by barricades like a hinged door.
#include <vector>

#include "inventory/SafeMode.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/physics/HingeJoint.h"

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

    // How far the door must swing out of its shut pose to count as opened, and how near it must come back
    // to count as closed again, in degrees: the two differ so a door wobbling at either pose says so once.
    static constexpr float kOpenedAngle = 30.0f;
    static constexpr float kClosedAngle = 5.0f;

  private:
    // Says in the log when the hand has swung the door open or shut.
    void noteSwing();

    platform::Ref<platform::HingeJoint> hinge_;
    bool swungOpen_ = false;
};
