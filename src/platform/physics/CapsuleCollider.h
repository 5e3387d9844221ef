#pragma once
// A capsule around the collider's centre: height is the full length, caps included, along the local axis
// named by direction (0 = x, 1 = y, 2 = z).
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
