#pragma once
// The physics service on Bullet: one dynamics world per running game, stepped in the PhysicsStep slot.
// Colliders, bodies and joints join and leave it from their components' onEnable and onDisable. It hands
// the queries to PhysicsQueries, the transforms to TransformSync and the step's reports to ContactReports.
#include <array>
#include <memory>
#include <vector>

#include "engine/physics/ContactReports.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/SimulationSlots.h"
#include "engine/physics/TransformSync.h"
#include "platform/physics/Physics.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btVector3;

namespace platform {
class CharacterController;
class Component;
class World;
}  // namespace platform

namespace skraal::engine {

class BulletPhysics final : public platform::Physics {
  public:
    explicit BulletPhysics(platform::World& world);
    ~BulletPhysics() override;

    // The backend serving a component's world.
    static BulletPhysics& of(const platform::Component& component);

    bool raycast(platform::Vector3 origin, platform::Vector3 direction, platform::RaycastHit& hit,
                 float maxDistance, int layerMask, platform::QueryTriggerInteraction triggers,
                 platform::QueryIgnore ignore) override;
    std::vector<platform::RaycastHit> raycastAll(platform::Vector3 origin, platform::Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 platform::QueryTriggerInteraction triggers,
                                                 platform::QueryIgnore ignore) override;
    bool sphereCast(platform::Vector3 origin, float radius, platform::Vector3 direction,
                    platform::RaycastHit& hit, float maxDistance, int layerMask,
                    platform::QueryTriggerInteraction triggers, platform::QueryIgnore ignore) override;
    std::vector<platform::Collider*> overlapSphere(platform::Vector3 center, float radius, int layerMask,
                                                   platform::QueryTriggerInteraction triggers,
                                                   platform::QueryIgnore ignore) override;
    void ignoreLayerCollision(int layerA, int layerB, bool ignore) override;
    bool getIgnoreLayerCollision(int layerA, int layerB) const override;
    platform::Vector3 gravity() const override;
    void setGravity(platform::Vector3 gravity) override;
    void syncTransforms() override;

    // Component lifecycle.
    void addCollider(platform::Collider& collider);
    void removeCollider(platform::Collider& collider);
    void rebuildCollider(platform::Collider& collider);
    // Takes a collider to the body it belongs to now (or makes it scenery).
    void rehome(ColliderSlot& slot);
    // Whether the collider takes part in a simulation now (a report receiver may have taken it out).
    static bool simulates(const platform::Collider& collider);
    void addBody(platform::Rigidbody& body);
    void removeBody(platform::Rigidbody& body);
    void applyBodySettings(platform::Rigidbody& body);
    void addJoint(platform::Joint& joint);
    void removeJoint(platform::Joint& joint);
    void rebuildJoint(platform::Joint& joint);

    // For the character mover: its capsule swept from one centre to another, ignoring itself, its own
    // body and trigger volumes; its deepest overlap; a ray that skips it.
    bool sweep(const ColliderSlot& self, platform::Vector3 from, platform::Vector3 to, SweepHit& hit);
    Overlap penetration(const ColliderSlot& self, platform::Vector3 center);
    bool raycastExcluding(const ColliderSlot& self, platform::Vector3 origin, platform::Vector3 direction,
                          float maxDistance, platform::RaycastHit& hit);
    void place(ColliderSlot& slot, platform::Vector3 position, platform::Quaternion rotation);

    // The running simulation, for tools that measure it against Bullet itself.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    void step(float deltaSeconds);

  private:
    void placeCollider(ColliderSlot& slot);
    void unplaceCollider(ColliderSlot& slot);
    void rebuildCompound(BodySlot& body);
    // Moves the body's simulated frame to its parts' centre of mass and principal axes; gives the
    // inertia there for the mass shared out by volume (unchanged for a body without parts).
    void placeMassFrame(BodySlot& body, float mass, btVector3& inertia);
    void wakeAround(const btCollisionObject& object);
    void relocateBelow(platform::Rigidbody& body);
    BodySlot* owningBody(const platform::Collider& collider) const;
    void updateFilter(btCollisionObject& object, int layer);
    int ownerId(const ColliderSlot& slot) const;
    // The game's queries: these layers, triggers as asked, without the ignored colliders.
    QueryFilter gameFilter(int layerMask, platform::QueryTriggerInteraction triggers,
                           platform::QueryIgnore ignore) const;
    QueryFilter moverFilter(const ColliderSlot& self) const;
    void buildJoints();
    void dropJointsOf(BodySlot& body);

    platform::World& game_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    bool jointsPending_ = false;
    // Per layer, the layers it collides with.
    std::array<int, 32> collisionMasks_;
    // After the Bullet world and the lists they work on.
    PhysicsQueries queries_;
    TransformSync sync_;
    ContactReports contacts_;
};

}  // namespace skraal::engine
