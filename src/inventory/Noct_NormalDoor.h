#pragma once
// A hinged door that swings between two local rotations. It may be locked (the equipped key opens it) or
// jammed by barricades (it opens when the last one breaks).
#include <vector>

#include "inventory/OpenableFurniture.h"

class Noct_DoorBarricade;

class Noct_NormalDoor : public OpenableFurniture {
  public:
    std::vector<platform::Ref<Noct_DoorBarricade>> Barricades;
    // Barricades still standing; counted at start on a jammed door.
    int barricadesValue = 0;
    // Local Euler angles of the two poses.
    platform::Vector3 openRotation{};
    platform::Vector3 closedRotation{};

    void start() override;
    void update() override;

  protected:
    platform::Vector3 pose(bool open) const override { return open ? openRotation : closedRotation; }
    platform::TweenId moveTo(platform::Vector3 target, float seconds) override;
};
