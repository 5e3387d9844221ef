#pragma once
// Tells the head bob whether the player stands, walks or runs.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobController.h"

class Noct_CameraStates : public platform::Behaviour {
  public:
    // The controller of the object named "Player", found at start.
    platform::Ref<FirstPersonController> Player;
    platform::Ref<HeadBobController> _HeadBobController;
    // The player is held by something else (examining, reading, the monitor); rests the bob while the
    // controller is off.
    bool busy = false;

    void Busy(bool value) { busy = value; }

    void start() override;
    void update() override;

  private:
    PlayerState stateOf(const FirstPersonController& controller) const;
};
