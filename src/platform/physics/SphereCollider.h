#pragma once
// A sphere around the collider's centre; the radius scales with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
