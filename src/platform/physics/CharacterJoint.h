#pragma once
// A ragdoll joint (shoulder, hip, neck): twist about the axis within the twist limits, swing of the axis
// within swing1Limit (towards swingAxis) and swing2Limit (perpendicular to both).
#include "platform/physics/Joint.h"

namespace platform {

class CharacterJoint final : public Joint {
  public:
    Vector3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(Vector3 axis);
    float lowTwistLimit() const { return lowTwistLimit_; }
    void setLowTwistLimit(float degrees);
    float highTwistLimit() const { return highTwistLimit_; }
    void setHighTwistLimit(float degrees);
    float swing1Limit() const { return swing1Limit_; }
    void setSwing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void setSwing2Limit(float degrees);

  private:
    Vector3 swingAxis_{0, 1, 0};
    float lowTwistLimit_ = -20.0f;
    float highTwistLimit_ = 70.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
};

}  // namespace platform
