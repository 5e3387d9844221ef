#pragma once
// Applies the ground type matching the tag of whatever the player's mover touches: its footsteps, its
// speeds and whether running is allowed there.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "player/GroundType.h"

class FirstPersonController;

class Noct_Footsteps : public platform::Behaviour {
  public:
    std::vector<GroundType> GroundTypes;
    platform::Ref<FirstPersonController> FPC;
    // Empty until the first ground is applied.
    std::string currentGround;
    // Whether the current ground allows running; shared by every player.
    static inline bool CanRun = false;

    void setGroundType(const GroundType& ground);

    void start() override;
    void onControllerColliderHit(const platform::ControllerColliderHit& hit) override;
};
