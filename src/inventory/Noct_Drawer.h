#pragma once
// A drawer that slides between two local positions; it may be locked like a door.
#include "inventory/SafeMode.h"
#include "inventory/TweenArguments.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

class Noct_Drawer : public platform::Behaviour {
  public:
    SafeMode TypeOfSafe = SafeMode::Open;
    // Local positions of the two poses.
    platform::Vector3 openPosition{};
    platform::Vector3 closedPosition{};
    // Seconds a slide takes.
    float animationTime = 0;
    bool isOpen = false;
    TweenArguments tweenArguments;
    // The drawer's own source, taken at start.
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* Open = nullptr;
    platform::AudioClip* Close = nullptr;
    platform::AudioClip* Unlocked = nullptr;
    // A slide is running; the player's hand leaves the drawer alone meanwhile.
    bool performing = false;

    // Slides to the other pose.
    void PerformAction();
    void PlayAudioClip(platform::AudioClip* clip);
    void UnlockDoor();
    platform::Routine resetPerforming();

    void start() override;

  private:
    platform::TweenId slide_ = 0;
};
