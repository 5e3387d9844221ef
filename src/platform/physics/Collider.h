#pragma once
// A collision shape of a scene object. It belongs to the body (Rigidbody) on its object or the nearest
// parent; without one it is scenery. While enabled on an active object it takes part in the simulation,
// in casts and in trigger and collision reports.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsHandles.h"

namespace platform {

class Physics;
class Rigidbody;
struct LayerMask;

class Collider : public Behaviour {
  public:
    // A trigger volume reports enter, stay and exit instead of blocking.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);
    // Layers this collider never meets, on top of the layers its own layer ignores: a sensor that
    // should not hear of its neighbours' limbs leaves their layer out.
    LayerMask excludeLayers() const;
    void setExcludeLayers(LayerMask layers);
    int excludeLayerBits() const { return excludeLayers_; }
    // The body this collider moves with; null for scenery or while the collider is not simulated.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    // A shape field changed; a simulated collider rebuilds its shape.
    void shapeChanged();
    // Empty while the collider is not simulated.
    ColliderHandle simulationHandle() const { return handle_; }
    // The world's physics; null (said once, by onEnable) in a world without one.
    Physics* physicsService() const;

  private:
    friend class Physics;
    bool isTrigger_ = false;
    Vector3 center_{};
    int excludeLayers_ = 0;
    ColliderHandle handle_;
};

}  // namespace platform
