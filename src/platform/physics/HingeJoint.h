#pragma once
// A door hinge: the bodies turn about the axis through the anchor, optionally within limits.
#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint final : public Joint {
  public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    JointLimits limits() const { return limits_; }
    void setLimits(JointLimits limits);
    // The current angle about the axis in degrees (0 where the joint was made).
    float angle() const;

  private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace platform
