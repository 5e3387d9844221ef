#pragma once
// The physics service: scene queries, the layer collision matrix and gravity. Colliders, bodies, joints
// and the character mover are components (Collider.h, Rigidbody.h, HingeJoint.h, CharacterJoint.h,
// CharacterController.h); they join the simulation while enabled on an active object, through the
// components' side of this interface, so any backend can serve them.
//
// Transforms moved by game code reach the simulation at the next physics step or at syncTransforms();
// colliders that are enabled, disabled or resized take effect at once.
#include <limits>
#include <span>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsHandles.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Whether a query hits trigger volumes; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Colliders a query leaves out, such as the caster's own: never hit, and not even tested unless they
// share a body with colliders that are not left out.
using QueryIgnore = std::span<Collider* const>;

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~layers::maskOf(2);

    virtual ~Physics() = default;

    // The closest hit along the ray; the direction need not be normalised.
    virtual bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         QueryIgnore ignore = {}) = 0;
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                 QueryIgnore ignore = {}) {
        RaycastHit ignored;
        return raycast(origin, direction, ignored, maxDistance, layerMask, triggers, ignore);
    }
    // Every collider the ray crosses, nearest first, one hit per collider.
    virtual std::vector<RaycastHit> raycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal, QueryIgnore ignore = {}) = 0;
    // The first collider a sphere of this radius meets when moved along the ray. Colliders the sphere
    // already overlaps at the origin are not reported.
    virtual bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            QueryIgnore ignore = {}) = 0;
    // The colliders touching or inside the sphere, in the order they joined the simulation.
    virtual std::vector<Collider*> overlapSphere(
        Vector3 center, float radius, int layerMask = layers::kEverything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal, QueryIgnore ignore = {}) = 0;

    // The collision matrix: colliders on ignored layer pairs neither collide nor report triggers.
    virtual void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) = 0;
    virtual bool getIgnoreLayerCollision(int layerA, int layerB) const = 0;

    virtual Vector3 gravity() const = 0;
    virtual void setGravity(Vector3 gravity) = 0;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Brings colliders and bodies to their transforms now rather than at the next step.
    virtual void syncTransforms() = 0;

    // ---- The components' side; game code calls the components. A component joins with create, which
    // gives it its handle, names itself by that handle in every later call, and leaves with destroy,
    // which empties it. Calls with an empty handle are not made.

    virtual void createCollider(Collider& collider) = 0;
    // The shape or the trigger flag changed; a shape that can no longer be built leaves the simulation.
    virtual void updateCollider(ColliderHandle collider) = 0;
    virtual void destroyCollider(ColliderHandle collider) = 0;
    // The body the collider moves with; null for scenery.
    virtual Rigidbody* colliderBody(ColliderHandle collider) const = 0;
    // Moves a character mover's capsule and its transform; hits collects the surfaces touched, for the
    // controller to report once its own state is up to date.
    struct ControllerMove {
        CollisionFlags flags = CollisionFlags::None;
        // Where the capsule's centre started and ended.
        Vector3 start{};
        Vector3 end{};
    };
    virtual ControllerMove moveController(ColliderHandle controller, Vector3 displacement,
                                          std::vector<ControllerColliderHit>& hits) = 0;
    // Reports those hits, in order, to the behaviours of the controller's object (kept between moves).
    virtual void reportControllerHits(CharacterController& controller,
                                      const std::vector<ControllerColliderHit>& hits) = 0;

    virtual void createBody(Rigidbody& body) = 0;
    // Mass, drag, gravity, kinematic or frozen rotation changed.
    virtual void updateBody(BodyHandle body) = 0;
    virtual void destroyBody(BodyHandle body) = 0;
    virtual Vector3 bodyVelocity(BodyHandle body) const = 0;
    virtual void setBodyVelocity(BodyHandle body, Vector3 velocity) = 0;
    virtual Vector3 bodyAngularVelocity(BodyHandle body) const = 0;
    virtual void setBodyAngularVelocity(BodyHandle body, Vector3 velocity) = 0;
    // The pose of the body's object according to the simulation.
    virtual Vector3 bodyPosition(BodyHandle body) const = 0;
    virtual Quaternion bodyRotation(BodyHandle body) const = 0;
    // Pushes move dynamic bodies only.
    virtual void addBodyForce(BodyHandle body, Vector3 force, ForceMode mode) = 0;
    virtual void addBodyForceAtPosition(BodyHandle body, Vector3 force, Vector3 worldPosition,
                                        ForceMode mode) = 0;
    virtual void addBodyTorque(BodyHandle body, Vector3 torque, ForceMode mode) = 0;
    // Where a kinematic body travels to during the next step.
    virtual void moveKinematicBody(BodyHandle body, Vector3 position) = 0;
    virtual void turnKinematicBody(BodyHandle body, Quaternion rotation) = 0;
    virtual bool bodySleeping(BodyHandle body) const = 0;
    virtual void wakeBody(BodyHandle body) = 0;

    virtual void createJoint(Joint& joint) = 0;
    // A setting changed: the joint is made again.
    virtual void updateJoint(JointHandle joint) = 0;
    virtual void destroyJoint(JointHandle joint) = 0;
    // A hinge's angle in degrees; 0 for a joint not in force.
    virtual float hingeAngle(JointHandle joint) const = 0;

  protected:
    // For backends: the handle a component keeps.
    static ColliderHandle& handleOf(Collider& collider) { return collider.handle_; }
    static ColliderHandle handleOf(const Collider& collider) { return collider.handle_; }
    static BodyHandle& handleOf(Rigidbody& body) { return body.handle_; }
    static BodyHandle handleOf(const Rigidbody& body) { return body.handle_; }
    static JointHandle& handleOf(Joint& joint) { return joint.handle_; }
    static JointHandle handleOf(const Joint& joint) { return joint.handle_; }
    bool resolveTriggers(QueryTriggerInteraction t) const {
        return t == QueryTriggerInteraction::Collide ||
               (t == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    }

  private:
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
