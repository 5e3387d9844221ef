#pragma once
// A collision shape of a scene object. It belongs to the body (Rigidbody) on its object or the nearest
// parent; without one it is scenery. While enabled on an active object it takes part in the simulation,
// in casts and in trigger and collision reports.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace skraal::engine {
class BulletPhysics;
struct ColliderSlot;
}  // namespace skraal::engine

namespace platform {

class Rigidbody;

class Collider : public Behaviour {
  public:
    // A trigger volume reports enter, stay and exit instead of blocking.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    // The body this collider moves with; null for scenery or while the collider is not simulated.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // A shape field changed; a simulated collider rebuilds its shape.
    void shapeChanged();
    skraal::engine::ColliderSlot* simulationSlot() const { return slot_; }

  private:
    friend class skraal::engine::BulletPhysics;
    bool isTrigger_ = false;
    Vector3 center_{};
    skraal::engine::ColliderSlot* slot_ = nullptr;
};

}  // namespace platform
