#pragma once
// Ties the body on this object to connectedBody (or to the world when that is empty). Anchor and axis
// are in this object's local space. The joint holds while both bodies are simulated.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/PhysicsHandles.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Angles in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
};

class Joint : public Behaviour {
  public:
    Ref<Rigidbody> connectedBody() const { return connectedBody_; }
    void setConnectedBody(Ref<Rigidbody> body);
    Vector3 anchor() const { return anchor_; }
    void setAnchor(Vector3 anchor);
    Vector3 axis() const { return axis_; }
    void setAxis(Vector3 axis);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    void onEnable() override;
    void onDisable() override;

  protected:
    Joint() = default;
    // A setting changed; a joint in force is made again.
    void settingsChanged();
    // Empty while the joint is not simulated.
    JointHandle simulationHandle() const { return handle_; }

  private:
    friend class Physics;
    friend struct JointFields;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{};
    Vector3 axis_{1, 0, 0};
    bool enableCollision_ = false;
    JointHandle handle_;
};

}  // namespace platform
