#pragma once
// The physics service: scene queries, the layer collision matrix and gravity. Colliders, bodies, joints
// and the character mover are components (Collider.h, Rigidbody.h, HingeJoint.h, CharacterJoint.h,
// CharacterController.h); they join the simulation while enabled on an active object.
//
// Transforms moved by game code reach the simulation at the next physics step or at syncTransforms();
// colliders that are enabled, disabled or resized take effect at once.
#include <limits>
#include <span>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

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

  protected:
    bool resolveTriggers(QueryTriggerInteraction t) const {
        return t == QueryTriggerInteraction::Collide ||
               (t == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    }

  private:
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
