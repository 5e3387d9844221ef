#pragma once
// A physics body: the colliders on its object and below it (down to the next body) move with it.
// A dynamic body is moved by the simulation and writes its pose to the transform after every step; a
// kinematic one follows its transform (or movePosition) and pushes dynamic bodies out of its way.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsHandles.h"

namespace platform {

class Physics;

class Rigidbody final : public Behaviour {
  public:
    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    // The simulation never turns the body.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // World space; angular velocity in radians per second.
    Vector3 velocity() const;
    void setVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 velocity);
    Vector3 position() const;
    Quaternion rotation() const;

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step (pushing what is in the way); dynamic ones are
    // placed.
    void movePosition(Vector3 position);
    void moveRotation(Quaternion rotation);
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    Physics& physics() const;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    // Kept for a body that is not simulated yet (scene files set them before the body joins).
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    BodyHandle handle_;
};

}  // namespace platform
