#pragma once
// What hinged doors and drawers share: a lock, two local poses the piece moves between by a tween of
// animationTime seconds, its sounds on its own source, and the performing flag the player's hand waits on.
#include "inventory/SafeMode.h"
#include "inventory/TweenArguments.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

class OpenableFurniture : public platform::Behaviour {
  public:
    SafeMode TypeOfSafe = SafeMode::Open;
    // Seconds a move takes.
    float animationTime = 0;
    bool isOpen = false;
    TweenArguments tweenArguments;
    // The piece's own source, taken at start.
    platform::Ref<platform::AudioSource> aSource;
    platform::AudioClip* Open = nullptr;
    platform::AudioClip* Close = nullptr;
    platform::AudioClip* Unlocked = nullptr;
    // A move is running; the player's hand leaves the piece alone meanwhile.
    bool performing = false;

    // Moves to the other pose.
    void PerformAction();
    // The locked sound, asked for by the player's hand.
    void PlayAudioClip(platform::AudioClip* clip);
    void UnlockDoor();
    platform::Routine resetPerforming();

    void start() override;

  protected:
    // The local pose of each side: Euler angles for a door, a position for a drawer.
    virtual platform::Vector3 pose(bool open) const = 0;
    virtual platform::TweenId moveTo(platform::Vector3 target, float seconds) = 0;

  private:
    platform::TweenId motion_ = 0;
};
