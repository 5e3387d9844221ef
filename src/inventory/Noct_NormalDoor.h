#pragma once
// A hinged door that swings between two local rotations. It may be locked (the equipped key opens it) or
// jammed by barricades (it opens when the last one breaks).
#include <vector>

#include "inventory/SafeMode.h"
#include "inventory/TweenArguments.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

class Noct_DoorBarricade;

class Noct_NormalDoor : public platform::Behaviour {
  public:
    SafeMode TypeOfSafe = SafeMode::Open;
    std::vector<platform::Ref<Noct_DoorBarricade>> Barricades;
    // Barricades still standing; counted at start on a jammed door.
    int barricadesValue = 0;
    // Local Euler angles of the two poses.
    platform::Vector3 openRotation{};
    platform::Vector3 closedRotation{};
    // Seconds a swing takes.
    float animationTime = 0;
    bool isOpen = false;
    TweenArguments tweenArguments;
    // The door's own source, taken at start.
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* Open = nullptr;
    platform::AudioClip* Close = nullptr;
    platform::AudioClip* Unlocked = nullptr;
    // A swing is running; the player's hand leaves the door alone meanwhile.
    bool performing = false;

    // Swings to the other pose.
    void PerformAction();
    // The locked sound, asked for by the player's hand.
    void PlayAudioClip(platform::AudioClip* clip);
    void UnlockDoor();
    platform::Routine resetPerforming();

    void start() override;
    void update() override;

  private:
    platform::TweenId swing_ = 0;
};
