#pragma once
// Scene queries on the simulation: rays, sphere casts and overlaps for the game, and the swept shape and
// overlap push the character mover is made of. Results name the game's colliders.
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace platform {
class Collider;
}

namespace skraal::engine {

struct ColliderSlot;

// A swept or cast shape's first contact, for the character mover.
struct SweepHit {
    float distance = 0;
    platform::Vector3 point;
    platform::Vector3 normal;
    platform::Collider* collider = nullptr;
};

// The deepest contact of an overlap, for the character mover: how deep, the contact normal (out of
// the other collider as the simulation orients it, which on long, thin shapes can be the wrong way
// round) and the other collider's point of the contact.
struct Overlap {
    float depth = 0;
    platform::Vector3 normal;
    platform::Vector3 point;
};

// Which colliders a query considers.
struct QueryFilter {
    int layerMask = 0;
    bool hitTriggers = true;
    const btCollisionObject* exclude = nullptr;
    // Colliders of this owner (a body, or a lone collider) are skipped; 0 skips none.
    int excludeOwner = 0;
    // Skipped before any shape is tested; a body is skipped once all its parts are.
    platform::QueryIgnore ignore;

    bool admits(const btBroadphaseProxy& proxy) const;
    // A body's proxy carries the layers of all its parts; the part itself decides.
    ColliderSlot* part(const btCollisionObject& object, int child) const;

  private:
    bool ignores(const ColliderSlot& slot) const;
    bool ignoresAll(const btCollisionObject& object) const;
};

class PhysicsQueries {
  public:
    explicit PhysicsQueries(btCollisionWorld& world) : world_(world) {}

    // As the service's queries of the same names, for the colliders the filter admits.
    bool raycast(const QueryFilter& filter, platform::Vector3 origin, platform::Vector3 direction,
                 platform::RaycastHit& hit, float maxDistance) const;
    std::vector<platform::RaycastHit> raycastAll(const QueryFilter& filter, platform::Vector3 origin,
                                                 platform::Vector3 direction, float maxDistance) const;
    bool sphereCast(const QueryFilter& filter, platform::Vector3 origin, float radius,
                    platform::Vector3 direction, platform::RaycastHit& hit, float maxDistance) const;
    std::vector<platform::Collider*> overlapSphere(const QueryFilter& filter, platform::Vector3 center,
                                                   float radius) const;

    // A convex shape moved without turning from one centre to another; contacts it starts in count.
    bool sweep(const QueryFilter& filter, const btCollisionShape& convex, platform::Vector3 from,
               platform::Vector3 to, SweepHit& hit) const;
    // Places the probe at the centre and gives its deepest overlap (depth 0 when it overlaps nothing).
    Overlap penetration(const QueryFilter& filter, btCollisionObject& probe, platform::Vector3 center) const;

  private:
    btCollisionWorld& world_;
};

}  // namespace skraal::engine
