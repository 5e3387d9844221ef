#pragma once
// A drawer that slides between two local positions; it may be locked like a door.
#include "inventory/OpenableFurniture.h"

class Noct_Drawer : public OpenableFurniture {
  public:
    // Local positions of the two poses.
    platform::Vector3 openPosition{};
    platform::Vector3 closedPosition{};

  protected:
    platform::Vector3 pose(bool open) const override { return open ? openPosition : closedPosition; }
    platform::TweenId moveTo(platform::Vector3 target, float seconds) override;
};
