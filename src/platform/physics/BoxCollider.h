#pragma once
// A box of the given size (local units) around the collider's centre.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
  public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace platform
